#include "scenes/PuppetDemo.h"

#include <cmath>
#include <cstdio>

#include "scenes/ArenaScene.h"
#include "scenes/FighterBuilder.h"
#include "scenes/FighterCombat.h"
#include "scenes/FighterParameters.h"
#include "engine/core/Core.h"

namespace ragduel::scenes {

namespace {

using namespace engine;

// Hands a blade's contact begins to the demo.
class BladeListener : public Component, public physics::ICollisionListener {
 public:
  BladeListener(PuppetDemo& demo, Fighter& owner) : _demo(demo), _owner(owner) {}
  void OnCollisionEnter(const physics::Collision& collision) override {
    PuppetDemo* demo = _demo.Get();
    const Fighter* owner = _owner.Get();
    if (demo && owner) demo->OnBladeContact(*owner, collision);
  }

 private:
  Ref<PuppetDemo> _demo;
  Ref<Fighter> _owner;
};

bool OwnsBody(const Fighter& fighter, const physics::Rigidbody* body) {
  const puppet::Puppet* puppet = fighter.GetPuppet();
  if (!puppet || !body) return false;
  for (int i = 0; i < puppet->MuscleCount(); ++i)
    if (puppet->MuscleBody(i) == body) return true;
  return false;
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

PuppetDemo::PuppetDemo(Fighter& attacker, Fighter& defender, Fighter& idle)
    : _attacker(attacker), _defender(defender), _idle(idle) {}

void PuppetDemo::OnBladeContact(const Fighter& owner, const physics::Collision& collision) {
  const Fighter* attacker = _attacker.Get();
  const Fighter* defender = _defender.Get();
  const Fighter* other = &owner == attacker ? defender : (&owner == defender ? attacker : nullptr);
  if (other && OwnsBody(*other, collision.rigidbody)) ++_contacts;
}

void PuppetDemo::FixedUpdate() {
  ++_steps;
  const int interval = static_cast<int>(std::lround(AttackInterval / Time::FixedDeltaTime()));
  const int settle = static_cast<int>(std::lround(SettleSeconds / Time::FixedDeltaTime()));
  Fighter* attacker = _attacker.Get();
  if (!attacker || _steps < settle || (_steps - settle) % interval != 0) return;
  animation::Animator* animator = attacker->GetAnimator();
  if (!animator) return;
  namespace P = FighterParameters;
  const bool left = _attacks % 2 == 1;
  const int type = (_attacks / 2) % P::AttackTypes + 1;
  animator->SetInteger(left ? P::LeftwardAttackType : P::RightwardAttackType, type);
  animator->SetTrigger(left ? P::LeftwardAttack : P::RightwardAttack);
  ++_attacks;
}

void PuppetDemo::Update() {
  for (const Ref<Fighter>& fighter : {_attacker, _defender, _idle}) {
    const puppet::Puppet* puppet = fighter.Get() ? fighter.Get()->GetPuppet() : nullptr;
    if (!puppet) continue;
    for (int i = 0; i < puppet->MuscleCount(); ++i) {
      const physics::Rigidbody* body = puppet->MuscleBody(i);
      if (body && !(Finite(body->GetTransform().Position()) && Finite(body->Velocity()))) _nonFinite = true;
    }
  }
  const puppet::Puppet* idle = _idle.Get() ? _idle.Get()->GetPuppet() : nullptr;
  if (!idle || _steps * Time::FixedDeltaTime() < SettleSeconds) return;
  for (int i = 0; i < idle->MuscleCount(); ++i)
    if (const physics::Rigidbody* body = idle->MuscleBody(i))
      _maxPoseError = std::max(_maxPoseError, glm::length(body->WorldCenterOfMass() - idle->AnimatedCenterOfMass(i)));
}

std::string PuppetDemo::ReportLine() const {
  char error[32];
  std::snprintf(error, sizeof error, "%.4f", static_cast<double>(_maxPoseError));
  return std::string(PuppetDemoSceneName) + ": frames=" + std::to_string(Time::FrameCount()) +
         " contacts=" + std::to_string(_contacts) + " max_pose_error_m=" + error + " nan=" + (_nonFinite ? "1" : "0");
}

void BuildPuppetDemo(Scene& scene, const FighterTemplate& fighterTemplate) {
  const Arena arena = BuildArena(scene);
  const FighterSpawn spawns[] = {
      {"Attacker", FighterSide::Player, arena.playerSpawn->Position(), arena.playerSpawn->Rotation()},
      {"Defender", FighterSide::Opponent, arena.opponentSpawn->Position(), arena.opponentSpawn->Rotation()},
      // Beyond the others' reach (a blade reaches about 1.6 m), facing the camera.
      {"Idle", FighterSide::Opponent, {0.0f, 0.0f, 2.4f}, EulerDegrees(0, 180, 0)},
  };
  Fighter* fighters[3] = {};
  for (int i = 0; i < 3; ++i) {
    auto built = FighterBuilder::Build(scene, fighterTemplate, spawns[i]);
    if (!built) {
      Log::Error("content", built.ErrorMessage());
      return;
    }
    fighters[i] = built.Value();
  }
  auto& demo = scene.CreateGameObject("Puppet Demo").AddComponent<PuppetDemo>(*fighters[0], *fighters[1], *fighters[2]);
  for (Fighter* fighter : fighters) {
    // The attack clips write the swing directions; here nothing reads them.
    if (animation::Animator* animator = fighter->GetAnimator())
      FighterCombat::AddAnimatedSwingDirections(fighter->GetGameObject(), *animator);
    for (Hand hand : {Hand::Left, Hand::Right}) {
      FighterBuilder::EquipWeapon(*fighter, hand, fighterTemplate.config.weapon);
      if (GameObject* blade = fighter->Mount(hand).currentCollider.Get())
        blade->AddComponent<BladeListener>(demo, *fighter);
    }
  }
}

void RegisterPuppetDemoScene(SceneManager& scenes, std::shared_ptr<const FighterTemplate> fighterTemplate) {
  scenes.Register(std::string(PuppetDemoSceneName),
                  [fighterTemplate](Scene& scene) { BuildPuppetDemo(scene, *fighterTemplate); });
}

}  // namespace ragduel::scenes
