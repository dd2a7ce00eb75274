#pragma once
// DamageReceiver: sits on a hittable body part's object (the one with its rigid body). A hit's
// damage is scaled by `_curveDefense` at the part's normalised defence
//   x = (`_currentDefense` − `_minDefense`) / (`_maxDefense` − `_minDefense`)   (not clamped)
// and the result goes as a DamageData through the owning fighter's Body::Decide, then out through
// OnDamageReceived. When created, the defence is clamped into [min, max]; equipment may later set
// it anywhere (SetCurrentDefence does not clamp). An empty range (min == max) counts as x = 0
// instead of dividing by zero, which would hand NaN damage to the health.
#include "attributes/Brain.h"
#include "combat/IDamageReceiver.h"
#include "combat/InterfaceRef.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"

namespace ragduel::combat {

struct DamageReceiverDef {
  float currentDefense = 0.0f;
  float minDefense = 0.0f;
  float maxDefense = 1.0f;
  // Damage multiplier over the normalised defence; full damage unless authored otherwise.
  engine::animation::AnimationCurve curveDefense = engine::animation::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
};

class DamageReceiver : public engine::Component, public IDamageReceiver {
 public:
  explicit DamageReceiver(DamageReceiverDef def = {});

  // The fighter this part belongs to; a Body component is held weakly.
  void SetBody(attributes::IBody* body) { _body = InterfaceRef<attributes::IBody>(body); }
  void SetCurrentDefence(float value) { _currentDefense = value; }
  float CurrentDefense() const { return _currentDefense; }
  // The multiplier this part applies now.
  float DefenseMultiplier() const;

  engine::Event<float>& OnDamageReceived() override { return _onDamageReceived; }
  void ReceiveDamage(float value) override;

 protected:
  void Awake() override;

 private:
  InterfaceRef<attributes::IBody> _body;
  float _currentDefense;
  float _minDefense;
  float _maxDefense;
  engine::animation::AnimationCurve _curveDefense;
  engine::Event<float> _onDamageReceived;
};

}  // namespace ragduel::combat
