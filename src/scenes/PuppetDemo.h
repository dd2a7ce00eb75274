#pragma once
// The "puppet-demo" scene: the arena with two fighters, one (the attacker, player side) swinging
// its sixteen attacks in turn at the other (the defender, opponent side), who stands guard and
// takes the blows, and a third fighter standing idle out of reach. Each holds the template's
// weapon in both hands.
//
// PuppetDemo (component) drives the attacker and measures, reported as one line:
//   puppet-demo: frames=<n> contacts=<c> max_pose_error_m=<e> nan=<0|1>
//   frames    frames the application ticked
//   contacts  contact begins between a blade of one fighter and a bone of the other
//   max_pose_error_m  the idle fighter's largest distance of a bone's centre of mass from its
//             animated place, metres, measured after every frame's physics from 1 s on
//   nan       1 when any bone's placement or velocity was ever not finite
#include <cstdint>
#include <memory>
#include <string_view>

#include "scenes/Fighter.h"
#include "scenes/FighterTemplate.h"
#include "scenes/SceneReport.h"
#include "engine/core/Component.h"

namespace ragduel::engine {
class SceneManager;
}

namespace ragduel::scenes {

inline constexpr std::string_view PuppetDemoSceneName = "puppet-demo";

class PuppetDemo : public engine::Component, public ISceneReport {
 public:
  PuppetDemo(Fighter& attacker, Fighter& defender, Fighter& idle);

  // Seconds between two attacks; they alternate hands and run through types 1..8.
  static constexpr float AttackInterval = 1.0f;
  static constexpr float SettleSeconds = 1.0f;
  // Frames of a headless run at 60 frames per second: the settling, the sixteen attacks and the
  // last one's fall, with time to spare (25 s).
  static constexpr std::int64_t ReportFrames = 1500;

  int Contacts() const { return _contacts; }
  float MaxPoseError() const { return _maxPoseError; }
  bool SawNonFinite() const { return _nonFinite; }
  std::string ReportLine() const override;

  // Called by the blades' listeners: counts a begin of `owner`'s blade on the other fighter.
  void OnBladeContact(const Fighter& owner, const engine::physics::Collision& collision);

 protected:
  void FixedUpdate() override;
  void Update() override;

 private:
  engine::Ref<Fighter> _attacker;
  engine::Ref<Fighter> _defender;
  engine::Ref<Fighter> _idle;
  int _steps = 0;  // fixed steps since the scene started
  int _attacks = 0;
  int _contacts = 0;
  float _maxPoseError = 0.0f;
  bool _nonFinite = false;
};

void BuildPuppetDemo(engine::Scene& scene, const FighterTemplate& fighterTemplate);
// Registers the scene; the template is shared with every build of it.
void RegisterPuppetDemoScene(engine::SceneManager& scenes, std::shared_ptr<const FighterTemplate> fighterTemplate);

}  // namespace ragduel::scenes
