/*
 * Copies a manager's own values into a connected fighter's attributes and remembers each
 * subscription, so that a change can be traced back to its own attribute. SetFighter comes first,
 * then Connect. Pairs survive a change of fighter, so Release belongs before connecting another
 * one.
 */
#include "customization/AttributablePairs.h"

#include <typeinfo>

namespace ragduel::customization {

void AttributablePairs::SetFighter(engine::Object* fighter) {
  _fighter = dynamic_cast<attributes::IAttributable*>(fighter);
  // An object that is no attributable leaves both fields empty, so testing the Ref alone tells
  // whether the raw pointer may be used.
  _fighterObject = _fighter ? fighter : nullptr;
}

attributes::IAttributable* AttributablePairs::Fighter() const { return _fighterObject ? _fighter : nullptr; }

void AttributablePairs::Connect(const std::shared_ptr<attributes::ITag>& tag, const AttributeList& own,
                                const ChangedHandler& onChanged) {
  attributes::IAttributable* fighter = Fighter();
  if (!fighter) return;
  for (const auto& attribute : own) {
    auto fighterAttribute =
        fighter->GetAttributeOf(attributes::ModelClass::Of<attributes::ITag>(), tag,
                                attributes::ModelClass::Of<attributes::IAttribute>(), attribute.get());
    if (!fighterAttribute) continue;
    fighterAttribute->SetInstance(attribute.get());
    bool paired = false;
    // The value has been copied by now, so a class that is already paired skips only the second
    // subscription.
    for (const auto& pair : _pairs) paired = paired || typeid(*pair.fighterAttribute) == typeid(*fighterAttribute);
    if (paired) continue;
    const auto subscription = fighterAttribute->OnChanged.Subscribe(onChanged);
    _pairs.push_back({fighterAttribute, attribute, subscription});
  }
}

void AttributablePairs::Release() {
  for (const auto& pair : _pairs) pair.fighterAttribute->OnChanged.Unsubscribe(pair.subscription);
  _pairs.clear();
}

std::shared_ptr<attributes::IAttribute> AttributablePairs::PairedWith(
    const attributes::IAttribute& fighterAttribute) const {
  // Matches by identity, not by class.
  for (const auto& pair : _pairs)
    if (pair.fighterAttribute.get() == &fighterAttribute) return pair.own;
  return nullptr;
}

}  // namespace ragduel::customization
