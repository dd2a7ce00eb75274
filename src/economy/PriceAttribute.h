#pragma once
// PriceAttribute: the price of an equipment template, under StaticsTag (content type
// "PriceAttribute", member "_price": a polymorphic price or null). Compares by its own class.
// The price object is shared, never copied: SetInstance takes the other attribute's price object
// itself when it is a different object (then OnChanged(this), OnValueChanged(price)); a copy
// shares it too.
#include <memory>

#include "attributes/Contracts.h"
#include "economy/ItemPrice.h"
#include "attributes/AuthoredAttributes.h"

namespace ragduel::economy {

class PriceAttribute : public attributes::IAttribute {
 public:
  RAGDUEL_EQUAL_BY_CLASS(PriceAttribute)

  // Argument: the new price (may be null).
  engine::Event<const std::shared_ptr<const services::purchases::IPrice>&> OnValueChanged;

  PriceAttribute() = default;
  explicit PriceAttribute(std::shared_ptr<const services::purchases::IPrice> price) : _price(std::move(price)) {}

  // Null when the piece has no price.
  const std::shared_ptr<const services::purchases::IPrice>& Price() const { return _price; }

  void SetInstance(const attributes::IAttribute* attribute) override;
  std::shared_ptr<attributes::IAttribute> CopyInstance() const override;

  static void ReadContent(engine::json::ContentReader& r, PriceAttribute& attribute);

 private:
  std::shared_ptr<const services::purchases::IPrice> _price;
};

RAGDUEL_REGISTER_CLASS(PriceAttribute, "Implementations.Gameplay");
[[maybe_unused]] inline const bool PriceAttributeContentRegistered =
    engine::json::ContentTypes::Register<PriceAttribute, attributes::IAttribute>("PriceAttribute",
                                                                                 &PriceAttribute::ReadContent);

}  // namespace ragduel::economy
