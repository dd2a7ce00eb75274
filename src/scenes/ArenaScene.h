#pragma once
// The "Arena" scene: a tiled floor (layer Floor), four walls around it (layer Border, what the
// steps' border rays look for), two spawn points facing each other along x, a sun with shadows
// and the main camera looking along +Z at the two fighters from the side (the look of the
// render demo).
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace ragduel::engine {
class Scene;
class SceneManager;
class Transform;
}  // namespace ragduel::engine

namespace ragduel::scenes {

using engine::Quat;
using engine::Vec3;

inline constexpr std::string_view ArenaSceneName = "Arena";

// Half sizes of the walled area, metres: x from -ArenaHalfWidth to +ArenaHalfWidth, z likewise.
inline constexpr float ArenaHalfWidth = 4.5f;
inline constexpr float ArenaHalfDepth = 3.0f;
// Each spawn point stands this far from the centre along x, facing the other.
inline constexpr float SpawnDistance = 0.65f;

struct Arena {
  engine::Transform* playerSpawn = nullptr;    // at -x, facing +x
  engine::Transform* opponentSpawn = nullptr;  // at +x, facing -x
};

Arena BuildArena(engine::Scene& scene);
void RegisterArenaScene(engine::SceneManager& scenes);
// The spawn points of an arena loaded as a scene of its own (a level's group: the arena, then the
// fight); none when no loaded scene holds both.
std::optional<Arena> FindArena(const engine::SceneManager& scenes);

}  // namespace ragduel::scenes
