#pragma once
// IAttributable: a tag-to-attribute-list container with typed operations. Every operation takes two
// class parameters, TTag (an ITag class) and TAttribute (an IAttribute class); `tag` is a TTag or
// null (null: the stored tag of class TTag, or a fresh TTag), `attribute` a TAttribute or null.
//
// Matching, exactly:
//   GetAttribute(tag, attribute)  the first element whose exact class is that of `attribute`;
//                                 with no attribute, the first instance of TAttribute.
//   GetAttributes(tag, attribute) every element whose exact class is TAttribute itself (not that
//                                 of the given object); with no attribute, every instance.
//   AddAttribute(tag, attribute)  when an element of the same exact class exists, it takes the
//                                 value (SetInstance) and nothing is stored or announced; otherwise
//                                 attribute->GetInstance() is appended and OnAttributeAdded raised.
//   RemoveAttribute(tag, attribute) removes the first element *equal* to the attribute (the
//                                 model's equality), reporting the passed object; when none is
//                                 equal, the first element of its exact class, reporting that one.
// A missing tag yields null, an empty list or false. A tag's list, once created, is never removed.
// Events are raised after the list has changed; handlers may call back into the container.
//
// Implementations provide the untyped forms (…Of); the typed templates below are the public face
// and are the same for every implementation, so a forwarding container (Body, Brain) forwards
// only the untyped forms.
#include <memory>
#include <typeinfo>
#include <vector>

#include "attributes/Contracts.h"
#include "attributes/TagDictionary.h"
#include "engine/core/Event.h"

namespace ragduel::attributes {

class IAttributable {
 public:
  // Arguments: the tag object used by the operation, and the attribute added or removed.
  using AttributeEvent = engine::Event<const std::shared_ptr<ITag>&, const std::shared_ptr<IAttribute>&>;

  virtual ~IAttributable() = default;

  // The live dictionary, not a copy.
  virtual TagDictionary& Attributes() = 0;
  virtual AttributeEvent& OnAttributeAdded() = 0;
  virtual AttributeEvent& OnAttributeRemoved() = 0;

  template <class TTag, class TAttribute>
  std::shared_ptr<TAttribute> GetAttribute(const std::shared_ptr<TTag>& tag = nullptr,
                                           const std::shared_ptr<TAttribute>& attribute = nullptr) {
    Check<TTag, TAttribute>();
    return std::static_pointer_cast<TAttribute>(
        GetAttributeOf(ModelClass::Of<TTag>(), tag, ModelClass::Of<TAttribute>(), attribute.get()));
  }

  template <class TTag, class TAttribute>
  std::vector<std::shared_ptr<TAttribute>> GetAttributes(const std::shared_ptr<TTag>& tag = nullptr,
                                                         const std::shared_ptr<TAttribute>& attribute = nullptr) {
    Check<TTag, TAttribute>();
    std::vector<std::shared_ptr<TAttribute>> result;
    for (auto& found : GetAttributesOf(ModelClass::Of<TTag>(), tag, ModelClass::Of<TAttribute>(), attribute.get()))
      result.push_back(std::static_pointer_cast<TAttribute>(found));
    return result;
  }

  // With no attribute, a new default-constructed TAttribute is added.
  template <class TTag, class TAttribute>
  void AddAttribute(const std::shared_ptr<TTag>& tag = nullptr,
                    const std::shared_ptr<TAttribute>& attribute = nullptr) {
    Check<TTag, TAttribute>();
    AddAttributeOf(ModelClass::Of<TTag>(), tag, ModelClass::Of<TAttribute>(), attribute);
  }

  // The tag is resolved once for the whole sequence; null adds nothing.
  template <class TTag, class TAttribute>
  void AddAttributes(const std::vector<std::shared_ptr<TAttribute>>* attributes) {
    Check<TTag, TAttribute>();
    const auto tag = GetTagOf(ModelClass::Of<TTag>());
    if (attributes)
      for (const auto& attribute : *attributes)
        AddAttributeOf(ModelClass::Of<TTag>(), tag, ModelClass::Of<TAttribute>(), attribute);
  }
  // A null tag is resolved anew by each element's addition.
  template <class TTag, class TAttribute>
  void AddAttributes(const std::shared_ptr<TTag>& tag, const std::vector<std::shared_ptr<TAttribute>>* attributes) {
    Check<TTag, TAttribute>();
    if (attributes)
      for (const auto& attribute : *attributes)
        AddAttributeOf(ModelClass::Of<TTag>(), tag, ModelClass::Of<TAttribute>(), attribute);
  }

  // With no attribute, the first instance of TAttribute is removed.
  template <class TTag, class TAttribute>
  void RemoveAttribute(const std::shared_ptr<TTag>& tag = nullptr,
                       const std::shared_ptr<TAttribute>& attribute = nullptr) {
    Check<TTag, TAttribute>();
    RemoveAttributeOf(ModelClass::Of<TTag>(), tag, ModelClass::Of<TAttribute>(), attribute);
  }

  template <class TTag, class TAttribute>
  void RemoveAttributes(const std::vector<std::shared_ptr<TAttribute>>* attributes) {
    Check<TTag, TAttribute>();
    const auto tag = GetTagOf(ModelClass::Of<TTag>());
    if (attributes)
      for (const auto& attribute : *attributes)
        RemoveAttributeOf(ModelClass::Of<TTag>(), tag, ModelClass::Of<TAttribute>(), attribute);
  }
  template <class TTag, class TAttribute>
  void RemoveAttributes(const std::shared_ptr<TTag>& tag, const std::vector<std::shared_ptr<TAttribute>>* attributes) {
    Check<TTag, TAttribute>();
    if (attributes)
      for (const auto& attribute : *attributes)
        RemoveAttributeOf(ModelClass::Of<TTag>(), tag, ModelClass::Of<TAttribute>(), attribute);
  }

  template <class TTag, class TAttribute>
  bool ContainAttribute(const std::shared_ptr<TTag>& tag = nullptr,
                        const std::shared_ptr<TAttribute>& attribute = nullptr) {
    return GetAttribute<TTag, TAttribute>(tag, attribute) != nullptr;
  }

  // Null: false; an empty sequence: true.
  template <class TTag, class TAttribute>
  bool ContainAttributes(const std::vector<std::shared_ptr<TAttribute>>* attributes) {
    Check<TTag, TAttribute>();
    return ContainAll<TTag, TAttribute>(GetTagOf(ModelClass::Of<TTag>()), attributes);
  }
  template <class TTag, class TAttribute>
  bool ContainAttributes(const std::shared_ptr<TTag>& tag, const std::vector<std::shared_ptr<TAttribute>>* attributes) {
    Check<TTag, TAttribute>();
    return ContainAll<TTag, TAttribute>(tag, attributes);
  }

  // Untyped forms. `tag` may be null (resolved through GetTagOf); `attribute` may be null.
  // GetTagOf: the stored tag of exactly `tagClass`, else a fresh, unstored one.
  virtual std::shared_ptr<ITag> GetTagOf(const ModelClass& tagClass) = 0;
  virtual std::shared_ptr<IAttribute> GetAttributeOf(const ModelClass& tagClass, std::shared_ptr<ITag> tag,
                                                     const ModelClass& attributeClass, const IAttribute* attribute) = 0;
  virtual AttributeList GetAttributesOf(const ModelClass& tagClass, std::shared_ptr<ITag> tag,
                                        const ModelClass& attributeClass, const IAttribute* attribute) = 0;
  virtual void AddAttributeOf(const ModelClass& tagClass, std::shared_ptr<ITag> tag, const ModelClass& attributeClass,
                              std::shared_ptr<IAttribute> attribute) = 0;
  virtual void RemoveAttributeOf(const ModelClass& tagClass, std::shared_ptr<ITag> tag,
                                 const ModelClass& attributeClass, std::shared_ptr<IAttribute> attribute) = 0;

 private:
  template <class TTag, class TAttribute>
  static constexpr void Check() {
    static_assert(std::is_base_of_v<ITag, TTag>, "the tag class must derive from ITag");
    static_assert(std::is_base_of_v<IAttribute, TAttribute>, "the attribute class must derive from IAttribute");
  }

  template <class TTag, class TAttribute>
  bool ContainAll(const std::shared_ptr<ITag>& tag, const std::vector<std::shared_ptr<TAttribute>>* attributes) {
    if (!attributes) return false;
    for (const auto& attribute : *attributes)
      if (!GetAttributeOf(ModelClass::Of<TTag>(), tag, ModelClass::Of<TAttribute>(), attribute.get())) return false;
    return true;
  }
};

}  // namespace ragduel::attributes
