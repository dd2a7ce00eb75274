/*
 * Assembles a still battle scene in code from primitive meshes, flat colours, one looping particle
 * effect and a mock HUD. BuildRenderDemoScene runs the stage, fighter, spark and HUD builders in
 * turn on the same scene. Meshes go through Part, which hangs an object under a parent in local
 * coordinates, so one fighter recipe serves both sides and only the root's position and yaw
 * differ. The HUD shows fixed numbers and is not linked to the fighters. BuildCameraAndSun does
 * not depend on the rest, so other scenes can call it alone.
 */
#include "diagnostics/RenderDemoScene.h"

#include <algorithm>
#include <memory>
#include <string>

#include "diagnostics/HudLook.h"
#include "engine/core/Core.h"
#include "engine/particles/Particles.h"
#include "engine/render/Light.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Render.h"
#include "engine/uikit/UiKit.h"

namespace ragduel::diagnostics {

namespace {

using namespace engine;
using render::Color;
using render::Material;

// Each call makes a new material, even for a name used before; parts share one only when the same
// pointer is handed to them.
std::shared_ptr<Material> Paint(const char* name, Color color) { return std::make_shared<Material>(name, color); }

// One mesh part of a fighter or prop: an object under `parent` showing `mesh` ("proc:…").
GameObject& Part(Scene& scene, Transform& parent, const std::string& name, std::string_view mesh,
                 const std::shared_ptr<Material>& material, Vec3 position, Vec3 eulerDegrees = Vec3(0.0f)) {
  GameObject& object = scene.CreateGameObject(name, &parent);
  object.GetTransform().SetLocalPosition(position);
  object.GetTransform().SetLocalRotation(EulerDegrees(eulerDegrees.x, eulerDegrees.y, eulerDegrees.z));
  // The mesh is looked up by its text, shape and sizes together. A text that Find rejects counts
  // as a programming error, so there is no fallback mesh.
  auto found = render::ProceduralMeshes::Find(mesh);
  RAGDUEL_ASSERT(found.Ok(), "the demo's mesh names are fixed and valid");
  object.AddComponent<render::MeshFilter>().SetSharedMesh(found.Value());
  object.AddComponent<render::Renderer>().SetSharedMaterial(material);
  return object;
}

// The materials of one fighter. `hair` is read only when `helmet` is false, so a helmeted outfit
// may leave it null; the other four are used either way.
struct Outfit {
  std::shared_ptr<Material> cloth, trim, armour, skin, hair;
  bool helmet;
};

// A fighter in its own space: feet on y = 0, facing +Z, a sword in the right hand and a guard
// stance (sword arm raised forward, the other arm across the body).
void BuildFighter(Scene& scene, Transform& root, const Outfit& outfit, const std::shared_ptr<Material>& steel) {
  Part(scene, root, "Pelvis", "proc:roundedbox(0.34,0.2,0.22,0.07)", outfit.trim, {0, 0.98f, 0});
  Part(scene, root, "Torso", "proc:roundedbox(0.4,0.46,0.25,0.1)", outfit.cloth, {0, 1.3f, 0}, {4, 0, 0});
  Part(scene, root, "Chest Plate", "proc:roundedbox(0.44,0.26,0.29,0.09)", outfit.armour, {0, 1.4f, 0.01f}, {4, 0, 0});
  Part(scene, root, "Belt", "proc:roundedbox(0.38,0.07,0.27,0.03)", outfit.armour, {0, 1.08f, 0});
  Part(scene, root, "Neck", "proc:capsule(0.055,0.16)", outfit.skin, {0, 1.6f, 0});
  Part(scene, root, "Head", "proc:sphere(0.125)", outfit.skin, {0, 1.75f, 0.01f});
  if (outfit.helmet) {
    Part(scene, root, "Helmet", "proc:dome(0.142,0.56)", outfit.armour, {0, 1.765f, 0.0f}, {-8, 0, 0});
    Part(scene, root, "Crest", "proc:roundedbox(0.028,0.05,0.2,0.012)", outfit.trim, {0, 1.9f, -0.01f});
  } else {
    Part(scene, root, "Hair", "proc:dome(0.135,0.5)", outfit.hair, {0, 1.775f, -0.012f}, {-14, 0, 0});
    Part(scene, root, "Tail", "proc:capsule(0.04,0.2)", outfit.hair, {0, 1.7f, -0.13f}, {30, 0, 0});
  }
  // Left is -1 and right is +1, so multiplying x by `side` mirrors a part: the shoulder guards
  // land at x = -0.25 and x = 0.25. The arms are posed separately, because the guard stance is not
  // symmetrical.
  for (float side : {-1.0f, 1.0f}) {
    const std::string s = side < 0 ? " L" : " R";
    const bool swordArm = side > 0;
    Part(scene, root, "Shoulder Guard" + s, "proc:dome(0.1,0.5)", outfit.armour, {0.25f * side, 1.5f, 0},
         {0, 0, -20 * side});
    // Upper arm hangs from the shoulder; the sword arm reaches forward, the other one across.
    const Vec3 upper = swordArm ? Vec3(40, 0, 18) : Vec3(-35, 0, -12);
    Part(scene, root, "Upper Arm" + s, "proc:capsule(0.055,0.32)", outfit.cloth,
         {0.27f * side, 1.36f, swordArm ? 0.06f : 0.05f}, upper);
    Part(scene, root, "Forearm" + s, "proc:capsule(0.05,0.3)", outfit.skin,
         swordArm ? Vec3(0.33f, 1.2f, 0.22f) : Vec3(-0.2f, 1.2f, 0.2f), swordArm ? Vec3(75, 0, 10) : Vec3(-70, 0, 50));
    // Uses the forearm's angles for the same side, so the bracer stays in line with the arm;
    // change both together.
    Part(scene, root, "Bracer" + s, "proc:cylinder(0.058,0.12)", outfit.armour,
         swordArm ? Vec3(0.335f, 1.19f, 0.26f) : Vec3(-0.17f, 1.2f, 0.24f),
         swordArm ? Vec3(75, 0, 10) : Vec3(-70, 0, 50));
    Part(scene, root, "Hand" + s, "proc:sphere(0.05)", outfit.skin,
         swordArm ? Vec3(0.35f, 1.16f, 0.38f) : Vec3(-0.08f, 1.15f, 0.31f));
    // Here `side` also staggers the legs along z. The right leg stands forward and the left one
    // back: the boots end up at z = 0.10 and z = -0.02.
    Part(scene, root, "Thigh" + s, "proc:capsule(0.08,0.46)", outfit.cloth, {0.11f * side, 0.72f, side * 0.04f},
         {side * -10, 0, 4 * side});
    Part(scene, root, "Knee Guard" + s, "proc:sphere(0.07)", outfit.armour,
         {0.125f * side, 0.5f, side * 0.08f + 0.03f});
    Part(scene, root, "Shin" + s, "proc:capsule(0.068,0.44)", outfit.trim, {0.13f * side, 0.28f, side * 0.06f},
         {side * 6, 0, 0});
    Part(scene, root, "Boot" + s, "proc:roundedbox(0.13,0.1,0.26,0.04)", outfit.armour,
         {0.135f * side, 0.05f, side * 0.06f + 0.04f});
  }
  // The sword: grip in the right hand, the blade up and forward.
  GameObject& sword = scene.CreateGameObject("Sword", &root);
  // The same point as the right hand. The sword hangs under the fighter's root, not under the
  // hand, so moving one means moving the other.
  sword.GetTransform().SetLocalPosition({0.35f, 1.16f, 0.38f});
  sword.GetTransform().SetLocalRotation(EulerDegrees(35, 0, -10));
  Transform& s = sword.GetTransform();
  Part(scene, s, "Grip", "proc:cylinder(0.02,0.16)", outfit.trim, {0, 0, 0});
  Part(scene, s, "Pommel", "proc:sphere(0.03)", steel, {0, -0.09f, 0});
  Part(scene, s, "Guard", "proc:roundedbox(0.2,0.03,0.04,0.012)", steel, {0, 0.09f, 0});
  // The sword's parts are stacked along its own y axis: the blade, 0.72 long and centred at 0.46,
  // runs from 0.10 to 0.82, where the 0.08 tall tip centred at 0.86 begins.
  Part(scene, s, "Blade", "proc:box(0.014,0.72,0.055)", steel, {0, 0.46f, 0});
  Part(scene, s, "Tip", "proc:cone(0.035,0.08)", steel, {0, 0.86f, 0});
}

void BuildFighters(Scene& scene) {
  // Created once, outside the table, so both swords share one material.
  auto steel = Paint("Steel", {0.5f, 0.52f, 0.56f, 1});
  struct Side {
    std::string_view name;
    float x, yaw;
    Outfit outfit;
  };
  // BuildFighter faces +Z, so a yaw of 90 turns red towards +X and -90 turns blue towards -X. With
  // roots at x = -1.05 and 1.05 they look at each other across 2.1 units. Red wears the helmet and
  // therefore has no hair material.
  const Side sides[] = {
      {RedFighterName,
       -1.05f,
       90.0f,
       {Paint("Red Cloth", {0.36f, 0.025f, 0.018f, 1}), Paint("Red Trim", {0.09f, 0.025f, 0.015f, 1}),
        Paint("Bronze", {0.42f, 0.24f, 0.08f, 1}), Paint("Skin Light", {0.56f, 0.32f, 0.21f, 1}), nullptr, true}},
      {BlueFighterName,
       1.05f,
       -90.0f,
       {Paint("Blue Cloth", {0.025f, 0.07f, 0.32f, 1}), Paint("Blue Trim", {0.015f, 0.02f, 0.07f, 1}),
        Paint("Iron", {0.2f, 0.21f, 0.24f, 1}), Paint("Skin Dark", {0.25f, 0.13f, 0.07f, 1}),
        Paint("Hair", {0.025f, 0.014f, 0.008f, 1}), false}},
  };
  for (const Side& side : sides) {
    GameObject& root = scene.CreateGameObject(std::string(side.name));
    // The fighters are rotated, not mirrored, so both stay right-handed. Red's sword hand at local
    // (0.35, 1.16, 0.38) comes to world (-0.67, 1.16, -0.35), on the camera's side, and blue's to
    // (0.67, 1.16, 0.35), on the far side.
    root.GetTransform().SetPositionAndRotation({side.x, 0, 0}, EulerDegrees(0, side.yaw, 0));
    BuildFighter(scene, root.GetTransform(), side.outfit, steel);
  }
}

void BuildStage(Scene& scene) {
  BuildCameraAndSun(scene);
  auto floorMaterial =
      std::make_shared<Material>("Floor", Color::White(),
                                 render::ProceduralTextures::FloorTile(
                                     {0.2f, 0.17f, 0.135f, 1}, {0.15f, 0.125f, 0.1f, 1}, {0.06f, 0.05f, 0.04f, 1}));
  GameObject& floorRoot = scene.CreateGameObject("Floor");
  Part(scene, floorRoot.GetTransform(), "Floor Tiles", "proc:plane(40,2)", floorMaterial, {0, 0, 0});
  // A half ring of posts behind the fighters marks the arena (none between them and the camera).
  auto post = Paint("Post", {0.12f, 0.07f, 0.04f, 1});
  auto cap = Paint("Post Cap", {0.3f, 0.2f, 0.08f, 1});
  // Both ends are included: nine posts, 22.5 degrees apart, from 0 to 180. The sine is not
  // negative over that range, so z goes from 0.4 at the ends to 3.6 for post 4, while the fighters
  // stand at z = 0 and the camera at z = -4.4.
  for (int i = 0; i <= 8; ++i) {
    const float angle = glm::radians(22.5f * static_cast<float>(i));
    const Vec3 base{std::cos(angle) * 4.6f, 0.0f, std::sin(angle) * 3.2f + 0.4f};
    // The post is 1.0 tall and placed by its middle, hence the 0.5 lift that stands it on the
    // floor.
    Part(scene, floorRoot.GetTransform(), "Post " + std::to_string(i), "proc:cylinder(0.09,1.0)", post,
         base + Vec3(0, 0.5f, 0));
    Part(scene, floorRoot.GetTransform(), "Post Cap " + std::to_string(i), "proc:sphere(0.11)", cap,
         base + Vec3(0, 1.02f, 0));
  }
}

// Sparks where the two blades meet, a fresh burst every 0.6 s: hot white cooling to orange,
// falling under gravity and shrinking as they go.
void BuildSparks(Scene& scene) {
  GameObject& object = scene.CreateGameObject("Sparks");
  // Lifetimes reach 0.8 s but a burst comes every 0.6 s, so the longest-lived sparks overlap the
  // next burst: up to 96 particles can be alive at once.
  particles::ParticleSystemDef def{
      .duration = 0.6f,
      .looping = true,
      .playOnEnable = true,
      .burstCount = 48,
      .startLifetime = {0.35f, 0.8f},
      .startSpeed = {1.2f, 3.6f},
      .startSize = {0.05f, 0.12f},
      .startColor = {1.0f, 0.75f, 0.35f, 1.0f},
      .coneAngle = 70.0f,
      .gravity = {0.0f, -9.8f, 0.0f},
      .sizeOverLifetime = animation::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.3f),
      .colorOverLifetime = particles::ColorGradient::Fade({1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 0.35f, 0.05f, 0.0f}),
  };
  auto& sparks = object.AddComponent<particles::ParticleSystem>(def);
  // Up and towards the camera, so the burst opens in front of the fighters.
  sparks.PlaceAt({0.0f, 1.55f, 0.35f}, {0.0f, 1.0f, -0.4f});
}

using namespace engine::uikit;

// The mock's fixed vitals: a hurt player, a tired opponent.
void Vitals(engine::Scene& scene, engine::Transform& canvas, bool right, const char* name, float health,
            float stamina) {
  const VitalsLook look = VitalsPanel(scene, canvas, right, name);
  // The lost-health bar runs 0.12 ahead of the health bar to show a recent hit: 0.78 gives 0.90.
  // The cap matters above 0.88, where the sum would pass a full bar.
  look.healthLost->SetFillAmount(std::min(1.0f, health + 0.12f));
  look.healthFill->SetFillAmount(health);
  look.staminaFill->SetFillAmount(stamina);
  look.staminaMarker->SetAnchoredPosition({look.staminaWidth, 0.0f});
}

// A stick with its knob pushed aside and a radial cooldown ring around it.
void Stick(engine::Scene& scene, engine::Transform& canvas, bool right, float cooldown) {
  // The anchor and the sign of the x offset change together, which keeps each stick 110 units
  // inward from its own side.
  const StickLook look = StickDisc(scene, canvas, right ? "Stick Right" : "Stick Left", {right ? 1.0f : 0.0f, 1.0f},
                                   {right ? -110.0f : 110.0f, -90.0f}, 300.0f);
  look.knob->SetAnchoredPosition({right ? -30.0f : 40.0f, right ? 20.0f : -25.0f});
  // The negative inset makes the ring larger than the disc it is parented to, so it shows around
  // the edge. `cooldown` is the filled share of the turn, starting at the top.
  auto& charge = Fill(Inset(scene, look.base->GetTransform(), "Charge", -14), {1.0f, 0.75f, 0.25f, 0.9f}, cooldown,
                      FillMethod::Radial360, FillOrigin::Top);
  // Reusing the rim's sprite gives the charge the rim's shape.
  charge.SetSprite(look.rim->GetSprite());
}

void BuildHud(engine::Scene& scene) {
  engine::GameObject& canvasObject = scene.CreateGameObject("HUD");
  canvasObject.AddComponent<RectTransform>();
  canvasObject.AddComponent<Canvas>();
  engine::Transform& canvas = canvasObject.GetTransform();
  Vitals(scene, canvas, false, "PLAYER", 0.78f, 0.62f);
  Vitals(scene, canvas, true, "OPPONENT", 0.46f, 0.88f);
  Label(Element(scene, canvas, "Round", {0.5f, 0.0f}, {0, 40}, {400, 60}), "ROUND 1", 48, Alignment::MiddleCenter,
        {1.0f, 0.86f, 0.45f, 1});
  Label(Element(scene, canvas, "Timer", {0.5f, 0.0f}, {0, 100}, {400, 40}), "0:42", 32, Alignment::MiddleCenter,
        {0.9f, 0.9f, 0.9f, 0.9f});
  // The left ring is full and the right one is at 0.65, so both a finished and a running cooldown
  // are on show.
  Stick(scene, canvas, false, 1.0f);
  Stick(scene, canvas, true, 0.65f);
}

}  // namespace

engine::GameObject& BuildCameraAndSun(engine::Scene& scene) {
  using namespace engine;
  GameObject& cameraObject = scene.CreateGameObject("Main Camera");
  // The 7 degree pitch looks slightly down: over the 4.4 units to the fighters the view centre
  // drops about 0.54, from 1.55 to roughly y = 1.01, near their pelvis height.
  cameraObject.GetTransform().SetPositionAndRotation({0.0f, 1.55f, -4.4f}, EulerDegrees(7, 0, 0));
  auto& camera = cameraObject.AddComponent<render::Camera>();
  camera.SetMain(true);
  camera.SetFieldOfView(48.0f);
  camera.SetClipPlanes(0.1f, 200.0f);
  camera.SetBackgroundColor({0.012f, 0.016f, 0.028f, 1});

  GameObject& sun = scene.CreateGameObject("Sun");
  sun.GetTransform().SetRotation(EulerDegrees(52, 28, 0));
  auto& light = sun.AddComponent<render::Light>();
  light.SetColor({1.0f, 0.93f, 0.82f, 1});
  light.SetIntensity(1.7f);
  light.SetAmbient({0.13f, 0.15f, 0.21f, 1}, {0.05f, 0.045f, 0.04f, 1});
  return cameraObject;
}

// None of these builders looks up what another one made, so their order only decides the order in
// which objects are created.
void BuildRenderDemoScene(engine::Scene& scene) {
  BuildStage(scene);
  BuildFighters(scene);
  BuildSparks(scene);
  BuildHud(scene);
}

void RegisterRenderDemoScene(engine::SceneManager& scenes) {
  // Hands over the builder function, not a built scene.
  scenes.Register(std::string(RenderDemoSceneName), &BuildRenderDemoScene);
}

}  // namespace ragduel::diagnostics
