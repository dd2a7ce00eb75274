#pragma once
// Attributable: the container every entity is made of (see IAttributable.h for the operations).
//   _attributes  tag -> ordered attribute list; authored, or empty on construction
//   _tags        cache: tag class -> the tag object stored as a key; holds only classes that have a
//                key (an entry whose key has gone from a caller-edited dictionary is dropped)
// Derived containers add no fields:
//   AttributableContainer       a concrete container
//   AttributableData            a container that is also IData (handed to operations)
//   AttributableOperation       a container that is an IOperation (Execute/Abort abstract)
//   AttributableSerializedData  a configuration asset (SerializedData) with the same container;
//                               run-time changes are seen by every user of the asset.
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "attributes/DataRecords.h"
#include "attributes/IAttributable.h"

namespace ragduel::attributes {

class Attributable : public IAttributable {
 public:
  Attributable(const Attributable&) = delete;
  Attributable& operator=(const Attributable&) = delete;

  TagDictionary& Attributes() override { return _attributes; }
  AttributeEvent& OnAttributeAdded() override { return _onAttributeAdded; }
  AttributeEvent& OnAttributeRemoved() override { return _onAttributeRemoved; }

  std::shared_ptr<ITag> GetTagOf(const ModelClass& tagClass) override;
  std::shared_ptr<IAttribute> GetAttributeOf(const ModelClass& tagClass, std::shared_ptr<ITag> tag,
                                             const ModelClass& attributeClass, const IAttribute* attribute) override;
  AttributeList GetAttributesOf(const ModelClass& tagClass, std::shared_ptr<ITag> tag, const ModelClass& attributeClass,
                                const IAttribute* attribute) override;
  void AddAttributeOf(const ModelClass& tagClass, std::shared_ptr<ITag> tag, const ModelClass& attributeClass,
                      std::shared_ptr<IAttribute> attribute) override;
  void RemoveAttributeOf(const ModelClass& tagClass, std::shared_ptr<ITag> tag, const ModelClass& attributeClass,
                         std::shared_ptr<IAttribute> attribute) override;

 protected:
  Attributable() = default;
  explicit Attributable(TagDictionary attributes) : _attributes(std::move(attributes)) {}

 private:
  bool ContainTag(const ITag& tag) const { return _attributes.Contains(tag); }

  TagDictionary _attributes;
  std::unordered_map<std::type_index, std::shared_ptr<ITag>> _tags;
  AttributeEvent _onAttributeAdded;
  AttributeEvent _onAttributeRemoved;
};

class AttributableContainer : public Attributable {
 public:
  AttributableContainer() = default;
  explicit AttributableContainer(TagDictionary attributes) : Attributable(std::move(attributes)) {}
};

class AttributableData : public Attributable, public IData {
 public:
  AttributableData() = default;
  explicit AttributableData(TagDictionary attributes) : Attributable(std::move(attributes)) {}
};

class AttributableOperation : public Attributable, public IOperation {
 protected:
  AttributableOperation() = default;
};

class AttributableSerializedData : public SerializedData, public Attributable {
 public:
  AttributableSerializedData() = default;
  explicit AttributableSerializedData(TagDictionary attributes) : Attributable(std::move(attributes)) {}
};

}  // namespace ragduel::attributes
