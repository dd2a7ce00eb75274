/*
 * Builds the arena scenes and finds their parts again once they are loaded. RegisterArenaScene
 * gives the scene manager one builder per arena; a builder makes the camera and sun, then a root
 * object with the colliders and the drawn ground and border, and last the two spawn points. For a
 * location, one ArenaKit passes through ground, ring and backdrop, so its generator's state runs
 * on from one to the next and their order affects the look. Later lookups take one of two ways:
 * FindLoadedArena goes by the ArenaRing component on the root, FindArena by the spawn objects'
 * names.
 */
#include "scenes/ArenaScene.h"

#include <cstdio>
#include <memory>
#include <string>

#include "diagnostics/RenderDemoScene.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Renderer.h"
#include "engine/sound/AudioListener.h"
#include "levels/Locations.h"
#include "scenes/ArenaKit.h"
#include "scenes/GameLayers.h"

namespace ragduel::scenes {

namespace {

using namespace engine;

// PlaceSpawns creates objects under these names and FindArena recognises them by the same names.
constexpr std::string_view PlayerSpawnName = "Spawn Player";
constexpr std::string_view OpponentSpawnName = "Spawn Opponent";
using render::Color;

// Makes an object visible by adding both the mesh and the renderer. The mesh name has to resolve,
// because the result is used right after the assert with no fallback.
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

// The floor's collider, then the four walls', in this order in every arena (the physics world
// keeps its bodies in creation order, and a seeded fight depends on it). `afterFloor` draws the
// floor between the two.
template <class AfterFloor>
void BuildColliders(Scene& scene, Transform& arena, AfterFloor afterFloor) {
  // Centred half a metre down with a half height of 0.5, so the top face lies at y = 0. It reaches
  // 0.5 m past the area, which carries it under the 0.2 m walls.
  Block(scene, "Floor", arena, {0.0f, -0.5f, 0.0f}, {ArenaHalfWidth + 0.5f, 0.5f, ArenaHalfDepth + 0.5f},
        GameLayers::Floor);
  // What is drawn here gets a mesh and a renderer but no collider, so the physics order stays
  // floor, then walls.
  afterFloor();
  // The walls stand just outside the area, 2 m tall.
  const float height = 1.0f;
  // Centres are pushed out by half the thickness so that the inner faces lie on the area's edge:
  // the east wall is centred at x = 4.6 and spans 4.5 to 4.7.
  const float half = ArenaWallThickness * 0.5f;
  Block(scene, "Border East", arena, {ArenaHalfWidth + half, height, 0.0f}, {half, height, ArenaHalfDepth},
        GameLayers::Border);
  Block(scene, "Border West", arena, {-ArenaHalfWidth - half, height, 0.0f}, {half, height, ArenaHalfDepth},
        GameLayers::Border);
  Block(scene, "Border North", arena, {0.0f, height, ArenaHalfDepth + half}, {ArenaHalfWidth, height, half},
        GameLayers::Border);
  Block(scene, "Border South", arena, {0.0f, height, -ArenaHalfDepth - half}, {ArenaHalfWidth, height, half},
        GameLayers::Border);
}

void BuildPlainRing(Scene& scene, Transform& arena) {
  BuildColliders(scene, arena, [&] {
    GameObject& tiles = scene.CreateGameObject("Floor Tiles", &arena);
    Show(tiles, "proc:plane(40,2)",
         std::make_shared<render::Material>(
             "Floor", Color::White(),
             render::ProceduralTextures::FloorTile({0.2f, 0.17f, 0.135f, 1}, {0.15f, 0.125f, 0.1f, 1},
                                                   {0.06f, 0.05f, 0.04f, 1})));
  });
  // Posts mark the far half of the ring (none between the fighters and the camera).
  auto post = std::make_shared<render::Material>("Post", Color{0.12f, 0.07f, 0.04f, 1});
  auto cap = std::make_shared<render::Material>("Post Cap", Color{0.3f, 0.2f, 0.08f, 1});
  // Nine posts in steps of 22.5 degrees from 0 to 180, on an ellipse with half axes 4.5 and 3:
  // post 0 stands at x = 4.5, post 4 at z = 3, post 8 at x = -4.5. The sine is not negative over
  // that half turn, so they keep to the side away from the camera. They are only drawn; the walls
  // that stop a fighter are still the straight ones.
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

// Indoors and in towns the ground is laid in tiles; elsewhere it is earth, grass, sand or salt.
bool TiledGround(levels::BackdropKind kind) {
  using levels::BackdropKind;
  return kind == BackdropKind::Market || kind == BackdropKind::Monastery || kind == BackdropKind::Fortress ||
         kind == BackdropKind::ThroneHall;
}

void BuildGround(ArenaKit& kit, const levels::Location& location) {
  const levels::LocationLook& look = kit.look;
  // The seed for the patches comes from the length of the location's key, so it is the same on
  // every build and leaves the kit's generator untouched. A key of 6 characters gives 47514, and
  // keys of equal length share a seed.
  std::shared_ptr<render::Texture> texture =
      TiledGround(location.backdrop)
          ? render::ProceduralTextures::FloorTile(look.groundLight, look.groundDark, look.groundLine)
          : render::ProceduralTextures::Patches(look.groundLight, look.groundDark, look.groundLine,
                                                static_cast<unsigned>(location.key.size() * 7919u));
  auto ground = std::make_shared<render::Material>("Ground", Color::White(), texture);
  // Patches are laid at three times the location's tile size. Prop's default keeps the ground from
  // casting shadows; a plane this large would stretch the shadow map, which is fitted around its
  // casters.
  kit.Prop("Ground", MeshName("plane", {160.0f, look.tileMetres * (TiledGround(location.backdrop) ? 1.0f : 3.0f)}),
           ground, {0.0f, 0.0f, 0.0f});
}

// The spawns are created without a parent because FindArena looks only at a scene's root objects.
// They stand 1.3 m apart, turned 90 degrees either way to face each other. The returned Arena has
// no camera yet; the caller fills it in.
Arena PlaceSpawns(Scene& scene, GameObject& root, const std::string& location) {
  GameObject& player = scene.CreateGameObject(std::string(PlayerSpawnName));
  player.GetTransform().SetPositionAndRotation({-SpawnDistance, 0.0f, 0.0f}, EulerDegrees(0, 90, 0));
  GameObject& opponent = scene.CreateGameObject(std::string(OpponentSpawnName));
  opponent.GetTransform().SetPositionAndRotation({SpawnDistance, 0.0f, 0.0f}, EulerDegrees(0, -90, 0));
  root.AddComponent<ArenaRing>(location, player.GetTransform(), opponent.GetTransform());
  return {&player.GetTransform(), &opponent.GetTransform()};
}

}  // namespace

std::string MeshName(const char* shape, std::initializer_list<float> arguments) {
  std::string name = std::string(render::ProceduralMeshes::Prefix) + shape + "(";
  bool first = true;
  for (float argument : arguments) {
    char text[32];
    // Three significant digits: a log height of 1.6372 becomes "1.64", while the caller still
    // places the prop by the unrounded value.
    std::snprintf(text, sizeof text, "%.3g", static_cast<double>(argument));
    name += (first ? "" : ",") + std::string(text);
    first = false;
  }
  return name + ")";
}

GameObject& LightAndSky(Scene& scene, const levels::LocationLook& look) {
  GameObject& cameraObject = diagnostics::BuildCameraAndSun(scene);
  cameraObject.AddComponent<sound::AudioListener>();
  if (auto* camera = cameraObject.GetComponent<render::Camera>()) {
    camera->SetBackgroundColor(look.skyHorizon);
    camera->SetSkyColor(look.skyTop);
  }
  // The sun is looked up in the scene because BuildCameraAndSun returns only the camera's object.
  // If no light is found, the look's sun settings are skipped.
  if (auto* sun = scene.FindObjectOfType<render::Light>()) {
    sun->GetTransform().SetRotation(EulerDegrees(look.sunAngles.x, look.sunAngles.y, 0.0f));
    sun->SetColor(look.sunColor);
    sun->SetIntensity(look.sunIntensity);
    sun->SetAmbient(look.ambientSky, look.ambientGround);
    sun->SetShadowStrength(look.shadowStrength);
  }
  return cameraObject;
}

// Makes a new material on each call, so builders call it once per colour and share the pointer
// among their props.
std::shared_ptr<render::Material> ArenaKit::Paint(const std::string& name, Color color) const {
  return std::make_shared<render::Material>(name, color);
}

GameObject& ArenaKit::Prop(const std::string& name, const std::string& mesh,
                           const std::shared_ptr<render::Material>& material, Vec3 position, Vec3 euler, Vec3 scale,
                           bool castsShadows) const {
  GameObject& object = scene.CreateGameObject(name, &root);
  object.GetTransform().SetLocalPosition(position);
  object.GetTransform().SetLocalRotation(EulerDegrees(euler.x, euler.y, euler.z));
  object.GetTransform().SetLocalScale(scale);
  Show(object, mesh, material);
  // Show has just added the renderer, so the pointer is used without a check.
  object.GetComponent<render::Renderer>()->SetCastsShadows(castsShadows);
  return object;
}

// A xorshift generator: the state must not be zero, or it would stay zero. The remainder gives
// 100000 even steps, so 25000 between -4 and 4 yields -2. Each call moves the shared state on, so
// an added or removed draw changes everything placed after it.
float ArenaKit::Random(float low, float high) {
  randomState ^= randomState << 13;
  randomState ^= randomState >> 17;
  randomState ^= randomState << 5;
  return low + (high - low) * static_cast<float>(randomState % 100000u) / 100000.0f;
}

ArenaRing::ArenaRing(std::string location, Transform& playerSpawn, Transform& opponentSpawn)
    : _location(std::move(location)), _playerSpawn(&playerSpawn), _opponentSpawn(&opponentSpawn) {}

Arena BuildArena(Scene& scene) {
  // The ears are at the camera: a fighter on the left of the picture is heard on the left.
  GameObject& camera = diagnostics::BuildCameraAndSun(scene);
  camera.AddComponent<sound::AudioListener>();
  GameObject& root = scene.CreateGameObject("Arena");
  BuildPlainRing(scene, root.GetTransform());
  Arena arena = PlaceSpawns(scene, root, "");
  arena.camera = &camera;
  return arena;
}

Arena BuildArena(Scene& scene, const levels::Location& location) {
  GameObject& camera = LightAndSky(scene, location.look);
  GameObject& root = scene.CreateGameObject("Arena");
  ArenaKit kit{scene, root.GetTransform(), location.look};
  // The ground is drawn from inside BuildColliders, between the floor and the walls.
  BuildColliders(scene, root.GetTransform(), [&] { BuildGround(kit, location); });
  BuildRing(kit, location.ring);
  BuildBackdrop(kit, location.backdrop);
  Arena arena = PlaceSpawns(scene, root, location.name);
  arena.camera = &camera;
  return arena;
}

// Returns the first live ring in the order of the loaded scenes, or null when there is no
// application. Only root objects are searched, so the component has to stay on the arena's root.
ArenaRing* FindLoadedArena() {
  Application* application = Application::TryCurrent();
  if (!application) return nullptr;
  for (const Scene* scene : application->Scenes().LoadedScenes())
    for (GameObject* root : scene->RootObjects())
      if (auto* ring = root->GetComponent<ArenaRing>(); ring && !ring->IsDestroyed()) return ring;
  return nullptr;
}

std::optional<Arena> FindArena(const SceneManager& scenes) {
  for (const Scene* scene : scenes.LoadedScenes()) {
    // Started afresh for each scene, so spawns from two scenes are never paired.
    Arena arena;
    for (GameObject* root : scene->RootObjects()) {
      if (root->IsDestroyed()) continue;
      if (root->Name() == PlayerSpawnName) arena.playerSpawn = &root->GetTransform();
      if (root->Name() == OpponentSpawnName) arena.opponentSpawn = &root->GetTransform();
      if (!arena.camera && root->GetComponent<render::Camera>()) arena.camera = root;
    }
    // The camera is optional here: a scene with both spawns is accepted even if `camera` is still
    // null, so callers have to check it.
    if (arena.playerSpawn && arena.opponentSpawn) return arena;
  }
  return std::nullopt;
}

void RegisterArenaScene(SceneManager& scenes) {
  scenes.Register(std::string(ArenaSceneName), [](Scene& scene) { BuildArena(scene); });
  // The builder keeps a reference to the location and runs later, when the scene is built, so the
  // list returned by Locations() has to outlive the registrations.
  for (const levels::Location& location : levels::Locations())
    scenes.Register(location.ArenaSceneName(), [&location](Scene& scene) { BuildArena(scene, location); });
}

}  // namespace ragduel::scenes
