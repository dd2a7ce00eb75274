#pragma once
// The persistent UI: one canvas that lives for the whole run (its objects survive every scene
// load), holding the UI containers and the parent new UI instances are made under.
//   "UI" (Canvas, sort order 100)
//     "UI Assets"  UiAssetsRoot: the asset container of every UiConfig contract that has none
//     "Screens"    UiContainer, layer order 1 (ordinary screens)
//     "Loading"    UiContainer, layer order 10, with its own canvas on top of everything
// Built inactive, injected, then activated, so the containers register with the UI manager as
// they are enabled.
#include <memory>

#include "engine/core/Component.h"
#include "engine/di/InactiveBuild.h"
#include "engine/di/Injectable.h"

namespace ragduel::ui {

class UiConfig;

inline constexpr int ScreensCanvasSortOrder = 100;
inline constexpr int LoadingCanvasSortOrder = 1000;

// Puts new UI instances under its own object.
class UiAssetsRoot final : public engine::Component, public engine::di::Injectable<UiAssetsRoot> {
 public:
  void Construct(std::shared_ptr<UiConfig> uiConfig);
};

// Builds the persistent UI in `scene` and marks it to survive scene loads; returns its root.
engine::GameObject& BuildPersistentUi(engine::Scene& scene, const engine::di::Injector& inject);

}  // namespace ragduel::ui

// Its injection is compiled once, in PersistentUi.cpp, where the UI config is a complete type.
extern template class ragduel::engine::di::Injectable<ragduel::ui::UiAssetsRoot>;
