/*
 * Builds the battle HUD's pieces as UI objects under a given parent. Two helpers lay out a
 * rectangle, two more put a fillable image or a label on an object, and the vitals panels and
 * stick discs are composed from these. The panels and discs hand back plain pointers to components
 * of the objects they created, through which the caller later drives the HUD; the pointers are of
 * use only as long as those objects live.
 */
#include "diagnostics/HudLook.h"

#include <memory>

#include "engine/core/Core.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Sprite.h"
#include "engine/uikit/UiKit.h"

namespace ragduel::diagnostics {

using namespace engine;
using namespace engine::uikit;
using render::Color;

GameObject& Element(Scene& scene, Transform& parent, const std::string& name, Vec2 anchor, Vec2 offset, Vec2 size) {
  GameObject& object = scene.CreateGameObject(name, &parent);
  auto& rect = object.AddComponent<RectTransform>();
  // Both anchors on one point give the element a fixed size, and the pivot on that same point
  // makes the offset count from the matching corner or edge. With anchor (1, 0) and offset (-48,
  // 78), the element's right edge lies 48 units inside the parent's right edge.
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(anchor);
  rect.SetAnchoredPosition(offset);
  rect.SetSizeDelta(size);
  return object;
}

GameObject& Inset(Scene& scene, Transform& parent, const std::string& name, float inset) {
  GameObject& object = scene.CreateGameObject(name, &parent);
  auto& rect = object.AddComponent<RectTransform>();
  rect.SetAnchors({0, 0}, {1, 1});
  // The far corner takes the negated value so that a positive inset pulls both corners inwards: 4
  // units in a 620x40 frame leave 612x32.
  rect.SetOffsetMin(Vec2(inset));
  rect.SetOffsetMax(Vec2(-inset));
  return object;
}

Image& Fill(GameObject& object, Color color, float amount, FillMethod method, FillOrigin origin) {
  auto& image = object.AddComponent<Image>();
  image.SetColor(color);
  // A bar is shortened through its fill amount, not by resizing, so its rectangle keeps the full
  // width and anything anchored to it stays put.
  image.SetType(ImageType::Filled);
  image.SetFillMethod(method);
  image.SetFillOrigin(origin);
  image.SetFillAmount(amount);
  return image;
}

Text& Label(GameObject& object, std::string text, int size, Alignment alignment, Color color) {
  auto& label = object.AddComponent<Text>();
  label.SetText(std::move(text));
  label.SetFontSize(size);
  label.SetAlignment(alignment);
  label.SetColor(color);
  label.SetRaycastTarget(false);
  return label;
}

VitalsLook VitalsPanel(Scene& scene, Transform& canvas, bool right, const std::string& name) {
  constexpr float StaminaWidth = 460.0f;
  constexpr float StaminaInset = 3.0f;
  // The side is mirrored by three values that must change together: the sign of the offset, the
  // anchor and the edge the bars fill from.
  const float x = right ? -48.0f : 48.0f;
  const Vec2 anchor{right ? 1.0f : 0.0f, 0.0f};
  const FillOrigin origin = right ? FillOrigin::Right : FillOrigin::Left;
  const std::string side = right ? " Right" : " Left";
  VitalsLook look;
  look.name = &Label(Element(scene, canvas, "Name" + side, anchor, {x, 30}, {620, 44}), name, 34,
                     right ? Alignment::MiddleRight : Alignment::MiddleLeft, {0.95f, 0.93f, 0.88f, 1});

  auto& healthFrame = Element(scene, canvas, "Health" + side, anchor, {x, 78}, {620, 40});
  healthFrame.AddComponent<Image>().SetColor({0.02f, 0.02f, 0.025f, 0.8f});
  // Made before the health fill, which has the same inset and has to lie over it.
  look.healthLost = &Fill(Inset(scene, healthFrame.GetTransform(), "Health Lost", 4), {0.35f, 0.05f, 0.03f, 1}, 1.0f,
                          FillMethod::Horizontal, origin);
  look.healthFill = &Fill(Inset(scene, healthFrame.GetTransform(), "Health Fill", 4), {0.8f, 0.1f, 0.06f, 1}, 1.0f,
                          FillMethod::Horizontal, origin);

  auto& staminaFrame = Element(scene, canvas, "Stamina" + side, anchor, {x, 126}, {StaminaWidth, 22});
  staminaFrame.AddComponent<Image>().SetColor({0.02f, 0.02f, 0.025f, 0.8f});
  auto& staminaInner = Inset(scene, staminaFrame.GetTransform(), "Stamina Fill", StaminaInset);
  look.staminaFill = &Fill(staminaInner, {0.85f, 0.68f, 0.12f, 1}, 1.0f, FillMethod::Horizontal, origin);
  // Starts empty and fills from the edge opposite to the stamina fill, so the two grow towards
  // each other.
  look.staminaLocked =
      &Fill(Inset(scene, staminaFrame.GetTransform(), "Stamina Locked", StaminaInset), {0.32f, 0.32f, 0.36f, 0.9f},
            0.0f, FillMethod::Horizontal, right ? FillOrigin::Left : FillOrigin::Right);
  // The ceiling tick stands a little taller than the bar so it reads against both fills.
  auto& marker =
      Element(scene, staminaInner.GetTransform(), "Stamina Ceiling", {right ? 1.0f : 0.0f, 0.5f}, {0, 0}, {4, 26});
  // Element has put the pivot on the bar's edge for this anchor; centring it makes the tick's x
  // describe its middle, not one of its sides.
  marker.GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
  marker.AddComponent<Image>().SetColor({0.95f, 0.93f, 0.88f, 0.9f});
  look.staminaMarker = marker.GetComponent<RectTransform>();
  // The inner width is 460 - 2 * 3 = 454, negative on the right. A ceiling at half the bar thus
  // puts the marker at x = 227 on the left panel and -227 on the right.
  look.staminaWidth = (right ? -1.0f : 1.0f) * (StaminaWidth - 2.0f * StaminaInset);
  return look;
}

namespace {

// The stick's disc and ring, drawn once for the whole run (every duel's four discs share them,
// and a window uploads them once): read-only after they are made, so any thread may use them.
const std::shared_ptr<render::Sprite>& StickSprite(bool ring) {
  // Initialisation of a local static runs once even when several threads arrive together, which
  // the sharing relies on.
  static const auto disc =
      std::make_shared<render::Sprite>(render::Sprite{"disc", render::ProceduralTextures::Disc(256), {0, 0, 256, 256}});
  static const auto rim = std::make_shared<render::Sprite>(
      render::Sprite{"ring", render::ProceduralTextures::Disc(256, 10), {0, 0, 256, 256}});
  return ring ? rim : disc;
}

}  // namespace

StickLook StickDisc(Scene& scene, Transform& parent, const std::string& name, Vec2 anchor, Vec2 offset, float size) {
  const auto& disc = StickSprite(false);
  const auto& ring = StickSprite(true);
  auto& base = Element(scene, parent, name, anchor, offset, Vec2(size));
  auto& baseImage = base.AddComponent<Image>();
  baseImage.SetSprite(disc);
  baseImage.SetColor({0.8f, 0.85f, 1.0f, 0.12f});
  // An inset of 0 stretches the rim over the whole base, so it follows the base if that is
  // resized.
  auto& rim = Inset(scene, base.GetTransform(), "Rim", 0).AddComponent<Image>();
  rim.SetSprite(ring);
  rim.SetColor({0.85f, 0.9f, 1.0f, 0.45f});
  // The knob is 40% of the base's diameter: 80 units on a base of 200.
  auto& knob = Element(scene, base.GetTransform(), "Knob", {0.5f, 0.5f}, {0, 0}, Vec2(size * 0.4f));
  auto& knobImage = knob.AddComponent<Image>();
  knobImage.SetSprite(disc);
  knobImage.SetColor({0.92f, 0.94f, 1.0f, 0.55f});
  return {base.GetComponent<RectTransform>(), &rim, knob.GetComponent<RectTransform>()};
}

}  // namespace ragduel::diagnostics
