#pragma once
// The battle HUD's look, built of plain UI elements: vitals panels (name, health and stamina bars)
// and on-screen stick discs. Shared by the render demo's static mock and the duel's live HUD, so
// both show the same thing. Only builds elements; what drives them is the caller's.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/uikit/Alignment.h"
#include "engine/uikit/Image.h"

namespace ragduel::engine {
class GameObject;
class Scene;
class Transform;
}  // namespace ragduel::engine
namespace ragduel::engine::uikit {
class RectTransform;
class Text;
}  // namespace ragduel::engine::uikit

namespace ragduel::diagnostics {

// A UI element anchored at `anchor` (0..1 of the parent, y down) with its pivot there too, moved
// by `offset` canvas units.
engine::GameObject& Element(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                            engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size);
// Fills its parent, inset by `inset` units on every side (negative insets grow past it).
engine::GameObject& Inset(engine::Scene& scene, engine::Transform& parent, const std::string& name, float inset);
engine::uikit::Image& Fill(engine::GameObject& object, engine::render::Color color, float amount,
                           engine::uikit::FillMethod method, engine::uikit::FillOrigin origin);
// A label the hit test passes through.
engine::uikit::Text& Label(engine::GameObject& object, std::string text, int size, engine::uikit::Alignment alignment,
                           engine::render::Color color);

// One fighter's panel in a top corner; the right-hand panel fills from the right.
//   healthLost      dark red under the health fill (the health already lost shows through it)
//   staminaLocked   the share of the stamina bar locked by weight, from the far end
//   staminaMarker   a tick at the stamina ceiling: anchored at the fill's starting edge, its x is
//                   the ceiling's distance from it (negative on the right-hand panel)
struct VitalsLook {
  engine::uikit::Text* name = nullptr;
  engine::uikit::Image* healthLost = nullptr;
  engine::uikit::Image* healthFill = nullptr;
  engine::uikit::Image* staminaFill = nullptr;
  engine::uikit::Image* staminaLocked = nullptr;
  engine::uikit::RectTransform* staminaMarker = nullptr;
  float staminaWidth = 0.0f;  // canvas units from the marker's edge to the bar's far end, signed
};
VitalsLook VitalsPanel(engine::Scene& scene, engine::Transform& canvas, bool right, const std::string& name);

// A stick disc: a translucent base with a rim and a knob (the knob centred on the base, a child of
// it). `size` is the base's diameter in canvas units.
struct StickLook {
  engine::uikit::RectTransform* base = nullptr;
  engine::uikit::Image* rim = nullptr;
  engine::uikit::RectTransform* knob = nullptr;
};
StickLook StickDisc(engine::Scene& scene, engine::Transform& parent, const std::string& name, engine::Vec2 anchor,
                    engine::Vec2 offset, float size);

}  // namespace ragduel::diagnostics
