#pragma once
// UiStyle: the one look of every screen, authored at the 1920×1080 reference (the canvas matches
// the screen height, so a 4:3 window keeps every size and narrows the width to 1440 units: screens
// keep their content inside the central 1400 units or anchor it to the edges).
//   palette     dark slate pages, lighter panels, a warm gold accent, green for go, red for stop
//   type        Title 84, Heading 56, Body 40, Caption 30 (canvas units)
//   panels      rounded nine-slice panels (radius 24; buttons 20), an optional darker rim
//   icons       coins, stars (on and off) and locks, drawn procedurally at 128 px and shared
// The builders below make the pieces the screens' templates are put together from.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/uikit/Alignment.h"

namespace ragduel::engine {
class Scene;
class Transform;
}  // namespace ragduel::engine
namespace ragduel::engine::uikit {
class Image;
class RectTransform;
class Text;
}  // namespace ragduel::engine::uikit

namespace ragduel::ui::style {

namespace palette {
using engine::render::Color;
inline constexpr Color Page{0.035f, 0.042f, 0.058f, 0.92f};      // full-screen backdrop over the arena
inline constexpr Color Panel{0.085f, 0.098f, 0.13f, 1.0f};       // the body of a dialog
inline constexpr Color PanelRim{0.018f, 0.022f, 0.032f, 1.0f};   // the rim around it
inline constexpr Color Inset{0.05f, 0.058f, 0.08f, 1.0f};        // wells inside a panel
inline constexpr Color Accent{0.93f, 0.55f, 0.08f, 1.0f};        // gold: the main action, coins, stars
inline constexpr Color Go{0.16f, 0.56f, 0.2f, 1.0f};             // fight, next, buy
inline constexpr Color Stop{0.62f, 0.1f, 0.08f, 1.0f};           // quit
inline constexpr Color Neutral{0.19f, 0.23f, 0.31f, 1.0f};       // ordinary buttons
inline constexpr Color Selected{0.32f, 0.4f, 0.58f, 1.0f};       // a chosen tab or entry
inline constexpr Color Text{0.93f, 0.93f, 0.96f, 1.0f};
inline constexpr Color TextDim{0.5f, 0.53f, 0.6f, 1.0f};
inline constexpr Color TextDark{0.03f, 0.03f, 0.04f, 1.0f};
inline constexpr Color Affordable{0.45f, 0.9f, 0.4f, 1.0f};       // a price the player can pay
inline constexpr Color Unaffordable{0.95f, 0.25f, 0.2f, 1.0f};    // one they cannot
inline constexpr Color Locked{0.12f, 0.13f, 0.16f, 1.0f};
}  // namespace palette

namespace type {
inline constexpr int Title = 84;
inline constexpr int Heading = 56;
inline constexpr int Body = 40;
inline constexpr int Caption = 30;
}  // namespace type

inline constexpr int PanelRadius = 24;
inline constexpr int ButtonRadius = 20;
// The reference height and the narrowest width the screens are laid out for (4:3).
inline constexpr float ReferenceHeight = 1080.0f;
inline constexpr float SafeWidth = 1400.0f;

enum class Icon { Coin, Star, StarOff, Lock, Check, ArrowLeft, ArrowRight, Close, Pause, Gear };
// A shared 128×128 sprite of the icon (coloured in the texture: draw it with a white image).
std::shared_ptr<engine::render::Sprite> IconSprite(Icon icon);

// A rect under `parent`: anchors, size (SizeDelta) and position (AnchoredPosition).
engine::uikit::RectTransform& Place(engine::GameObject& object, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                                    engine::Vec2 size, engine::Vec2 position = engine::Vec2(0.0f));
// A child that fills its parent, inset by `inset` on every side.
engine::GameObject& Fill(engine::Scene& scene, engine::Transform& parent, const std::string& name, float inset = 0.0f);
// A child at a point anchor of the parent (both anchors `anchor`, pivot too).
engine::GameObject& At(engine::Scene& scene, engine::Transform& parent, const std::string& name, engine::Vec2 anchor,
                       engine::Vec2 size, engine::Vec2 position = engine::Vec2(0.0f));

// A rounded panel image on `object`.
engine::uikit::Image& Panel(engine::GameObject& object, engine::render::Color color, int radius = PanelRadius);
// A dialog: a rim and a panel above it, `size` at the centre of the parent.
engine::GameObject& Dialog(engine::Scene& scene, engine::Transform& parent, const std::string& name, engine::Vec2 size,
                           engine::Vec2 position = engine::Vec2(0.0f));
// A text that passes touches through (labels never take a tap from the button under them).
engine::uikit::Text& Label(engine::GameObject& object, const std::string& text, int size,
                           engine::render::Color color = palette::Text,
                           engine::uikit::Alignment alignment = engine::uikit::Alignment::MiddleCenter);
// An icon image that passes touches through.
engine::uikit::Image& IconImage(engine::GameObject& object, Icon icon);
// The face of a button on `object`: its rounded panel (the hit area) and a label filling it.
// Returns the label.
engine::uikit::Text& ButtonFace(engine::Scene& scene, engine::GameObject& object, const std::string& text,
                                engine::render::Color color, int size = type::Body);

}  // namespace ragduel::ui::style
