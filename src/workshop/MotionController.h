#pragma once
// MotionController: picks the fighter's animation set from what its hands hold, when enabled and
// on every change of either weapon slot's text (LeftWeaponAttribute, RightWeaponAttribute under
// EquipmentsTag, fetched when created):
//   left id not empty       → the shield set if it names a shield, else the one-handed set
//   else right id empty     → the one-handed set
//   else                    → spear set for a spear, two-handed sword set for a greatsword,
//                             else the one-handed set
// The ids are the catalogue's (content/items.json, content/weapons.json): "shield_01",
// "spear_02", "sword_two_handed_03"; WeaponClassOf is the one place that reads them.
#include <memory>
#include <string>
#include <string_view>

#include "attributes/EquipmentAttributes.h"
#include "attributes/IAttributable.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"

namespace ragduel::workshop {

enum class WeaponClass { Onehanded, Shield, TwohandedSword, Spear };
const char* WeaponClassName(WeaponClass weaponClass);  // "onehanded", "shield", "twohandedSword", "spear"

// The id marks of the catalogue's weapon classes; anything else is one-handed.
inline constexpr std::string_view ShieldIdMark = "shield";
inline constexpr std::string_view SpearIdMark = "spear";
inline constexpr std::string_view TwohandedSwordIdMark = "sword_two_handed";

WeaponClass WeaponClassOf(std::string_view itemId);

struct MotionControllerDef {
  attributes::IAttributable* attributable = nullptr;  // must outlive the controller (a component is fine)
  engine::animation::Animator* animator = nullptr;    // held weakly
  std::shared_ptr<const engine::animation::AnimationSet> onehanded;
  std::shared_ptr<const engine::animation::AnimationSet> shield;
  std::shared_ptr<const engine::animation::AnimationSet> twohandedSword;
  std::shared_ptr<const engine::animation::AnimationSet> spear;
};

class MotionController : public engine::Component {
 public:
  explicit MotionController(MotionControllerDef def = {});

  // The set the rules pick for these two ids.
  static WeaponClass Choose(std::string_view leftId, std::string_view rightId);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply();

  attributes::IAttributable* _attributable;
  engine::Ref<engine::animation::Animator> _animator;
  std::shared_ptr<const engine::animation::AnimationSet> _onehanded;
  std::shared_ptr<const engine::animation::AnimationSet> _shield;
  std::shared_ptr<const engine::animation::AnimationSet> _twohandedSword;
  std::shared_ptr<const engine::animation::AnimationSet> _spear;
  std::shared_ptr<attributes::LeftWeaponAttribute> _leftWeaponAttribute;  // none when the fighter has none
  std::shared_ptr<attributes::RightWeaponAttribute> _rightWeaponAttribute;
  engine::SubscriptionId _leftSubscription = 0;  // while enabled
  engine::SubscriptionId _rightSubscription = 0;
};

}  // namespace ragduel::workshop
