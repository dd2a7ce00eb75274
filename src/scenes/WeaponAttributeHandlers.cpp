/*
 * Carries a change of one hand's item over to the fighter: the characteristics first, then the
 * weapon objects, the damage and the mass. The record applied last is remembered, so that each run
 * knows what the previous one gave.
 */
#include "scenes/WeaponAttributeHandlers.h"

#include "attributes/CharacteristicAttributes.h"
#include "attributes/StringAttribute.h"
#include "scenes/FighterAnimator.h"
#include "scenes/FighterBuilder.h"

namespace ragduel::scenes {

void WeaponAttributeHandler::SetFighter(Fighter& fighter, const WeaponCatalogue& catalogue) {
  _fighter = fighter;
  _catalogue = &catalogue;
}

void WeaponAttributeHandler::Apply() {
  const ItemRecord applied = std::exchange(_appliedItemData, CurrentItem());
  MoveCharacteristic<attributes::AttackAttribute>(applied);
  MoveCharacteristic<attributes::DefenseAttribute>(applied);
  MoveCharacteristic<attributes::WeightAttribute>(applied);
  Fighter* fighter = _fighter.Get();
  if (!fighter) return;
  WeaponMount& mount = fighter->Mount(_hand);
  FighterBuilder::UnequipWeapon(*fighter, _hand);
  const ItemRecord& item = CurrentItem();
  const WeaponConfig* weapon = nullptr;
  // The weapon stays null for an empty slot, a missing catalogue, an item without an id or an
  // unknown id.
  if (item && _catalogue)
    if (auto id = ItemAttributeOf<attributes::IdAttribute>(item)) weapon = _catalogue->Find(id->Value());
  // The left hand leaves the layer alone, so changing it cannot undo what the right hand set.
  if (_hand == Hand::Right)
    if (engine::animation::Animator* animator = fighter->GetAnimator())
      animator->SetLayerWeight(TwohandedLayerIndex, weapon && weapon->twoHanded ? 1.0f : 0.0f);
  if (!item) return;
  const bool hasAttack = Find<attributes::AttackAttribute>(std::make_shared<attributes::CharacteristicsTag>()) != nullptr;
  mount.maxDamage = hasAttack ? ItemValue<attributes::AttackAttribute>(item) : 0.0f;
  if (weapon) {
    // A copy, because the catalogue's entry is shared: an item weight of 90 makes this one 2 kg.
    WeaponConfig held = *weapon;
    held.mass = ItemValue<attributes::WeightAttribute>(item) / WeaponWeightPerKilogram;
    FighterBuilder::EquipWeapon(*fighter, _hand, held);
  } else if (engine::physics::Rigidbody* body = mount.rigidbody.Get()) {
    body->SetMass(ItemValue<attributes::WeightAttribute>(item) / WeaponWeightPerKilogram);
  }
}

}  // namespace ragduel::scenes
