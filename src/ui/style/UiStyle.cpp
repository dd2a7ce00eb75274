/*
 * Draws the icons from layered shape tests and assembles the basic interface pieces from engine
 * components. IconSprite goes from an icon to its layers, rasterizes them on first request and
 * keeps the result. The builders stack up: Place sets a rect, Fill and At create children through
 * it, and Dialog and ButtonFace combine those children with Panel and Label. Panel, Label and
 * IconImage each add a new component on every call, so use them once per object.
 */
#include "ui/style/UiStyle.h"

#include "ui/style/Raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/RoundedPanel.h"
#include "engine/uikit/Text.h"

namespace ragduel::ui::style {

using engine::GameObject;
using engine::Vec2;
using engine::uikit::Image;
using engine::uikit::RectTransform;
using engine::uikit::Text;

namespace {

constexpr int IconSize = 128;
// Ten corners, 36 degrees apart, alternate between the outer and inner radius. The first angle is
// minus 90 degrees, which points up because y runs down.
std::vector<Vec2> StarPoints(float outer, float inner) {
  std::vector<Vec2> points;
  for (int i = 0; i < 10; ++i) {
    const float angle = -std::numbers::pi_v<float> / 2.0f + static_cast<float>(i) * std::numbers::pi_v<float> / 5.0f;
    const float radius = i % 2 == 0 ? outer : inner;
    // The centre sits a little low because a star reaches further up than down: with outer 0.49 it
    // spans about 0.04 to 0.93, leaving similar margins.
    points.push_back(Vec2(0.5f, 0.53f) + radius * Vec2(std::cos(angle), std::sin(angle)));
  }
  return points;
}

std::vector<Layer> IconLayers(Icon icon) {
  constexpr std::array<std::uint8_t, 4> gold{247, 190, 52, 255}, goldDark{176, 110, 16, 255},
      goldLight{255, 232, 150, 255}, ink{22, 24, 32, 255}, steel{176, 184, 200, 255}, steelDark{92, 98, 114, 255},
      grey{70, 76, 90, 255}, white{240, 242, 248, 255};
  switch (icon) {
    case Icon::Coin:
      return {{[](Vec2 p) { return InDisk(p, {0.5f, 0.5f}, 0.47f); }, goldDark},
              {[](Vec2 p) { return InDisk(p, {0.5f, 0.5f}, 0.4f); }, gold},
              {[](Vec2 p) { return InDisk(p, {0.5f, 0.5f}, 0.3f) && !InDisk(p, {0.5f, 0.5f}, 0.25f); }, goldDark},
              {[](Vec2 p) { return InCapsule(p, {0.5f, 0.38f}, {0.5f, 0.62f}, 0.055f); }, goldLight}};
    case Icon::Star:
    case Icon::StarOff: {
      // Both states share one silhouette and differ only in colours, so switching a star on or off
      // does not shift its outline.
      const auto outline = StarPoints(0.49f, 0.22f), body = StarPoints(0.4f, 0.18f);
      const bool on = icon == Icon::Star;
      return {{[outline](Vec2 p) { return InPolygon(p, outline); }, on ? goldDark : ink},
              {[body](Vec2 p) { return InPolygon(p, body); }, on ? gold : grey}};
    }
    case Icon::Lock:
      return {{[](Vec2 p) {
                 // The upper part of a ring makes the shackle's bow; below y 0.5 the ring is cut
                 // off, and the straight legs of the next layer take over.
                 return p.y < 0.5f && InDisk(p, {0.5f, 0.4f}, 0.25f) && !InDisk(p, {0.5f, 0.4f}, 0.16f);
               },
               steelDark},
              {[](Vec2 p) {
                 // The legs line up with the ring: 0.5 - 0.25 = 0.25 and 0.5 - 0.16 = 0.34 on the
                 // left, mirrored on the right. Their ends at 0.5 disappear under the body, which
                 // starts at 0.46 and is painted later.
                 return (p.y >= 0.4f && p.y < 0.5f) &&
                        ((p.x >= 0.25f && p.x <= 0.34f) || (p.x >= 0.66f && p.x <= 0.75f));
               },
               steelDark},
              {[](Vec2 p) { return InRoundedBox(p, {0.18f, 0.46f}, {0.82f, 0.92f}, 0.08f); }, steel},
              {[](Vec2 p) {
                 return InDisk(p, {0.5f, 0.63f}, 0.07f) || InCapsule(p, {0.5f, 0.63f}, {0.5f, 0.78f}, 0.035f);
               },
               ink}};
    case Icon::Check:
      return {{[](Vec2 p) {
                 return InCapsule(p, {0.18f, 0.52f}, {0.42f, 0.76f}, 0.09f) ||
                        InCapsule(p, {0.42f, 0.76f}, {0.84f, 0.26f}, 0.09f);
               },
               white}};
    case Icon::ArrowLeft:
    case Icon::ArrowRight: {
      // The sign mirrors the chevron: 1 puts the tip at x 0.3 with arms reaching 0.64, -1 puts it
      // at 0.7 with arms reaching 0.36.
      const float s = icon == Icon::ArrowLeft ? 1.0f : -1.0f;
      return {{[s](Vec2 p) {
                 const Vec2 tip{0.5f - s * 0.2f, 0.5f};
                 return InCapsule(p, tip, {0.5f + s * 0.14f, 0.2f}, 0.08f) ||
                        InCapsule(p, tip, {0.5f + s * 0.14f, 0.8f}, 0.08f);
               },
               white}};
    }
    case Icon::Close:
      return {{[](Vec2 p) {
                 return InCapsule(p, {0.25f, 0.25f}, {0.75f, 0.75f}, 0.08f) ||
                        InCapsule(p, {0.75f, 0.25f}, {0.25f, 0.75f}, 0.08f);
               },
               white}};
    case Icon::Pause:
      return {{[](Vec2 p) {
                 return InRoundedBox(p, {0.24f, 0.2f}, {0.42f, 0.8f}, 0.05f) ||
                        InRoundedBox(p, {0.58f, 0.2f}, {0.76f, 0.8f}, 0.05f);
               },
               white}};
    case Icon::Gear:
      return {{[](Vec2 p) {
                 if (InDisk(p, {0.5f, 0.5f}, 0.32f)) return true;
                 // Eight teeth, 45 degrees apart, start at 0.3, inside the 0.32 disk, so no gap
                 // shows at their roots; with their radius they reach 0.47 from the centre.
                 for (int tooth = 0; tooth < 8; ++tooth) {
                   const float angle = static_cast<float>(tooth) * std::numbers::pi_v<float> / 4.0f;
                   const Vec2 out{std::cos(angle), std::sin(angle)};
                   if (InCapsule(p, Vec2(0.5f) + 0.3f * out, Vec2(0.5f) + 0.4f * out, 0.07f)) return true;
                 }
                 return false;
               },
               white},
              {[](Vec2 p) { return InDisk(p, {0.5f, 0.5f}, 0.13f); }, {0, 0, 0, 0}}};
  }
  // An empty list rasterizes to a fully transparent sprite.
  return {};
}

std::shared_ptr<engine::render::Sprite> DrawIcon(Icon icon) {
  return Rasterize(IconLayers(icon), IconSize, "ui icon " + std::to_string(static_cast<int>(icon)));
}

}  // namespace

std::shared_ptr<engine::render::Sprite> IconSprite(Icon icon) {
  // Each thread keeps its own sprites, so no lock is needed, but two threads hold different
  // sprites for the same icon. Callers on one thread share a sprite, so changing it changes every
  // use of that icon there.
  thread_local std::map<Icon, std::shared_ptr<engine::render::Sprite>> drawn;
  // The lookup inserts an empty pointer for a new icon, which is what makes the next line draw it.
  auto& sprite = drawn[icon];
  if (!sprite) sprite = DrawIcon(icon);
  return sprite;
}

// Reuses an existing RectTransform, so it can also be called again to move an object that is
// already laid out.
RectTransform& Place(GameObject& object, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Vec2 position) {
  auto* rect = object.GetComponent<RectTransform>();
  if (!rect) rect = &object.AddComponent<RectTransform>();
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return *rect;
}

GameObject& Fill(engine::Scene& scene, engine::Transform& parent, const std::string& name, float inset) {
  GameObject& object = scene.CreateGameObject(name, &parent);
  // With stretched anchors the size is relative to the parent: an inset of 12 gives -24, 12 units
  // off each side.
  Place(object, {0.0f, 0.0f}, {1.0f, 1.0f}, {-2.0f * inset, -2.0f * inset});
  return object;
}

GameObject& At(engine::Scene& scene, engine::Transform& parent, const std::string& name, Vec2 anchor, Vec2 size,
               Vec2 position) {
  GameObject& object = scene.CreateGameObject(name, &parent);
  // A pivot equal to the anchor keeps edge and corner pieces inside the parent: at anchor {1, 1}
  // with no offset, the child's own corner meets the parent's corner.
  Place(object, anchor, anchor, size, position).SetPivot(anchor);
  return object;
}

Image& Panel(GameObject& object, engine::render::Color color, int radius) {
  auto& image = object.AddComponent<Image>();
  engine::uikit::MakeRounded(image, radius);
  image.SetColor(color);
  return image;
}

GameObject& Dialog(engine::Scene& scene, engine::Transform& parent, const std::string& name, Vec2 size, Vec2 position) {
  GameObject& rim = At(scene, parent, name, {0.5f, 0.5f}, size, position);
  // The rim's radius of 30 less the 6 unit inset gives the body's 24, so both corners curve around
  // the same centre and the rim keeps an even width. Change the two sixes together.
  Panel(rim, palette::PanelRim, PanelRadius + 6);
  GameObject& body = Fill(scene, rim.GetTransform(), "Body", 6.0f);
  // The body lets touches through to the rim behind it. The rim is what the caller gets back, so
  // moving or hiding it takes the body along.
  Panel(body, palette::Panel).SetRaycastTarget(false);
  return rim;
}

Text& Label(GameObject& object, const std::string& text, int size, engine::render::Color color,
            engine::uikit::Alignment alignment) {
  auto& label = object.AddComponent<Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetColor(color);
  label.SetAlignment(alignment);
  label.SetRaycastTarget(false);
  return label;
}

Image& IconImage(GameObject& object, Icon icon) {
  auto& image = object.AddComponent<Image>();
  image.SetSprite(IconSprite(icon));
  image.SetRaycastTarget(false);
  return image;
}

Text& ButtonFace(engine::Scene& scene, GameObject& object, const std::string& text, engine::render::Color color,
                 int size) {
  Panel(object, color, ButtonRadius);
  // The label is a child, so the button object itself carries only the panel, and the inset keeps
  // the text away from the rounded edge.
  GameObject& label = Fill(scene, object.GetTransform(), "Label", 12.0f);
  return Label(label, text, size);
}

}  // namespace ragduel::ui::style
