#pragma once
// The pieces the screens' templates share: full-screen roots, buttons with a face and a label,
// icon buttons and headings, in the one style (UiStyle.h).
#include <string>

#include "economy/InventoryManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/uikit/UiKit.h"
#include "ui/style/UiStyle.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/Indicators.h"
#include "ui/widgets/StatePanels.h"

namespace ragduel::ui::templates {

using engine::GameObject;
using engine::Scene;
using engine::Transform;
using engine::Vec2;
using engine::uikit::Image;
using engine::uikit::Text;
namespace render = engine::render;
namespace palette = style::palette;
namespace type = style::type;
using style::Icon;

inline constexpr Vec2 Centre{0.5f, 0.5f};
inline constexpr Vec2 TopLeft{0.0f, 0.0f};
inline constexpr Vec2 TopRight{1.0f, 0.0f};
inline constexpr Vec2 Top{0.5f, 0.0f};
inline constexpr Vec2 Bottom{0.5f, 1.0f};

// A full-screen root with the screen on it; `backdrop` (alpha > 0) also takes every tap that
// misses the screen's controls, so nothing behind it is touched.
template <class T>
inline T& ScreenRoot(Scene& scene, Transform* parent, const char* name, render::Color backdrop, GameObject*& root) {
  root = &scene.CreateGameObject(name, parent);
  style::Place(*root, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f});
  if (backdrop.a > 0.0f) root->AddComponent<Image>().SetColor(backdrop);
  return root->AddComponent<T>();
}

// A button of class T with a rounded face and a label.
template <class T = Button>
inline T& MakeButton(Scene& scene, Transform& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 position,
                     const std::string& text, render::Color color, int textSize = type::Body) {
  GameObject& object = style::At(scene, parent, name, anchor, size, position);
  style::ButtonFace(scene, object, text, color, textSize);
  return object.AddComponent<T>();
}

// A square button showing an icon.
inline Button& IconButton(Scene& scene, Transform& parent, const std::string& name, Vec2 anchor, float side,
                          Vec2 position, Icon icon, render::Color color) {
  GameObject& object = style::At(scene, parent, name, anchor, {side, side}, position);
  style::Panel(object, color, style::ButtonRadius);
  style::IconImage(style::Fill(scene, object.GetTransform(), "Icon", side * 0.2f), icon);
  return object.AddComponent<Button>();
}

// A text line at the top of `parent`.
inline Text& Heading(Scene& scene, Transform& parent, const std::string& text, float y, int size, render::Color color) {
  GameObject& object = style::At(scene, parent, "Title", Top, {1100.0f, static_cast<float>(size) * 1.4f}, {0.0f, y});
  return style::Label(object, text, size, color);
}

// A stat's row: its name and a rounded bar filled from the left.
template <class T = StatProgress>
inline T& StatRow(Scene& scene, Transform& parent, const std::string& name, const std::string& label, float y) {
  GameObject& row = style::At(scene, parent, name, TopLeft, {560.0f, 60.0f}, {0.0f, y});
  style::Label(style::At(scene, row.GetTransform(), "Label", {0.0f, 0.5f}, {190.0f, 60.0f}), label, type::Caption,
               palette::TextDim, engine::uikit::Alignment::MiddleLeft);
  GameObject& back = style::At(scene, row.GetTransform(), "Bar", {1.0f, 0.5f}, {360.0f, 34.0f});
  style::Panel(back, palette::Inset, 17).SetRaycastTarget(false);
  GameObject& fill = style::Fill(scene, back.GetTransform(), "Fill", 5.0f);
  auto& image = style::Panel(fill, palette::Accent, 12);
  image.SetType(engine::uikit::ImageType::Filled);
  image.SetFillMethod(engine::uikit::FillMethod::Horizontal);
  image.SetFillOrigin(engine::uikit::FillOrigin::Left);
  image.SetRaycastTarget(false);
  auto& bar = row.AddComponent<T>();
  bar.SetProgressImage(&image);
  return bar;
}

// The player's coins at a corner of `parent`: the coin, and the amount as it changes.
inline void CoinsCounter(Scene& scene, Transform& parent, Vec2 corner, Vec2 position) {
  GameObject& object = style::At(scene, parent, "CoinsCounter", corner, {260.0f, 100.0f}, position);
  style::Panel(object, palette::Inset, style::ButtonRadius).SetRaycastTarget(false);
  GameObject& icon = style::At(scene, object.GetTransform(), "Coin", {0.0f, 0.5f}, {70.0f, 70.0f}, {18.0f, 0.0f});
  auto& iconImage = icon.AddComponent<Image>();
  iconImage.SetSprite(style::IconSprite(Icon::Coin));
  iconImage.SetRaycastTarget(false);
  auto& count =
      style::Label(style::At(scene, object.GetTransform(), "Count", {1.0f, 0.5f}, {160.0f, 80.0f}, {-14.0f, 0.0f}), "0",
                   type::Body, palette::Accent, engine::uikit::Alignment::MiddleRight);
  object.AddComponent<ItemCounter>().SetView(&count, &iconImage, "Coins");
}

}  // namespace ragduel::ui::templates
