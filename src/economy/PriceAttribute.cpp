/*
 * Copies, compares and reads a price by its pointer, so two equal prices held in separate objects
 * count as a change.
 */
#include "economy/PriceAttribute.h"

namespace ragduel::economy {

void PriceAttribute::SetInstance(const attributes::IAttribute* attribute) {
  auto* other = dynamic_cast<const PriceAttribute*>(attribute);
  if (!other || other->_price == _price) return;
  _price = other->_price;
  OnChanged(*this);
  OnValueChanged(_price);
}

std::shared_ptr<attributes::IAttribute> PriceAttribute::CopyInstance() const {
  auto copy = std::make_shared<PriceAttribute>();
  copy->SetInstance(this);
  return copy;
}

void PriceAttribute::ReadContent(engine::json::ContentReader& r, PriceAttribute& attribute) {
  std::optional<std::shared_ptr<services::purchases::IPrice>> price;
  r.OptionalField("_price", price);
  // Tests the optional, not the pointer inside it: a price read as null is still assigned.
  if (price) attribute._price = std::move(*price);
}

}  // namespace ragduel::economy
