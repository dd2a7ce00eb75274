#pragma once
// IBrain / Brain: a fighter's attributes and its reactions. The attributes live in an
// AttributableContainer (characteristics, effects, equipment, customization); the reactions in a
// table from the exact class of a data record to the operation that handles it. Decide(data) runs
// the operation registered for exactly data's class; a record of an unregistered class, or null,
// does nothing. Every IAttributable member forwards to the container.
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "attributes/Attributable.h"

namespace ragduel::attributes {

class IBody {
 public:
  virtual ~IBody() = default;
  virtual void Decide(IData* data) = 0;
};

class IBrain : public IAttributable {
 public:
  virtual void Initialize() = 0;
  virtual void Decide(IData* data) = 0;
};

class Brain : public IBrain {
 public:
  // Idempotent; marks the brain initialized and nothing else.
  void Initialize() override { _isInitialized = true; }
  bool IsInitialized() const { return _isInitialized; }

  void Decide(IData* data) override;

  // Authoring: the operation for records of exactly class TData (replaces an earlier one).
  template <class TData>
  void SetOperation(std::shared_ptr<IOperation> operation) {
    static_assert(std::is_base_of_v<IData, TData>, "operations handle IData records");
    _operations[std::type_index(typeid(TData))] = std::move(operation);
  }

  AttributableContainer& Container() { return _attributableContainer; }

  TagDictionary& Attributes() override { return _attributableContainer.Attributes(); }
  AttributeEvent& OnAttributeAdded() override { return _attributableContainer.OnAttributeAdded(); }
  AttributeEvent& OnAttributeRemoved() override { return _attributableContainer.OnAttributeRemoved(); }
  std::shared_ptr<ITag> GetTagOf(const ModelClass& tagClass) override {
    return _attributableContainer.GetTagOf(tagClass);
  }
  std::shared_ptr<IAttribute> GetAttributeOf(const ModelClass& tagClass, std::shared_ptr<ITag> tag,
                                             const ModelClass& attributeClass, const IAttribute* attribute) override {
    return _attributableContainer.GetAttributeOf(tagClass, std::move(tag), attributeClass, attribute);
  }
  AttributeList GetAttributesOf(const ModelClass& tagClass, std::shared_ptr<ITag> tag, const ModelClass& attributeClass,
                                const IAttribute* attribute) override {
    return _attributableContainer.GetAttributesOf(tagClass, std::move(tag), attributeClass, attribute);
  }
  void AddAttributeOf(const ModelClass& tagClass, std::shared_ptr<ITag> tag, const ModelClass& attributeClass,
                      std::shared_ptr<IAttribute> attribute) override {
    _attributableContainer.AddAttributeOf(tagClass, std::move(tag), attributeClass, std::move(attribute));
  }
  void RemoveAttributeOf(const ModelClass& tagClass, std::shared_ptr<ITag> tag, const ModelClass& attributeClass,
                         std::shared_ptr<IAttribute> attribute) override {
    _attributableContainer.RemoveAttributeOf(tagClass, std::move(tag), attributeClass, std::move(attribute));
  }

 private:
  AttributableContainer _attributableContainer;
  std::unordered_map<std::type_index, std::shared_ptr<IOperation>> _operations;
  bool _isInitialized = false;
};

}  // namespace ragduel::attributes
