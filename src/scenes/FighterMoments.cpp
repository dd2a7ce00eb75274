// The fighter's end-of-fight moments (declared with Fighter).
#include "scenes/Fighter.h"
#include "scenes/FighterParameters.h"

namespace ragduel::scenes {

namespace {

// Newton-seconds on the trunk and the head: enough to tip a limp fighter of about 70 kg over
// backwards, not to throw it across the ring.
constexpr float TrunkShove = 28.0f;
constexpr float HeadShove = 6.0f;
constexpr float ShoveLift = 0.25f;  // of the shove's size, upwards

}  // namespace

void Fighter::PlayVictory() {
  if (engine::animation::Animator* animator = GetAnimator()) animator->SetInteger(FighterParameters::Victory, 1);
}

void Fighter::PlayFall(Vec3 from) {
  if (engine::animation::Animator* animator = GetAnimator()) animator->SetTrigger(FighterParameters::Dead);
  engine::puppet::Puppet* puppet = GetPuppet();
  if (!puppet) return;
  if (puppet->State() != engine::puppet::PuppetState::Dead) puppet->Kill();
  Vec3 away = GetTransform().Position() - from;
  away.y = 0.0f;
  away = glm::length(away) > 1e-4f ? glm::normalize(away) : -GetTransform().Forward();
  const Vec3 direction = glm::normalize(away + Vec3(0.0f, ShoveLift, 0.0f));
  for (auto [bone, shove] : {std::pair{"Spine", TrunkShove}, std::pair{"Head", HeadShove}}) {
    const int muscle = puppet->MuscleIndex(bone);
    if (muscle < 0) continue;
    if (engine::physics::Rigidbody* body = puppet->MuscleBody(muscle))
      body->AddForce(direction * shove, engine::physics::ForceMode::Impulse);
  }
}

}  // namespace ragduel::scenes
