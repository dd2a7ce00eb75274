#pragma once
// A game UI without the game: an asset system with UI templates built in code, a container with
// the asset service, the providers and the UI manager, and containers made on demand (built
// inactive, injected, activated, as the game builds its persistent UI).
#include <memory>
#include <optional>
#include <typeindex>

#include "assets/AssetsFixture.h"
#include "engine/di/InactiveBuild.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/RectTransform.h"
#include "ui/UiConfig.h"
#include "ui/UiContainer.h"
#include "ui/UiManager.h"
#include "ui/UiManagerInstaller.h"

namespace ragduel::testing {

class UiFixture : public AssetsFixture {
 public:
  // A template whose root carries a rect and a T.
  template <class T>
  static engine::GameObject& BuildElement(engine::Scene& scene, engine::Transform* parent, const engine::json::Json&) {
    auto& object = scene.CreateGameObject("Element", parent);
    object.AddComponent<engine::uikit::RectTransform>();
    object.AddComponent<T>();
    return object;
  }

 protected:
  // Registers `builder` as the template of element class T at "ui/<name>".
  template <class T>
  void AddElement(const std::string& name, const std::string& builder) {
    AddTemplate(catalog, "ui/" + name, builder);
    config->SetContract(typeid(T), std::make_shared<ui::UiElementContract>(
                                       services::assets::ComponentReference<ui::UiElement>("ui/" + name)));
  }

  // Builds the asset system and the container from what was added; the contracts' instances are
  // made under "UI Assets".
  void BuildUi(const std::function<void(engine::di::ContainerBuilder&)>& extra = {}) {
    config->SetAssetsContainer(&assetsRoot.GetTransform());
    Build(std::move(catalog), [&](engine::di::ContainerBuilder& builder) {
      ui::UiManagerInstaller(config).Install(builder);
      if (extra) extra(builder);
    });
    uiManager = container->Resolve<ui::UiManager>();
  }

  ui::UiContainer& MakeContainer(std::int32_t layerOrder, const std::string& name = "Container") {
    engine::GameObject& object = engine::di::CreateInactive(*scene, name);
    auto& made = object.AddComponent<ui::UiContainer>(layerOrder);
    engine::di::InjectAndActivate({&object}, engine::di::InjectorOf(container.get()));
    return made;
  }

  // The persistent UI's layout for the screens: a canvas and the screens' layer filling it.
  ui::UiContainer& BuildScreensLayer() {
    engine::GameObject& canvas = engine::di::CreateInactive(*scene, "UI");
    canvas.AddComponent<engine::uikit::RectTransform>();
    canvas.AddComponent<engine::uikit::Canvas>();
    engine::GameObject& layer = scene->CreateGameObject("Screens", &canvas.GetTransform());
    auto& rect = layer.AddComponent<engine::uikit::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    auto& screens = layer.AddComponent<ui::UiContainer>(ui::UiManager::ScreensLayerOrder);
    engine::di::InjectAndActivate({&canvas}, engine::di::InjectorOf(container.get()));
    return screens;
  }

  // Shows and ticks until the show has completed.
  template <class T, class... A>
  std::shared_ptr<T> Show(A... args) {
    auto task = uiManager->ShowUiElement<T>(args...);
    EXPECT_TRUE(TickUntilDone(task));
    return task.IsDone() ? task.Result() : nullptr;
  }

  void TearDown() override {
    uiManager.reset();
    AssetsFixture::TearDown();
  }

  engine::assets::AssetCatalog catalog;
  std::shared_ptr<ui::UiConfig> config = std::make_shared<ui::UiConfig>();
  engine::GameObject& assetsRoot = Create("UI Assets");
  std::shared_ptr<ui::UiManager> uiManager;
};

}  // namespace ragduel::testing
