/*
 * Turns the ids in the two weapon slots into a weapon class and gives the animator the matching
 * set. Awake fetches the attributes, OnEnable subscribes to them and applies once, and each later
 * change runs Apply, which reads both slots afresh. OnDisable cancels the subscriptions, so a
 * change made while disabled takes effect at the next enable.
 */
#include "workshop/MotionController.h"

#include "attributes/Tags.h"

namespace ragduel::workshop {

const char* WeaponClassName(WeaponClass weaponClass) {
  switch (weaponClass) {
    case WeaponClass::Onehanded:
      return "onehanded";
    case WeaponClass::Shield:
      return "shield";
    case WeaponClass::TwohandedSword:
      return "twohandedSword";
    case WeaponClass::Spear:
      return "spear";
  }
  return "onehanded";
}

WeaponClass WeaponClassOf(std::string_view itemId) {
  // A mark may stand anywhere in the id and the first test that matches wins. An id without a
  // mark, the empty one included, falls through to Onehanded.
  if (itemId.find(ShieldIdMark) != std::string_view::npos) return WeaponClass::Shield;
  if (itemId.find(SpearIdMark) != std::string_view::npos) return WeaponClass::Spear;
  if (itemId.find(TwohandedSwordIdMark) != std::string_view::npos) return WeaponClass::TwohandedSword;
  return WeaponClass::Onehanded;
}

WeaponClass MotionController::Choose(std::string_view leftId, std::string_view rightId) {
  // A filled left hand settles the choice alone: "shield_01" on the left gives Shield even with
  // "spear_02" on the right, and any other left id gives Onehanded.
  if (!leftId.empty())
    return WeaponClassOf(leftId) == WeaponClass::Shield ? WeaponClass::Shield : WeaponClass::Onehanded;
  if (rightId.empty()) return WeaponClass::Onehanded;
  const WeaponClass right = WeaponClassOf(rightId);
  // A shield id in the right hand with the left empty also ends up as Onehanded.
  return right == WeaponClass::Spear || right == WeaponClass::TwohandedSword ? right : WeaponClass::Onehanded;
}

MotionController::MotionController(MotionControllerDef def)
    : _attributable(def.attributable),
      _animator(def.animator),
      _onehanded(std::move(def.onehanded)),
      _shield(std::move(def.shield)),
      _twohandedSword(std::move(def.twohandedSword)),
      _spear(std::move(def.spear)) {}

void MotionController::Awake() {
  if (!_attributable) return;
  const auto tag = std::make_shared<attributes::EquipmentsTag>();
  _leftWeaponAttribute = _attributable->GetAttribute<attributes::EquipmentsTag, attributes::LeftWeaponAttribute>(tag);
  _rightWeaponAttribute = _attributable->GetAttribute<attributes::EquipmentsTag, attributes::RightWeaponAttribute>(tag);
}

void MotionController::OnEnable() {
  // The announced text is ignored because the choice depends on both slots together.
  auto apply = [this](const std::string&) { Apply(); };
  if (_leftWeaponAttribute) _leftSubscription = _leftWeaponAttribute->OnValueChanged.Subscribe(apply);
  if (_rightWeaponAttribute) _rightSubscription = _rightWeaponAttribute->OnValueChanged.Subscribe(apply);
  Apply();
}

void MotionController::OnDisable() {
  if (_leftWeaponAttribute && _leftSubscription) _leftWeaponAttribute->OnValueChanged.Unsubscribe(_leftSubscription);
  if (_rightWeaponAttribute && _rightSubscription)
    _rightWeaponAttribute->OnValueChanged.Unsubscribe(_rightSubscription);
  // Zero marks a slot as not subscribed, so a repeated disable finds nothing to cancel.
  _leftSubscription = _rightSubscription = 0;
}

void MotionController::Apply() {
  engine::animation::Animator* animator = _animator.Get();
  if (!animator) return;
  // Stands in for a missing attribute, which then reads as an empty hand; it is a named local so
  // the references below stay valid through the call.
  const std::string none;
  const std::string& left = _leftWeaponAttribute ? _leftWeaponAttribute->Value() : none;
  const std::string& right = _rightWeaponAttribute ? _rightWeaponAttribute->Value() : none;
  switch (Choose(left, right)) {
    case WeaponClass::Shield:
      return animator->SetAnimationSet(_shield);
    case WeaponClass::TwohandedSword:
      return animator->SetAnimationSet(_twohandedSword);
    case WeaponClass::Spear:
      return animator->SetAnimationSet(_spear);
    case WeaponClass::Onehanded:
      break;
  }
  animator->SetAnimationSet(_onehanded);
}

}  // namespace ragduel::workshop
