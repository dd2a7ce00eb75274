/*
 * Reads the workshop's settings and turns them into objects ready for use. The field readers fill
 * in the plain values and check some ranges; the loader then builds an animation set for each
 * named entry from the template's clips, checks the weapon lists, and gives each policy a model.
 * The order matters, because the list checks look names up in the sets built just before them. The
 * first problem found ends the load with an error, so a caller gets either a complete
 * configuration or none.
 */
#include "scenes/WorkshopConfig.h"

#include "combat/LocomotionAgent.h"
#include "workshop/MotionController.h"

namespace ragduel::scenes {

namespace {

using engine::json::ContentReader;
using engine::json::ContentTypes;

// The constant exists so that its initialiser registers the reader during static initialisation;
// its value is not used.
[[maybe_unused]] const bool WeaponEntryRegistered =
    ContentTypes::Register<WorkshopWeaponEntry>("WorkshopWeapon", [](ContentReader& r, WorkshopWeaponEntry& entry) {
      r.Field("id", entry.id);
      r.Field("animationSet", entry.animationSet);
    });

[[maybe_unused]] const bool PolicyEntryRegistered =
    ContentTypes::Register<WorkshopPolicyEntry>("WorkshopPolicy", [](ContentReader& r, WorkshopPolicyEntry& entry) {
      r.Field("name", entry.name);
      // Leaving the file out is allowed and leaves the optional empty, which the loader takes as a
      // request for the built-in policy.
      r.OptionalField("file", entry.file);
    });

using workshop::WeaponClass;

// What a list may hold: a hand's list one-handed weapons, the others their own class.
engine::Status CheckList(const WorkshopConfig& config, const WeaponCatalogue& weapons, const char* name,
                         const std::vector<WorkshopWeaponEntry>& list, bool shields, bool twoHanded) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const WorkshopWeaponEntry& entry = list[i];
    // Errors name the element by its zero-based place, so the third left weapon is reported as
    // leftWeapons[2].
    const std::string at = config.source + ": " + name + "[" + std::to_string(i) + "]";
    const WeaponConfig* weapon = weapons.Find(entry.id);
    if (!weapon) return engine::Error{at + ".id: \"" + entry.id + "\" is not a weapon of weapons.json"};
    // Both properties must match the list. A sword in the shields list fails the first test, and a
    // two-handed sword in a hand's list fails the second.
    const bool isShield = workshop::WeaponClassOf(entry.id) == WeaponClass::Shield;
    if (isShield != shields || weapon->twoHanded != twoHanded)
      return engine::Error{at + ".id: \"" + entry.id + "\" is " +
                           (isShield            ? "a shield"
                            : weapon->twoHanded ? "two-handed"
                                                : "one-handed") +
                           ", which this list does not hold"};
    if (!config.builtSets.contains(entry.animationSet))
      return engine::Error{at + ".animationSet: \"" + entry.animationSet + "\" is not one of animationSets"};
  }
  return engine::Success();
}

// A policy without a file: every branch picks its first value (for the steps: no step).
std::shared_ptr<const engine::agents::PolicyModel> FirstValuePolicy(
    const engine::agents::BehaviourDescription& behaviour) {
  engine::agents::Mlp<float> network;
  for (int size : behaviour.branchSizes) {
    // Zero weights cancel the observation, so each branch's output is its biases alone. A branch
    // of three values gives 50, -50, -50, and the first one leads by 100 whatever is observed.
    network.headWeights.push_back(Eigen::MatrixXf::Zero(size, behaviour.observationSize));
    Eigen::VectorXf biases = Eigen::VectorXf::Constant(size, -50.0f);
    biases(0) = 50.0f;
    network.headBiases.push_back(biases);
  }
  return std::make_shared<const engine::agents::PolicyModel>(std::move(network));
}

}  // namespace

void WorkshopConfig::ReadContent(ContentReader& r, WorkshopConfig& config) {
  r.Field("leftWeapons", config.leftWeapons);
  r.Field("rightWeapons", config.rightWeapons);
  r.Field("shields", config.shields);
  r.Field("twohandedWeapons", config.twohandedWeapons);
  r.Field("animationSets", config.animationSets);
  r.Field("defaultScene", config.defaultScene);
  r.Field("scenes", config.scenes);
  r.Field("policies", config.policies);
  r.Field("decisionPeriods", config.decisionPeriods);
  // The size is tested first because the later tests index both elements. The comparisons are
  // negated so that a NaN is refused as well; [5, 2] fails the last test, while [1, 1] passes. An
  // earlier failure skips the check, so its message stays the one reported.
  if (!r.Failed() && (config.decisionPeriods.size() != 2 || !(config.decisionPeriods[0] >= 1.0f) ||
                      !(config.decisionPeriods[1] >= config.decisionPeriods[0])))
    r.ExpectedOfMember("decisionPeriods", "[min, max] with 1 <= min <= max");
  r.Field("attackerMinDelay", config.attackerMinDelay);
  r.Field("attackerMaxDelay", config.attackerMaxDelay);
  r.Field("attacksCount", config.attacksCount);
  r.Field("moverMinDelay", config.moverMinDelay);
  r.Field("moverMaxDelay", config.moverMaxDelay);
  r.Field("hitSoundDelay", config.hitSoundDelay);
  r.Field("trainingPhysicsSteps", config.trainingPhysicsSteps);
  r.Field("trainingEnvironments", config.trainingEnvironments);
  if (!r.Failed() && (config.trainingEnvironments < 1 || config.trainingEnvironments > 2))
    r.ExpectedOfMember("trainingEnvironments", "1 or 2 (the trainer's thread makes the third)");
  if (!r.Failed() && config.trainingPhysicsSteps < 1) r.ExpectedOfMember("trainingPhysicsSteps", "1 or more");
}

engine::Result<std::shared_ptr<const WorkshopConfig>> LoadWorkshopConfig(const engine::json::ContentLoader& loader,
                                                                         const FighterTemplate& fighterTemplate) {
  constexpr std::string_view File = "workshop.json";
  auto loaded = loader.Load<WorkshopConfig>(File);
  if (!loaded) return loaded.GetError();
  auto config = std::make_shared<WorkshopConfig>(std::move(loaded).Value());
  // Set before any of the checks below, since their error texts begin with it.
  config->source = loader.DisplayName(File);

  for (const auto& [name, overrides] : config->animationSets) {
    auto set = std::make_shared<engine::animation::AnimationSet>();
    set->name = name;
    for (const auto& [replaced, clip] : overrides) {
      const std::string at = config->source + ": animationSets." + name + "." + replaced;
      // Both ends of an override are checked: the replaced clip must exist in the controller, and
      // its replacement in the template's clips.
      if (!fighterTemplate.controller->clips.contains(replaced))
        return engine::Error{at + ": the fighter's controller has no clip \"" + replaced + "\""};
      auto found = fighterTemplate.clips.find(clip);
      if (found == fighterTemplate.clips.end())
        return engine::Error{at + ": \"" + clip + "\" is not a clip of the animations folder"};
      set->overrides[replaced] = found->second;
    }
    config->builtSets[name] = std::move(set);
  }
  // BuildWorkshop fetches these four with at(), which throws on a missing key, so their absence is
  // reported here.
  for (const char* needed : {"onehanded", "shield", "twohandedSword", "spear"})
    if (!config->builtSets.contains(needed))
      return engine::Error{config->source + ": animationSets: expected a set \"" + needed + "\""};

  const WeaponCatalogue& weapons = fighterTemplate.weapons;
  // All four lists are checked before the loop body first runs; the error returned is that of the
  // first failing list in this order.
  for (auto status : {CheckList(*config, weapons, "leftWeapons", config->leftWeapons, false, false),
                      CheckList(*config, weapons, "rightWeapons", config->rightWeapons, false, false),
                      CheckList(*config, weapons, "shields", config->shields, true, false),
                      CheckList(*config, weapons, "twohandedWeapons", config->twohandedWeapons, false, true)})
    if (!status) return status.GetError();

  // Built-in and loaded policies are both made against this one behaviour, so they agree with the
  // agent on observations and branches.
  const auto behaviour = combat::LocomotionAgent::Behaviour();
  for (WorkshopPolicyEntry& policy : config->policies) {
    if (!policy.file) {
      policy.model = FirstValuePolicy(behaviour);
      continue;
    }
    auto model = LoadPolicyModel(loader, *policy.file, behaviour);
    if (!model) return model.GetError();
    policy.model = std::move(model).Value();
  }
  return std::shared_ptr<const WorkshopConfig>(std::move(config));
}

}  // namespace ragduel::scenes
