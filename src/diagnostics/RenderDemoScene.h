#pragma once
// The "render-demo" scene: what the renderer shows until the fight exists — a tiled floor, two
// stylised fighters built from procedural meshes facing each other along x, a sun with shadows,
// and a battle-style UI (health and stamina bars, two on-screen sticks, a round label).
#include <string_view>

#include "engine/core/Math.h"

namespace ragduel::engine {
class GameObject;
class Scene;
class SceneManager;
}  // namespace ragduel::engine

namespace ragduel::diagnostics {

inline constexpr std::string_view RenderDemoSceneName = "render-demo";
inline constexpr std::string_view RedFighterName = "Fighter Red";
inline constexpr std::string_view BlueFighterName = "Fighter Blue";
// Chest height above a fighter's root, metres: where its silhouette is widest.
inline constexpr float FighterChestHeight = 1.3f;

void BuildRenderDemoScene(engine::Scene& scene);
// The demo's main camera (beside the fighters, looking along +Z) and its sun, for other scenes
// that show two fighters facing each other along x.
engine::GameObject& BuildCameraAndSun(engine::Scene& scene);
// Registers the builder under RenderDemoSceneName.
void RegisterRenderDemoScene(engine::SceneManager& scenes);

}  // namespace ragduel::diagnostics
