#include "scenes/ArenaScene.h"

#include <memory>
#include <string>

#include "diagnostics/RenderDemoScene.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Renderer.h"
#include "engine/sound/AudioListener.h"
#include "scenes/GameLayers.h"

namespace ragduel::scenes {

namespace {

using namespace engine;

constexpr std::string_view PlayerSpawnName = "Spawn Player";
constexpr std::string_view OpponentSpawnName = "Spawn Opponent";
using render::Color;

void Show(GameObject& object, const std::string& mesh, const std::shared_ptr<render::Material>& material) {
  auto found = render::ProceduralMeshes::Find(mesh);
  RAGDUEL_ASSERT(found.Ok(), "the arena's mesh names are fixed and valid");
  object.AddComponent<render::MeshFilter>().SetSharedMesh(found.Value());
  object.AddComponent<render::Renderer>().SetSharedMaterial(material);
}

// A static box collider whose object sits at `center`.
GameObject& Block(Scene& scene, const std::string& name, Transform& parent, Vec3 center, Vec3 halfExtents, int layer) {
  GameObject& object = scene.CreateGameObject(name, &parent);
  object.SetLayer(layer);
  object.GetTransform().SetLocalPosition(center);
  object.AddComponent<physics::Collider>(
      physics::ColliderDef{.type = physics::ShapeType::Box, .halfExtents = halfExtents});
  return object;
}

void BuildFloorAndWalls(Scene& scene) {
  GameObject& root = scene.CreateGameObject("Arena");
  Transform& arena = root.GetTransform();
  Block(scene, "Floor", arena, {0.0f, -0.5f, 0.0f}, {ArenaHalfWidth + 0.5f, 0.5f, ArenaHalfDepth + 0.5f},
        GameLayers::Floor);
  GameObject& tiles = scene.CreateGameObject("Floor Tiles", &arena);
  Show(tiles, "proc:plane(40,2)",
       std::make_shared<render::Material>(
           "Floor", Color::White(),
           render::ProceduralTextures::FloorTile({0.2f, 0.17f, 0.135f, 1}, {0.15f, 0.125f, 0.1f, 1},
                                                 {0.06f, 0.05f, 0.04f, 1})));
  // Walls stand just outside the area, 2 m tall and 0.2 m thick; invisible, like a ring's ropes
  // would be in the way of the camera.
  const float height = 1.0f;
  Block(scene, "Border East", arena, {ArenaHalfWidth + 0.1f, height, 0.0f}, {0.1f, height, ArenaHalfDepth},
        GameLayers::Border);
  Block(scene, "Border West", arena, {-ArenaHalfWidth - 0.1f, height, 0.0f}, {0.1f, height, ArenaHalfDepth},
        GameLayers::Border);
  Block(scene, "Border North", arena, {0.0f, height, ArenaHalfDepth + 0.1f}, {ArenaHalfWidth, height, 0.1f},
        GameLayers::Border);
  Block(scene, "Border South", arena, {0.0f, height, -ArenaHalfDepth - 0.1f}, {ArenaHalfWidth, height, 0.1f},
        GameLayers::Border);
  // Posts mark the far half of the ring (none between the fighters and the camera).
  auto post = std::make_shared<render::Material>("Post", Color{0.12f, 0.07f, 0.04f, 1});
  auto cap = std::make_shared<render::Material>("Post Cap", Color{0.3f, 0.2f, 0.08f, 1});
  for (int i = 0; i <= 8; ++i) {
    const float angle = glm::radians(22.5f * static_cast<float>(i));
    const Vec3 base{std::cos(angle) * ArenaHalfWidth, 0.0f, std::sin(angle) * ArenaHalfDepth};
    GameObject& pole = scene.CreateGameObject("Post " + std::to_string(i), &arena);
    pole.GetTransform().SetLocalPosition(base + Vec3(0.0f, 0.5f, 0.0f));
    Show(pole, "proc:cylinder(0.09,1.0)", post);
    GameObject& top = scene.CreateGameObject("Post Cap " + std::to_string(i), &arena);
    top.GetTransform().SetLocalPosition(base + Vec3(0.0f, 1.02f, 0.0f));
    Show(top, "proc:sphere(0.11)", cap);
  }
}

}  // namespace

Arena BuildArena(Scene& scene) {
  // The ears are at the camera: a fighter on the left of the picture is heard on the left.
  diagnostics::BuildCameraAndSun(scene).AddComponent<sound::AudioListener>();
  BuildFloorAndWalls(scene);
  Arena arena;
  GameObject& player = scene.CreateGameObject(std::string(PlayerSpawnName));
  player.GetTransform().SetPositionAndRotation({-SpawnDistance, 0.0f, 0.0f}, EulerDegrees(0, 90, 0));
  GameObject& opponent = scene.CreateGameObject(std::string(OpponentSpawnName));
  opponent.GetTransform().SetPositionAndRotation({SpawnDistance, 0.0f, 0.0f}, EulerDegrees(0, -90, 0));
  arena.playerSpawn = &player.GetTransform();
  arena.opponentSpawn = &opponent.GetTransform();
  return arena;
}

std::optional<Arena> FindArena(const SceneManager& scenes) {
  for (const Scene* scene : scenes.LoadedScenes()) {
    Arena arena;
    for (GameObject* root : scene->RootObjects()) {
      if (root->IsDestroyed()) continue;
      if (root->Name() == PlayerSpawnName) arena.playerSpawn = &root->GetTransform();
      if (root->Name() == OpponentSpawnName) arena.opponentSpawn = &root->GetTransform();
    }
    if (arena.playerSpawn && arena.opponentSpawn) return arena;
  }
  return std::nullopt;
}

void RegisterArenaScene(SceneManager& scenes) {
  scenes.Register(std::string(ArenaSceneName), [](Scene& scene) { BuildArena(scene); });
}

}  // namespace ragduel::scenes
