#pragma once
// A headless UI: an application with one scene and a current Screen (1920×1080 unless resized).
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/uikit/UiKit.h"
#include "support/Fixtures.h"

namespace ragduel::engine::uikit {

inline void ExpectRect(const render::Rect& actual, const render::Rect& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.width, expected.width, tolerance);
  EXPECT_NEAR(actual.height, expected.height, tolerance);
}

class UiFixture : public testing::AppFixture {
 protected:
  Canvas& MakeCanvas(int sortOrder = 0) {
    GameObject& object = Create("canvas");
    object.AddComponent<RectTransform>();
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetSortOrder(sortOrder);
    return canvas;
  }

  // A rect with point anchors and pivot at the parent's upper-left corner: `rect` is its place in
  // the parent in canvas units.
  RectTransform& MakeRect(Component& parent, render::Rect rect, std::string name = "rect") {
    GameObject& object = Create(std::move(name), &parent.GetTransform());
    auto& transform = object.AddComponent<RectTransform>();
    transform.SetAnchors({0, 0}, {0, 0});
    transform.SetPivot({0, 0});
    transform.SetAnchoredPosition(rect.Min());
    transform.SetSizeDelta(rect.Size());
    return transform;
  }

  Image& MakeImage(Component& parent, render::Rect rect, std::string name = "image") {
    return MakeRect(parent, rect, std::move(name)).GetGameObject().AddComponent<Image>();
  }

  render::Screen screen;
  EventSystem events{app->Scenes()};
};

}  // namespace ragduel::engine::uikit
