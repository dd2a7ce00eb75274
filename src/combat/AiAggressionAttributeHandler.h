#pragma once
// AiAggressionAttributeHandler: the opponent's aggression sets how often its fight agent decides
// (the pairing the weapon workshop's sliders use).
#include "attributes/CharacteristicAttributes.h"
#include "combat/AiAttributeHandler.h"

namespace ragduel::combat {

class AiAggressionAttributeHandler : public AiAttributeHandler<attributes::AiAggressionAttribute> {
 public:
  using AiAttributeHandler::AiAttributeHandler;
};

}  // namespace ragduel::combat
