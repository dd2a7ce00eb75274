#pragma once
// The equipment templates the shop offers: authored attributables without fields of their own.
// Under StaticsTag each carries an IdAttribute (the equipment id, "<class>_<nn>"), an ItemAttribute
// (the inventory item that owning it means), a LevelAttribute (the player level it needs), a
// PriceAttribute, and the characteristics it gives (AttackAttribute for weapons, DefenseAttribute
// for garments and shields, WeightAttribute). The manager adds its statuses under DynamicsTag.
//   GarmentData (abstract): ArmorData, BootsData, GlovesData, HelmetData, PantsData
//   WeaponData (abstract): OneHandedWeaponData (AxeData, DaggerData, HammerData, MaceData,
//                          ShieldData, SwordData), TwoHandedWeaponData (SpearData, SwordTwoHandedData)
// Each concrete class is the content type of its own name.
#include "attributes/Attributable.h"

namespace ragduel::equipment {

class GarmentData : public attributes::AttributableSerializedData {
 protected:
  GarmentData() = default;
};

class WeaponData : public attributes::AttributableSerializedData {
 protected:
  WeaponData() = default;
};

class OneHandedWeaponData : public WeaponData {};
class TwoHandedWeaponData : public WeaponData {};

class ArmorData : public GarmentData {};
class BootsData : public GarmentData {};
class GlovesData : public GarmentData {};
class HelmetData : public GarmentData {};
class PantsData : public GarmentData {};

class AxeData : public OneHandedWeaponData {};
class DaggerData : public OneHandedWeaponData {};
class HammerData : public OneHandedWeaponData {};
class MaceData : public OneHandedWeaponData {};
class ShieldData : public OneHandedWeaponData {};
class SwordData : public OneHandedWeaponData {};

class SpearData : public TwoHandedWeaponData {};
class SwordTwoHandedData : public TwoHandedWeaponData {};

}  // namespace ragduel::equipment
