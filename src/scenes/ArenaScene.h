#pragma once
// The arenas. Every arena has the same ring: a floor (layer Floor) and four walls around it
// (layer Border, what the steps' border rays look for), two spawn points facing each other along
// x, a sun with shadows and the main camera looking along +Z at the two fighters from the side.
// The colliders are the same in every arena, in the same order, so a seeded fight goes the same
// way whichever place it is fought in; only what is drawn differs.
//
//   "Arena"                the plain ring of posts on a tiled floor (the render demo's look)
//   "<Location> Arena"     one per location (levels/Locations.h): its ground, what stands on the
//                          border line (ropes, a fence, a palisade, a stone wall, a balustrade;
//                          the side facing the camera stays low, like a stage's front), the
//                          place around the ring out to the fog, its sky, sun and colours
//
// A level's group loads its location's arena before the fight (its catalogue address is
// "scenes/arenas/<key>"); a duel built while an arena is loaded fights in it (FindLoadedArena),
// and one built alone lays out its own.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace ragduel::engine {
class GameObject;
class Scene;
class SceneManager;
class Transform;
}  // namespace ragduel::engine

namespace ragduel::levels {
struct Location;
}

namespace ragduel::scenes {

using engine::Quat;
using engine::Vec3;

inline constexpr std::string_view ArenaSceneName = "Arena";

// Half sizes of the walled area, metres: x from -ArenaHalfWidth to +ArenaHalfWidth, z likewise.
inline constexpr float ArenaHalfWidth = 4.5f;
inline constexpr float ArenaHalfDepth = 3.0f;
// The walls' thickness, metres: they stand just outside the area.
inline constexpr float ArenaWallThickness = 0.2f;
// Each spawn point stands this far from the centre along x, facing the other.
inline constexpr float SpawnDistance = 0.65f;

struct Arena {
  engine::Transform* playerSpawn = nullptr;    // at -x, facing +x
  engine::Transform* opponentSpawn = nullptr;  // at +x, facing -x
  engine::GameObject* camera = nullptr;        // the main camera's object (with the audio listener)
};

// On an arena's root object ("Arena"): its place and its spawn points, for a duel built in
// another scene.
class ArenaRing : public engine::Component {
 public:
  ArenaRing(std::string location, engine::Transform& playerSpawn, engine::Transform& opponentSpawn);
  // The location's name; "" for the plain arena.
  const std::string& Location() const { return _location; }
  // Empty spawns once they are destroyed.
  Arena Spawns() const { return {_playerSpawn.Get(), _opponentSpawn.Get()}; }

 private:
  std::string _location;
  engine::Ref<engine::Transform> _playerSpawn;
  engine::Ref<engine::Transform> _opponentSpawn;
};

// The plain arena.
Arena BuildArena(engine::Scene& scene);
// A location's arena.
Arena BuildArena(engine::Scene& scene, const levels::Location& location);
// The ring of an arena in a loaded scene of the current application, or none.
ArenaRing* FindLoadedArena();
// "Arena" and every location's arena scene.
void RegisterArenaScene(engine::SceneManager& scenes);
// The spawn points and camera of an arena loaded as a scene of its own (a level's group: the
// arena, then the fight); none when no loaded scene holds both spawns.
std::optional<Arena> FindArena(const engine::SceneManager& scenes);

}  // namespace ragduel::scenes
