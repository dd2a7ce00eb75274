/*
 * Implements how a chosen look takes over an identifier, and registers the look, sex and name
 * classes. SetInstance picks a change test by the source's type, and both tests lead to Take,
 * which stores and announces the result. A null or unrelated source matches neither cast and
 * changes nothing.
 */
#include "attributes/CustomizationAttributes.h"

namespace ragduel::attributes {

const std::string& CustomizationAttribute::Id() const {
  // Static because the method returns a reference, which must outlive the call when no identifier
  // is present.
  static const std::string empty;
  return _id ? *_id : empty;
}

void CustomizationAttribute::SetInstance(const IAttribute* attribute) {
  if (auto* other = dynamic_cast<const CustomizationAttribute*>(attribute)) {
    if (TextChanges(_id, other->_id)) Take(other->_id);
  } else if (auto* text = dynamic_cast<const StringAttribute*>(attribute)) {
    // Both sides must be present and equal to skip the write, so missing onto missing still raises
    // events, whereas an empty text onto an empty text does not.
    if (!(_id && text->NullableValue() && *_id == *text->NullableValue())) Take(text->NullableValue());
  }
}

void CustomizationAttribute::Take(const std::optional<std::string>& id) {
  // Stored before the events, so handlers that read Id() already see the new identifier.
  _id = id;
  OnChanged(*this);
  OnValueChanged(Id());
}

void CustomizationAttribute::DescribeMembers(SavedMembers& members) {
  members.Field("_id", &CustomizationAttribute::_id);
}

std::shared_ptr<IAttribute> NameAttribute::CopyInstance() const {
  // Created as NameAttribute so that the copy keeps its class, on which equality depends.
  auto copy = std::make_shared<NameAttribute>();
  copy->SetInstance(this);
  return copy;
}

RAGDUEL_REGISTER_CLASS(CustomizationAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(BodyAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(FaceAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(FacialHairAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(FacialHairColorAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(FeetAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(HairAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(HairColorAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(HandsAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(LegsAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(SkinAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(SexAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(MaleAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(FemaleAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(NameAttribute, "Implementations.Fundamentals");

}  // namespace ragduel::attributes
