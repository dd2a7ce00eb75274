#pragma once
// The settings button of the screens' templates: a square gear button named "SettingsButton",
// 100 units a side, at a point anchor of `parent`.
#include "engine/core/Math.h"

namespace ragduel::engine {
class Scene;
class Transform;
}  // namespace ragduel::engine

namespace ragduel::ui {

class SettingsButton;

SettingsButton& MakeSettingsButton(engine::Scene& scene, engine::Transform& parent, engine::Vec2 anchor,
                                   engine::Vec2 position);

}  // namespace ragduel::ui
