#pragma once
// The "Workshop" scene: the weapon workshop. Its arena ("Arena" unless content/workshop.json says
// otherwise) is loaded beside it by the controller.
//   Fighter     the player's fighter, holding every weapon of the workshop's lists as three pieces
//               under a grip on each hand (WorkshopController), played by an Attacker per hand and
//               a Mover (its own agents stand down)
//   Enemy       the opponent on its fight and locomotion agents (the sliders and the policy list
//               act on them), with the sword of the right-hand list in both hands, its animation
//               set chosen by a MotionController, and an EnemyAgent that is off until trained
//   Workshop    WorkshopController, HitLog, BackgroundTrainer (the EnemyAgent's), EnemyBrain, the report,
//               TempController
//   Workshop UI the two windows (weapon selection, weapon settings), the toolbar, both fighters' bars
// Both fighters are invincible (InvincibilityEffectAttribute): weapons are tuned on fighters that
// stay standing, and the hit log counts every blow. Each fighter hears its hits through one
// DamageReceiversGroupAudioPlayer instead of a player per part. Objects that take collaborators are injected (WorkshopSceneOptions::inject) before they
// are enabled.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/agents/Trainer.h"
#include "engine/core/Core.h"
#include "engine/di/InactiveBuild.h"
#include "scenes/CombatConfig.h"
#include "scenes/Fighter.h"
#include "scenes/FighterCombat.h"
#include "scenes/FighterTemplate.h"
#include "scenes/SceneReport.h"
#include "scenes/WorkshopConfig.h"
#include "workshop/BackgroundTrainer.h"
#include "workshop/EnemyAgent.h"
#include "workshop/HitLog.h"
#include "workshop/WorkshopController.h"

namespace ragduel::scenes {

inline constexpr std::string_view WorkshopSceneName = "Workshop";

struct WorkshopSceneOptions {
  engine::di::Injector inject;  // may be empty
  // Where the background trainer's environments play (each on its own thread); none: no training.
  engine::agents::Trainer::EnvironmentFunction trainingEnvironment;
  engine::agents::PpoSettings trainingSettings{};
  std::uint64_t seed = 1;
};

// Switches the opponent between its duel agents and the trained EnemyAgent.
class EnemyBrain : public engine::Component {
 public:
  EnemyBrain(FighterCombat& combat, workshop::EnemyAgent& agent, engine::agents::DecisionRequester& requester);
  void UseTrainedAgent(bool trained);
  bool UsesTrainedAgent() const { return _trained; }

 private:
  engine::Ref<FighterCombat> _combat;
  engine::Ref<workshop::EnemyAgent> _agent;
  engine::Ref<engine::agents::DecisionRequester> _requester;
  bool _trained = false;
};

// The workshop's line for scripts: "workshop: arena A, left W (mass M kg), right W (mass M kg),
// hits N, damage D, fastest S m/s, enemy brain duel|trained, training STATE".
class WorkshopReport : public engine::Component, public ISceneReport {
 public:
  WorkshopReport(workshop::WorkshopController& controller, workshop::HitLog& hits, workshop::BackgroundTrainer& trainer,
                 EnemyBrain& brain)
      : _controller(controller), _hits(hits), _trainer(trainer), _brain(brain) {}
  std::string ReportLine() const override;
  void SetWeaponName(workshop::WorkshopHand hand, std::string name);

 private:
  engine::Ref<workshop::WorkshopController> _controller;
  engine::Ref<workshop::HitLog> _hits;
  engine::Ref<workshop::BackgroundTrainer> _trainer;
  engine::Ref<EnemyBrain> _brain;
  std::string _weaponNames[2];
};

// What a built workshop holds, for the panel, tools and tests.
struct Workshop {
  workshop::WorkshopController* controller = nullptr;
  workshop::HitLog* hits = nullptr;
  workshop::BackgroundTrainer* trainer = nullptr;
  EnemyBrain* brain = nullptr;
  Fighter* player = nullptr;
  Fighter* enemy = nullptr;
  FighterCombat* enemyCombat = nullptr;
  workshop::EnemyAgent* enemyAgent = nullptr;
};

engine::Result<Workshop> BuildWorkshop(engine::Scene& scene, const FighterTemplate& fighterTemplate,
                                       const WorkshopConfig& config, const WorkshopSceneOptions& options);

// The workshop of the loaded scenes, or none (its controller's object is named "Workshop").
std::optional<Workshop> FindWorkshop(const engine::SceneManager& scenes);

// Adds the workshop's training agent to `self` (on its object: the agent moves it), fighting
// `target` within the locomotion band, preferring its middle, deciding every `period` steps.
workshop::EnemyAgent& AddEnemyAgent(Fighter& self, FighterCombat& combat, Fighter& target,
                                    const LocomotionAgentConfig& band, int period);

}  // namespace ragduel::scenes
