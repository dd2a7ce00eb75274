/*
 * Finds, adds and removes attributes kept in lists under tags, where tag and attribute are chosen
 * by class or by a given object. An operation called without a tag gets one from GetTagOf, which
 * prefers a stored tag of the exact class. GetAttributeOf is the shared lookup: adding uses it to
 * choose between updating and appending, and removing uses it to check that there is something to
 * remove. The events fire after the list has changed, and an add that only updates fires none.
 */
#include "attributes/Attributable.h"

#include <algorithm>

namespace ragduel::attributes {
namespace {

// Null elements (possible in authored lists) match nothing.
bool Matches(const IAttribute* element, const ModelClass& attributeClass, const IAttribute* attribute) {
  if (!element) return false;
  // A given attribute decides by its exact runtime class and attributeClass is then ignored;
  // without one, attributeClass does the test.
  return attribute ? typeid(*element) == typeid(*attribute) : attributeClass.isInstance(*element);
}

// The first element that, by its own equality rule, equals `attribute`.
AttributeList::iterator FindEqual(AttributeList& list, const IAttribute* attribute) {
  return std::find_if(list.begin(), list.end(),
                      [&](const auto& element) { return element && element->Equals(attribute); });
}

}  // namespace

std::shared_ptr<ITag> Attributable::GetTagOf(const ModelClass& tagClass) {
  const std::type_index key(*tagClass.exact);
  if (auto cached = _tags.find(key); cached != _tags.end()) {
    // The cached tag may have left the container since it was cached, so it is checked on each use
    // and dropped when it is gone.
    if (ContainTag(*cached->second)) return cached->second;
    _tags.erase(cached);
  }
  for (const auto& entry : _attributes.Entries()) {
    const ITag& stored = *entry.tag;
    // typeid of the reference gives the runtime class, so a tag of a derived class does not match.
    if (typeid(stored) == *tagClass.exact) {
      _tags.emplace(key, entry.tag);
      return entry.tag;
    }
  }
  RAGDUEL_ASSERT(tagClass.create != nullptr, "the tag class of a container operation must be concrete");
  // The new tag is neither stored nor cached here, so a mere lookup leaves the container as it
  // was; AddAttributeOf stores the tag when it needs it.
  return std::static_pointer_cast<ITag>(tagClass.create());
}

std::shared_ptr<IAttribute> Attributable::GetAttributeOf(const ModelClass& tagClass, std::shared_ptr<ITag> tag,
                                                         const ModelClass& attributeClass,
                                                         const IAttribute* attribute) {
  if (!tag) tag = GetTagOf(tagClass);
  const AttributeList* list = _attributes.Find(*tag);
  if (!list) return nullptr;
  for (const auto& element : *list)
    if (Matches(element.get(), attributeClass, attribute)) return element;
  return nullptr;
}

AttributeList Attributable::GetAttributesOf(const ModelClass& tagClass, std::shared_ptr<ITag> tag,
                                            const ModelClass& attributeClass, const IAttribute* attribute) {
  AttributeList result;
  if (!tag) tag = GetTagOf(tagClass);
  const AttributeList* list = _attributes.Find(*tag);
  if (!list) return result;
  for (const auto& element : *list) {
    if (!element) continue;
    const IAttribute& candidate = *element;
    // With an attribute given, only the class parameter itself counts, not the given object's class.
    const bool match = attribute ? typeid(candidate) == *attributeClass.exact : attributeClass.isInstance(candidate);
    if (match) result.push_back(element);
  }
  return result;
}

void Attributable::AddAttributeOf(const ModelClass& tagClass, std::shared_ptr<ITag> tag,
                                  const ModelClass& attributeClass, std::shared_ptr<IAttribute> attribute) {
  if (!tag) tag = GetTagOf(tagClass);
  if (!attribute) {
    RAGDUEL_ASSERT(attributeClass.create != nullptr, "AddAttribute without an attribute needs a concrete class");
    attribute = std::static_pointer_cast<IAttribute>(attributeClass.create());
  }
  // From here on the tag has a list, which is why the result of Find below is dereferenced without
  // a check.
  if (!ContainTag(*tag)) _attributes.Add(tag);
  if (auto existing = GetAttributeOf(tagClass, tag, attributeClass, attribute.get())) {
    // A stored element of the same runtime class takes the new one through SetInstance, so adding
    // a class twice under one tag does not make the list longer.
    existing->SetInstance(attribute.get());
    return;
  }
  // The list and the event get what GetInstance returns, which need not be the object passed in.
  auto stored = attribute->GetInstance();
  _attributes.Find(*tag)->push_back(stored);
  _onAttributeAdded(tag, stored);
}

void Attributable::RemoveAttributeOf(const ModelClass& tagClass, std::shared_ptr<ITag> tag,
                                     const ModelClass& attributeClass, std::shared_ptr<IAttribute> attribute) {
  if (!tag) tag = GetTagOf(tagClass);
  if (!attribute) attribute = GetAttributeOf(tagClass, tag, attributeClass, nullptr);
  // Stops unless the list holds an element of the attribute's runtime class, which also guarantees
  // that the Find on the next line has a list to return.
  if (!attribute || !GetAttributeOf(tagClass, tag, attributeClass, attribute.get())) return;
  AttributeList& list = *_attributes.Find(*tag);
  // An element equal to the argument is preferred to one that merely shares its class, which
  // matters when the list holds several of that class.
  if (auto equal = FindEqual(list, attribute.get()); equal != list.end()) {
    list.erase(equal);
    // The event carries the caller's object here, but the stored element in the fallback below.
    _onAttributeRemoved(tag, attribute);
    return;
  }
  // Nothing equals the argument, so the first element of its runtime class is taken instead; the
  // check above has shown that there is one.
  auto found = GetAttributeOf(tagClass, tag, attributeClass, attribute.get());
  list.erase(FindEqual(list, found.get()));
  _onAttributeRemoved(tag, found);
}

}  // namespace ragduel::attributes
