#pragma once
// Status attributes: the presence of one under a tag is the status (the equipment and
// customization managers give the meaning). Each compares by its own class.
// The equipment selection statuses declare nothing of their own: each equals any selected-status
// attribute, hashes as "SelectedStatusAttribute" and copies as a plain SelectedStatusAttribute.
// The abstract ones have protected constructors.
#include "attributes/MarkerAttribute.h"

namespace ragduel::attributes {

class AvailableStatusAttribute : public MarkerAttribute<AvailableStatusAttribute> {
 public:
  RAGDUEL_EQUAL_BY_CLASS(AvailableStatusAttribute)
};

class NoveltyStatusAttribute : public MarkerAttribute<NoveltyStatusAttribute> {
 public:
  RAGDUEL_EQUAL_BY_CLASS(NoveltyStatusAttribute)
};

class SelectedStatusAttribute : public MarkerAttribute<SelectedStatusAttribute> {
 public:
  RAGDUEL_EQUAL_BY_CLASS(SelectedStatusAttribute)
};

class UnlockedStatusAttribute : public MarkerAttribute<UnlockedStatusAttribute> {
 public:
  RAGDUEL_EQUAL_BY_CLASS(UnlockedStatusAttribute)
};

class EquipmentSelectedStatusAttribute : public SelectedStatusAttribute {
 protected:
  EquipmentSelectedStatusAttribute() = default;
};
class GarmentSelectedStatusAttribute : public EquipmentSelectedStatusAttribute {
 protected:
  GarmentSelectedStatusAttribute() = default;
};
class WeaponSelectedStatusAttribute : public EquipmentSelectedStatusAttribute {
 protected:
  WeaponSelectedStatusAttribute() = default;
};

class ArmorSelectedStatusAttribute : public GarmentSelectedStatusAttribute {};
class BootsSelectedStatusAttribute : public GarmentSelectedStatusAttribute {};
class GlovesSelectedStatusAttribute : public GarmentSelectedStatusAttribute {};
class HelmetSelectedStatusAttribute : public GarmentSelectedStatusAttribute {};
class PantsSelectedStatusAttribute : public GarmentSelectedStatusAttribute {};
class LeftWeaponSelectedStatusAttribute : public WeaponSelectedStatusAttribute {};
class RightWeaponSelectedStatusAttribute : public WeaponSelectedStatusAttribute {};

}  // namespace ragduel::attributes
