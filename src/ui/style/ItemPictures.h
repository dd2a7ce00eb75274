#pragma once
// The items' pictures, drawn procedurally at 128 px in light greys so the item's colour tints
// them (a bronze axe, a crimson helmet). Content names a picture in a sprite attribute:
//   { "$type": "SpriteAttribute", "_picture": "axe" }
// Pictures: coins, sword, greatsword, dagger, axe, hammer, mace, spear, shield, armor, boots,
// gloves, helmet, pants. An unknown name is a content error that lists them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace ragduel::ui::style {

// None for an unknown name; shared per name for the thread's run.
std::shared_ptr<engine::render::Sprite> ItemPicture(std::string_view name);
const std::vector<std::string>& ItemPictureNames();

}  // namespace ragduel::ui::style
