#pragma once
// Builds a puppet from a definition: one scene object per bone (rigid body, collider, muscle-hit
// relay) placed in the bind pose at the character's placement, and the Puppet component on the
// character's object, which stays the animated root (locomotion moves it; the bones follow by
// their pins). Bone objects are root objects of the character's scene named "<character>/<bone>".
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Result.h"
#include "engine/puppet/HumanoidDef.h"
#include "engine/puppet/Puppet.h"

namespace ragduel::engine::puppet {

class HumanoidBuilder {
 public:
  // `source` names where the definition came from, for error messages.
  static Result<Puppet*> Build(GameObject& character, const HumanoidDef& def, std::string_view source);
};

}  // namespace ragduel::engine::puppet
