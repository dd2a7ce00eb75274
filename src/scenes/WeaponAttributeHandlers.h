#pragma once
// The two weapon handlers: each reflects a hand's slot (LeftWeaponAttribute, RightWeaponAttribute)
// into its fighter's weapon mount. Applying (on enabling and on every change of the slot):
//   1. the fighter's attack, defence and weight move from the applied item's values to the
//      current one's;
//   2. the hand's earlier weapon objects are destroyed; without an item the hand stays empty;
//   3. the item's weapon (content/weapons.json, by item id) is built in the hand: its visible
//      object and its blade, the weapon object active; an item the catalogue lacks leaves the
//      hand's weapon object off but keeps its values;
//   4. the blade's damage at full strength becomes the item's attack (0 when the fighter has no
//      attack), for this blade's DamageProvider and every later one (see WeaponMount::maxDamage);
//      the body's mass becomes the item's weight ÷ 45 kg.
// A two-handed weapon is authored on the right hand; the two-handed animation layer is on
// exactly while the right hand holds one.
#include "attributes/EquipmentAttributes.h"
#include "equipment/EquipmentAttributeHandler.h"
#include "scenes/Fighter.h"

namespace ragduel::scenes {

// Weight units per kilogram of a weapon's body.
inline constexpr float WeaponWeightPerKilogram = 45.0f;

class WeaponAttributeHandler : public equipment::EquipmentAttributeHandler,
                               public engine::di::Injectable<WeaponAttributeHandler> {
 public:
  using EquipmentAttributeHandler::Construct;
  // Not owned: the fighter is held weakly, the catalogue must outlive the handler.
  void SetFighter(Fighter& fighter, const WeaponCatalogue& catalogue);

 protected:
  WeaponAttributeHandler(Hand hand) : _hand(hand) {}
  void Apply() override;

 private:
  Hand _hand;
  engine::Ref<Fighter> _fighter;
  const WeaponCatalogue* _catalogue = nullptr;
};

class LeftWeaponAttributeHandler final : public WeaponAttributeHandler {
 public:
  LeftWeaponAttributeHandler() : WeaponAttributeHandler(Hand::Left) {}

 protected:
  void OnEnable() override { Initialize<attributes::LeftWeaponAttribute>(); }
};

class RightWeaponAttributeHandler final : public WeaponAttributeHandler {
 public:
  RightWeaponAttributeHandler() : WeaponAttributeHandler(Hand::Right) {}

 protected:
  void OnEnable() override { Initialize<attributes::RightWeaponAttribute>(); }
};

}  // namespace ragduel::scenes
