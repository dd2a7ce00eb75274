#pragma once
// FighterTemplate: what every fighter is built from, loaded once and shared: the authored
// configuration (content/fighter.json), the clip library (content/animations) and the animator
// controller over it.
#include <filesystem>
#include <memory>

#include "scenes/FighterConfig.h"
#include "engine/agents/Agents.h"
#include "engine/animation/Animation.h"
#include "engine/json/ContentLoader.h"

namespace ragduel::scenes {

struct FighterTemplate {
  FighterConfig config;
  WeaponCatalogue weapons;  // content/weapons.json
  engine::animation::ClipLibrary clips;
  std::shared_ptr<const engine::animation::AnimatorController> controller;

  // Reads `<contentRoot>/fighter.json`, `weapons.json`, the opponent's two policy models it names
  // and `<contentRoot>/animations`; errors name the file. A policy model that is missing, climbs out
  // of the content folder or does not fit its agent fails the load: the game does not start with an
  // opponent that cannot decide.
  static engine::Result<std::shared_ptr<const FighterTemplate>> Load(const std::filesystem::path& contentRoot);
};

// Reads a policy file through the content loader (so its path keeps to the content folder) and
// checks it against `behaviour`; errors name the file.
engine::Result<std::shared_ptr<const engine::agents::PolicyModel>> LoadPolicyModel(
    const engine::json::ContentLoader& loader, const std::string& file,
    const engine::agents::BehaviourDescription& behaviour);

}  // namespace ragduel::scenes
