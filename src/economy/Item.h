#pragma once
// Item: one entry of the inventory, an attributable built from its template. Every constructor
// adds under DynamicsTag an AmountAttribute (bounds -2147483648..2147483647) holding the amount and
// a UniqueIdAttribute with a fresh id (not saved: new on every start).
// From a template, the item starts with a copy of the template's tag dictionary: the attribute
// objects are the template's own, shared with it, but the lists are the item's, so what is added
// to an item (its amount, its unique id) never appears on the template or on another item.
#include <cstdint>
#include <memory>

#include "attributes/Attributable.h"
#include "attributes/CharacteristicAttributes.h"
#include "economy/ItemData.h"

namespace ragduel::economy {

class Item : public attributes::AttributableContainer {
 public:
  Item() : Item(nullptr, 0) {}
  explicit Item(std::int32_t amount) : Item(nullptr, amount) {}
  explicit Item(const std::shared_ptr<ItemData>& data) : Item(data, 0) {}
  Item(const std::shared_ptr<ItemData>& data, std::int32_t amount);

  // The amount attribute added at construction (never null).
  const std::shared_ptr<attributes::AmountAttribute>& Amount() const { return _amount; }

 private:
  std::shared_ptr<attributes::AmountAttribute> _amount;
};

}  // namespace ragduel::economy
