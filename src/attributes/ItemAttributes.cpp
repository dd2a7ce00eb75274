/*
 * Carries item identifiers from one attribute to another and registers the item and template
 * attribute classes.
 */
#include "attributes/ItemAttributes.h"

namespace ragduel::attributes {

void ItemAttribute::SetInstance(const IAttribute* attribute) {
  // Null or an attribute of another class fails the cast and leaves the value unchanged.
  if (auto* other = dynamic_cast<const ItemAttribute*>(attribute)) UpdateValue(other->NullableValue());
}

std::shared_ptr<IAttribute> ItemAttribute::CopyInstance() const {
  return std::make_shared<ItemAttribute>(NullableValue());
}

RAGDUEL_REGISTER_CLASS(ItemAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(ColliderficationAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(ObjectificationAttribute, "Implementations.Fundamentals");

}  // namespace ragduel::attributes
