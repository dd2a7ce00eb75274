#pragma once
// WorkshopConfig (content/workshop.json): what the weapon workshop offers.
//   leftWeapons, rightWeapons, shields, twohandedWeapons   weapon items by id (content/weapons.json),
//                       each with the name of its animation set
//   animationSets       name → {controller clip → library clip} (content/animations); the four the
//                       motion controller picks are "onehanded", "shield", "twohandedSword", "spear"
//   defaultScene, scenes   the arenas (registered scene names)
//   policies            the locomotion policies the list offers: a name and a model file (none: a
//                       built-in policy whose every branch picks its first value: the opponent never steps)
//   decisionPeriods     [min, max] of both sliders, physics steps
//   attacker, mover     the scripted fighter's waits (seconds) and attack types
//   hitSoundDelay       seconds a fighter's grouped hit sound stays silent after it played
//   training            physics steps of a background run, its environments (at most 3 threads in all)
// LoadWorkshopConfig checks the ids against the weapon catalogue (a shield list holds shields, a
// two-handed list two-handed weapons, a hand's list neither), the set names and their clips, and
// loads the policies against the locomotion agent's behaviour; errors name the file and the place.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/agents/Agents.h"
#include "engine/animation/Animation.h"
#include "engine/core/Result.h"
#include "engine/json/ContentLoader.h"
#include "scenes/FighterTemplate.h"

namespace ragduel::scenes {

struct WorkshopWeaponEntry {
  std::string id;
  std::string animationSet;
};

struct WorkshopPolicyEntry {
  std::string name;
  std::optional<std::string> file;
  std::shared_ptr<const engine::agents::PolicyModel> model;  // loaded, or built when there is no file
};

struct WorkshopConfig {
  std::vector<WorkshopWeaponEntry> leftWeapons;
  std::vector<WorkshopWeaponEntry> rightWeapons;
  std::vector<WorkshopWeaponEntry> shields;
  std::vector<WorkshopWeaponEntry> twohandedWeapons;
  std::map<std::string, std::map<std::string, std::string>> animationSets;
  std::string defaultScene;
  std::vector<std::string> scenes;
  std::vector<WorkshopPolicyEntry> policies;
  std::vector<float> decisionPeriods{1.0f, 60.0f};  // [min, max]
  float attackerMinDelay = 1.0f;                    // seconds
  float attackerMaxDelay = 2.0f;
  int attacksCount = 8;
  float moverMinDelay = 2.0f;  // seconds
  float moverMaxDelay = 4.0f;
  float hitSoundDelay = 0.25f;  // seconds
  std::int64_t trainingPhysicsSteps = 200000;
  int trainingEnvironments = 2;

  // Built from `animationSets` over the template's clips.
  std::map<std::string, std::shared_ptr<const engine::animation::AnimationSet>> builtSets;
  std::string source;  // how errors name the file

  static void ReadContent(engine::json::ContentReader& r, WorkshopConfig& config);
};

[[maybe_unused]] inline const bool WorkshopConfigRegistered =
    engine::json::ContentTypes::Register<WorkshopConfig>("WorkshopConfig", &WorkshopConfig::ReadContent);

engine::Result<std::shared_ptr<const WorkshopConfig>> LoadWorkshopConfig(const engine::json::ContentLoader& loader,
                                                                         const FighterTemplate& fighterTemplate);

}  // namespace ragduel::scenes
