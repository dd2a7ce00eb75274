/*
 * Implements the loading screen's progress display and builds its object tree in code. The builder
 * creates the root, title, bar and fill, then hands the fill image to the screen component, whose
 * SetProgress and Progress write and read that image. The builder is registered as a template
 * during static initialization.
 */
#include "loading/LoadingScreen.h"

#include "engine/assets/TemplateBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/uikit/UiKit.h"
#include "ui/ScreenAnimations.h"

namespace ragduel::loading {

void LoadingScreen::SetLoadingProgressImage(engine::uikit::Image* image) {
  _loadingProgressImage = engine::Ref<engine::uikit::Image>(image);
}

void LoadingScreen::SetProgress(float value) {
  // The image's fill amount is the only store for the progress; without an image the value is
  // dropped and Progress returns 0.
  if (engine::uikit::Image* image = _loadingProgressImage.Get()) image->SetFillAmount(value);
}

float LoadingScreen::Progress() const {
  const engine::uikit::Image* image = _loadingProgressImage.Get();
  return image ? image->FillAmount() : 0.0f;
}

namespace {

using namespace engine;
using namespace engine::uikit;

RectTransform& Rect(GameObject& object, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Vec2 position = Vec2(0.0f)) {
  auto& rect = object.AddComponent<RectTransform>();
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

// The template "LoadingScreen": a dark full-screen page (it takes every touch while it is up) with
// a title and a rounded progress bar filled from the left.
GameObject& BuildLoadingScreen(Scene& scene, Transform* parent, const json::Json& /*data*/) {
  GameObject& root = scene.CreateGameObject("LoadingScreen", parent);
  Rect(root, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f});
  root.AddComponent<Image>().SetColor({0.06f, 0.07f, 0.09f, 1.0f});
  auto& screen = root.AddComponent<LoadingScreen>();

  GameObject& title = scene.CreateGameObject("Title", &root.GetTransform());
  Rect(title, {0.5f, 0.5f}, {0.5f, 0.5f}, {900.0f, 90.0f}, {0.0f, 120.0f});
  auto& text = title.AddComponent<Text>();
  text.SetText("Loading");
  text.SetFontSize(64);
  text.SetColor({0.92f, 0.92f, 0.95f, 1.0f});
  // The title takes no touches itself, which leaves them to the full-screen image on the root.
  text.SetRaycastTarget(false);

  GameObject& bar = scene.CreateGameObject("ProgressBar", &root.GetTransform());
  Rect(bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {900.0f, 40.0f}, {0.0f, 220.0f});
  auto& back = bar.AddComponent<Image>();
  MakeRounded(back, 20);
  back.SetColor({0.18f, 0.2f, 0.25f, 1.0f});

  GameObject& fill = scene.CreateGameObject("Fill", &bar.GetTransform());
  // The anchors span the whole bar and the size is relative to it, so -16 gives the 900 by 40 bar
  // a fill of 884 by 24.
  Rect(fill, {0.0f, 0.0f}, {1.0f, 1.0f}, {-16.0f, -16.0f});
  auto& image = fill.AddComponent<Image>();
  image.SetColor({0.96f, 0.71f, 0.22f, 1.0f});
  // With a horizontal fill from the left, an amount of 0.25 shows the left quarter. It starts at
  // 0, so the bar is empty until the first SetProgress.
  image.SetType(ImageType::Filled);
  image.SetFillMethod(FillMethod::Horizontal);
  image.SetFillOrigin(FillOrigin::Left);
  image.SetFillAmount(0.0f);
  image.SetRaycastTarget(false);
  screen.SetLoadingProgressImage(&image);
  ui::AddScreenAnimations(screen);
  return root;
}

// The builder has internal linkage, so this registration is what makes it reachable from outside.
[[maybe_unused]] const bool TemplateRegistered =
    engine::assets::TemplateBuilders::Register("LoadingScreen", &BuildLoadingScreen);

}  // namespace

}  // namespace ragduel::loading
