#include "attributes/ItemAttributes.h"

namespace ragduel::attributes {

const std::string& ItemAttribute::Value() const {
  static const std::string empty;
  return _value ? *_value : empty;
}

void ItemAttribute::UpdateValue(std::optional<std::string> text) {
  if (!TextChanges(_value, text)) return;
  _value = std::move(text);
  OnChanged(*this);
  OnValueChanged(Value());
}

void ItemAttribute::SetInstance(const IAttribute* attribute) {
  if (auto* other = dynamic_cast<const ItemAttribute*>(attribute)) UpdateValue(other->_value);
}

std::shared_ptr<IAttribute> ItemAttribute::CopyInstance() const { return std::make_shared<ItemAttribute>(_value); }

void ItemAttribute::DescribeMembers(SavedMembers& members) { members.Field("_value", &ItemAttribute::_value); }

RAGDUEL_REGISTER_CLASS(ItemAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(ColliderficationAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(ObjectificationAttribute, "Implementations.Fundamentals");

}  // namespace ragduel::attributes
