#pragma once
// The equipment a fighter wears. EquipmentAttribute (abstract) holds "_value", the identifier of
// the equipment piece, with the text change rule of StringAttribute. No class of this family
// declares equality: equipment attributes compare by identity, so two ArmorAttributes with the
// same value are not equal. Each concrete class copies as itself with the same value.
#include <memory>
#include <optional>
#include <string>

#include "attributes/TextValueAttribute.h"

namespace ragduel::attributes {

class EquipmentAttribute : public TextValueAttribute {
 public:
  void SetValue(std::optional<std::string> text) { UpdateValue(std::move(text)); }
  // From any equipment attribute.
  void SetInstance(const IAttribute* attribute) override;

 protected:
  EquipmentAttribute() = default;
  explicit EquipmentAttribute(std::optional<std::string> value) : TextValueAttribute(std::move(value)) {}
};

class GarmentAttribute : public EquipmentAttribute {
 protected:
  using EquipmentAttribute::EquipmentAttribute;
};

class WeaponAttribute : public EquipmentAttribute {
 protected:
  using EquipmentAttribute::EquipmentAttribute;
};

#define RAGDUEL_EQUIPMENT_PIECE(Class, Base)                                                                       \
  class Class : public Base {                                                                                      \
   public:                                                                                                         \
    Class() = default;                                                                                             \
    /* Authored identifier, set without events. */                                                                 \
    explicit Class(std::optional<std::string> value) : Base(std::move(value)) {}                                   \
    std::shared_ptr<IAttribute> CopyInstance() const override { return std::make_shared<Class>(NullableValue()); } \
  }

RAGDUEL_EQUIPMENT_PIECE(ArmorAttribute, GarmentAttribute);
RAGDUEL_EQUIPMENT_PIECE(BootsAttribute, GarmentAttribute);
RAGDUEL_EQUIPMENT_PIECE(GlovesAttribute, GarmentAttribute);
RAGDUEL_EQUIPMENT_PIECE(HelmetAttribute, GarmentAttribute);
RAGDUEL_EQUIPMENT_PIECE(PantsAttribute, GarmentAttribute);
RAGDUEL_EQUIPMENT_PIECE(LeftWeaponAttribute, WeaponAttribute);
RAGDUEL_EQUIPMENT_PIECE(RightWeaponAttribute, WeaponAttribute);

#undef RAGDUEL_EQUIPMENT_PIECE

}  // namespace ragduel::attributes
