/*
 * Scales an incoming hit by the part's defence curve, passes the result through the body if there
 * is one, then raises the event with that scaled number, untouched by anything Decide does to the
 * local DamageData.
 */
#include "combat/DamageReceiver.h"

#include "combat/DamageData.h"

namespace ragduel::combat {

DamageReceiver::DamageReceiver(DamageReceiverDef def)
    : _currentDefense(def.currentDefense),
      _minDefense(def.minDefense),
      _maxDefense(def.maxDefense),
      _curveDefense(std::move(def.curveDefense)) {}

void DamageReceiver::Awake() {
  if (_currentDefense < _minDefense) _currentDefense = _minDefense;
  if (_currentDefense > _maxDefense) _currentDefense = _maxDefense;
}

float DamageReceiver::DefenseMultiplier() const {
  const float range = _maxDefense - _minDefense;
  // Defence 5 in a range of 0 to 20 gives 0.25.
  const float normalized = range != 0.0f ? (_currentDefense - _minDefense) / range : 0.0f;
  return _curveDefense.Evaluate(normalized);
}

void DamageReceiver::ReceiveDamage(float value) {
  const float damage = DefenseMultiplier() * value;
  DamageData data(damage);
  if (attributes::IBody* body = _body.Get()) body->Decide(&data);
  _onDamageReceived(damage);
}

}  // namespace ragduel::combat
