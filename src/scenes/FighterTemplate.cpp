/*
 * Loads what fighters are built from into one template, shared as const. The config comes first
 * because it names the policy files, and the clips come before the controller built over them; the
 * weapons depend on neither. The first step to fail returns its error and the half-filled template
 * is dropped, so a caller gets a complete template or none.
 */
#include "scenes/FighterTemplate.h"

#include <span>

#include "combat/FightAgent.h"
#include "combat/LocomotionAgent.h"
#include "engine/agents/PolicyModelFile.h"
#include "scenes/FighterAnimator.h"

namespace ragduel::scenes {

engine::Result<std::shared_ptr<const engine::agents::PolicyModel>> LoadPolicyModel(
    const engine::json::ContentLoader& loader, const std::string& file,
    const engine::agents::BehaviourDescription& behaviour) {
  auto bytes = loader.ReadText(file);
  if (!bytes) return bytes.GetError();
  const std::string& read = bytes.Value();
  // The file's text is viewed as raw bytes without a copy, so bytes has to stay alive at least
  // until Parse returns.
  auto model =
      engine::agents::PolicyModelFile::Parse(std::span(reinterpret_cast<const std::uint8_t*>(read.data()), read.size()),
                                             loader.DisplayName(file), &behaviour);
  if (!model) return model.GetError();
  return std::make_shared<const engine::agents::PolicyModel>(std::move(model).Value());
}

namespace {

// Loads the policy file that agent names and stores the model in agent; on an error agent is left
// unchanged.
engine::Status LoadModel(const engine::json::ContentLoader& loader,
                         const engine::agents::BehaviourDescription& behaviour, AgentConfig& agent) {
  auto model = LoadPolicyModel(loader, agent.policy, behaviour);
  if (!model) return model.GetError();
  agent.model = std::move(model).Value();
  return engine::Success();
}

}  // namespace

engine::Result<std::shared_ptr<const FighterTemplate>> FighterTemplate::Load(const std::filesystem::path& contentRoot) {
  auto loaded = std::make_shared<FighterTemplate>();
  const engine::json::ContentLoader loader(contentRoot);
  auto config = LoadFighterConfig(loader, "fighter.json");
  if (!config) return config.GetError();
  loaded->config = std::move(config).Value();
  // A reference into the template, so the models loaded next land in its own config.
  CombatConfig& combat = loaded->config.combat;
  if (auto fight = LoadModel(loader, combat::FightAgent::Behaviour(), combat.fightAgent); !fight)
    return fight.GetError();
  if (auto steps = LoadModel(loader, combat::LocomotionAgent::Behaviour(), combat.locomotionAgent); !steps)
    return steps.GetError();
  auto clips = engine::animation::AnimationClipLoader::LoadFolder(contentRoot / "animations");
  if (!clips) return clips.GetError();
  loaded->clips = std::move(clips).Value();
  auto controller = BuildFighterController(loaded->clips, loader.DisplayName("animations"));
  if (!controller) return controller.GetError();
  loaded->controller = std::move(controller).Value();
  auto weapons = engine::json::ContentLoader(contentRoot).Load<WeaponCatalogue>("weapons.json");
  if (!weapons) return weapons.GetError();
  loaded->weapons = std::move(weapons).Value();
  return std::shared_ptr<const FighterTemplate>(std::move(loaded));
}

}  // namespace ragduel::scenes
