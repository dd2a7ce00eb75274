#pragma once
// StepVfxPlayer: an effects player that spawns its effect at every event of one name its animator
// fires (a step's "Footstep"), in world space under the planted foot: of its feet, the lowest one
// at that moment, dropped to the ground's height and facing up. Subscribed while enabled.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "vfx/VfxPlayer.h"

namespace ragduel::vfx {

struct StepVfxPlayerDef {
  std::string key;                                  // of the effect in the VfxConfig
  engine::animation::Animator* animator = nullptr;  // held weakly
  std::string eventName = "Footstep";
  std::vector<engine::Transform*> feet{};  // held weakly
  engine::Transform* ground = nullptr;     // its height is the floor's; held weakly (none: 0)
};

class StepVfxPlayer final : public VfxPlayer {
 public:
  explicit StepVfxPlayer(StepVfxPlayerDef def);

  // Where the next step's dust goes: under the lowest foot, at the ground's height.
  engine::Vec3 StepPoint() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::animation::Animator> _animator;
  std::string _eventName;
  std::vector<engine::Ref<engine::Transform>> _feet;
  engine::Ref<engine::Transform> _ground;
  engine::SubscriptionId _subscription = 0;
};

}  // namespace ragduel::vfx
