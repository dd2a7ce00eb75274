#include "scenes/FighterTemplate.h"

#include "scenes/FighterAnimator.h"

namespace ragduel::scenes {

engine::Result<std::shared_ptr<const FighterTemplate>> FighterTemplate::Load(const std::filesystem::path& contentRoot) {
  auto loaded = std::make_shared<FighterTemplate>();
  auto config = LoadFighterConfig(engine::json::ContentLoader(contentRoot), "fighter.json");
  if (!config) return config.GetError();
  loaded->config = std::move(config).Value();
  auto clips = engine::animation::AnimationClipLoader::LoadFolder(contentRoot / "animations");
  if (!clips) return clips.GetError();
  loaded->clips = std::move(clips).Value();
  auto controller = BuildFighterController(loaded->clips);
  if (!controller) return controller.GetError();
  loaded->controller = std::move(controller).Value();
  auto weapons = engine::json::ContentLoader(contentRoot).Load<WeaponCatalogue>("weapons.json");
  if (!weapons) return weapons.GetError();
  loaded->weapons = std::move(weapons).Value();
  return std::shared_ptr<const FighterTemplate>(std::move(loaded));
}

}  // namespace ragduel::scenes
