#pragma once
// IDamageReceiver: a hittable body part. ReceiveDamage takes the damage a weapon dealt;
// OnDamageReceived carries what is left of it after the part's defence.
#include "engine/core/Event.h"

namespace ragduel::combat {

class IDamageReceiver {
 public:
  virtual ~IDamageReceiver() = default;
  virtual engine::Event<float>& OnDamageReceived() = 0;
  virtual void ReceiveDamage(float value) = 0;
};

}  // namespace ragduel::combat
