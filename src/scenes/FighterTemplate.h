#pragma once
// FighterTemplate: what every fighter is built from, loaded once and shared: the authored
// configuration (content/fighter.json), the clip library (content/animations) and the animator
// controller over it.
#include <filesystem>
#include <memory>

#include "scenes/FighterConfig.h"
#include "engine/animation/Animation.h"

namespace ragduel::scenes {

struct FighterTemplate {
  FighterConfig config;
  WeaponCatalogue weapons;  // content/weapons.json
  engine::animation::ClipLibrary clips;
  std::shared_ptr<const engine::animation::AnimatorController> controller;

  // Reads `<contentRoot>/fighter.json`, `weapons.json` and `<contentRoot>/animations`; errors name the file.
  static engine::Result<std::shared_ptr<const FighterTemplate>> Load(const std::filesystem::path& contentRoot);
};

}  // namespace ragduel::scenes
