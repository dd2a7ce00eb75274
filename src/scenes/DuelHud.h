#pragma once
// The duel's screen-space HUD: a 1920×1080 reference canvas with the two sticks (back stick lower
// left, front stick lower right), a vitals panel per fighter (player top left, opponent top
// right) whose bars follow the fighters' Bodies, and a banner with a hint line in the middle,
// hidden until shown, and the level's number and name at the top. Headless it still lays out, hit tests and takes
// fingers routed by the InputManager.
//
// Each stick's object is its touch zone (an invisible image holding the CustomJoystick and the
// Interactable it adds at Awake); ConnectDevices lets a desktop's gamepad and keys drive them too. The resting disc
// shows at the zone's centre while no finger is down; the kit's base (disc, rim, knob) appears under the finger and
// follows it past the rim.
//
// The injectable parts (the sticks, the bars) are left for the scene's own injection: build under
// an inactive parent, inject the root, then activate. Never injected, they still work: the sticks
// need no camera on a screen-space canvas and the bars are handed their Bodies here.
#include <array>
#include <cstdint>
#include <string>
#include <memory>
#include <string_view>

#include "attributes/Body.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/IStickSource.h"
#include "engine/uikit/Text.h"
#include "input/CustomJoystick.h"
#include "workshop/HealthBar.h"
#include "workshop/StaminaBar.h"

namespace ragduel::scenes {

struct DuelHud {
  static constexpr float StickDiameter = 300.0f;  // canvas units

  engine::Ref<engine::GameObject> root;  // the canvas
  engine::Ref<input::CustomJoystick> backStick, frontStick;
  engine::Ref<engine::uikit::Text> banner;
  engine::Ref<engine::uikit::Text> hint;
  // Over each health bar: the fighter's name (its Body's NameAttribute, followed as it changes;
  // "PLAYER" and "OPPONENT" while it has none). [0] the player's, [1] the opponent's.
  std::array<engine::Ref<engine::uikit::Text>, 2> names;
  // Top centre, hidden until ShowLevel: "LEVEL 12" over the level's name.
  engine::Ref<engine::uikit::Text> levelNumber;
  engine::Ref<engine::uikit::Text> levelName;
  // [0] the player's, [1] the opponent's; hand them new Bodies when the fighters are rebuilt.
  std::array<engine::Ref<workshop::HealthBar>, 2> healthBars;
  std::array<engine::Ref<workshop::StaminaBar>, 2> staminaBars;

  // Lets the desktop's device sticks (a gamepad, the keys) drive the two sticks beside fingers.
  void ConnectDevices(std::weak_ptr<engine::platform::IStickSource> source);
  // Shows `text` ("Victory", "Defeat") with the hint line under it.
  void ShowBanner(std::string_view text);
  void HideBanner();
  void ShowLevel(std::int32_t number, std::string_view name);
  // Screen pixels of a stick's resting centre, origin top-left and y down (as pointer samples).
  engine::Vec2 StickCentre(bool front) const;
  // Screen pixels from a stick's centre to its rim.
  float StickRadius() const;
};

// A fighter's vitals panel in a top corner (VitalsPanel) with its bars following `body`.
struct VitalsBars {
  workshop::HealthBar* health = nullptr;
  workshop::StaminaBar* stamina = nullptr;
  engine::uikit::Text* name = nullptr;  // the panel's name label
};
VitalsBars BuildVitalsBars(engine::Scene& scene, engine::Transform& canvas, bool right, attributes::Body& body,
                           const std::string& name);

// `parent` may be null (a root object) or an inactive object to inject under before activating.
DuelHud BuildDuelHud(engine::Scene& scene, attributes::Body& player, attributes::Body& opponent,
                     engine::Transform* parent = nullptr);

}  // namespace ragduel::scenes
