#pragma once
// AiActivityAttributeHandler: the opponent's activity sets how often its locomotion agent
// decides (the pairing the weapon workshop's sliders use).
#include "attributes/CharacteristicAttributes.h"
#include "combat/AiAttributeHandler.h"

namespace ragduel::combat {

class AiActivityAttributeHandler : public AiAttributeHandler<attributes::AiActivityAttribute> {
 public:
  using AiAttributeHandler::AiAttributeHandler;
};

}  // namespace ragduel::combat
