#pragma once
// IDamageProvider: a weapon that deals damage; OnDamageProvided carries the damage dealt to a
// receiver, before that receiver's defence.
#include "engine/core/Event.h"

namespace ragduel::combat {

class IDamageProvider {
 public:
  virtual ~IDamageProvider() = default;
  virtual engine::Event<float>& OnDamageProvided() = 0;
};

}  // namespace ragduel::combat
