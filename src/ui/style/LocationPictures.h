#pragma once
// The level list's picture of each location, painted from its arena's look (levels/Locations.h):
// its sky, the silhouettes of what stands around its ring (hills, a mill, a fortress's towers, a
// hall's pillars) fading towards the horizon, its ground, and its ring across the foot of the
// picture. Painted once per run and shared: read-only afterwards.
#include <map>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "levels/Locations.h"

namespace ragduel::ui::style {

inline constexpr int LocationPictureWidth = 384;   // pixels
inline constexpr int LocationPictureHeight = 216;  // pixels

std::shared_ptr<engine::render::Sprite> LocationPicture(const levels::Location& location);
// Every location's picture by its name (what the level list's location name is).
const std::map<std::string, std::shared_ptr<engine::render::Sprite>>& LocationPictures();

}  // namespace ragduel::ui::style
