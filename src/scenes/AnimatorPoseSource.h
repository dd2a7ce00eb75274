#pragma once
// AnimatorPoseSource: hands an animator's pose to a puppet. Bones the animator does not animate
// keep the bind pose. The clips' root positions are not applied: a fighter's object is moved by
// its steps, and the feet stay planted on the floor (a root bob would press them into it).
// Lifetime: sits on the character object with the animator and the puppet; it clears itself from
// the puppet when destroyed, and without its animator the puppet holds the bind pose.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/core/Component.h"
#include "engine/puppet/PuppetKit.h"

namespace ragduel::scenes {

class AnimatorPoseSource : public engine::Component, public engine::puppet::IPoseSource {
 public:
  AnimatorPoseSource(engine::animation::Animator& animator, engine::puppet::Puppet& puppet);

  void WritePose(engine::puppet::PuppetPose& pose) override;

 protected:
  void OnDestroy() override;

 private:
  engine::Ref<engine::animation::Animator> _animator;
  engine::Ref<engine::puppet::Puppet> _puppet;
  std::vector<std::string> _boneNames;  // in the puppet's bone order
  // Per bone, its entry in the animator's pose (null: not animated), found again whenever the
  // pose's entries change.
  std::vector<const engine::Quat*> _rotations;
  std::uint64_t _entriesVersion = 0;
};

}  // namespace ragduel::scenes
