#include "scenes/LobbyScene.h"

#include "audio/AudioPlayer.h"
#include "cameras/Camera.h"
#include "cameras/CameraControllerDataProvider.h"
#include "cameras/CamerasController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/Renderer.h"
#include "engine/rig/Rig.h"
#include "engine/sound/AudioSource.h"
#include "customization/CustomizationConfig.h"
#include "customization/CustomizationController.h"
#include "customization/CustomizationManager.h"
#include "economy/InventoryManager.h"
#include "equipment/EquipmentsConfig.h"
#include "equipment/EquipmentsController.h"
#include "equipment/EquipmentsManager.h"
#include "levels/LevelsManager.h"
#include "loading/LoadingManager.h"
#include "lobby/LevelsController.h"
#include "ui/UiManager.h"
#include "lobby/LobbyController.h"
#include "persistence/CameraDataProvider.h"
#include "scenes/FighterBuilder.h"
#include "scenes/FighterGear.h"
#include "scenes/FighterSounds.h"
#include "scenes/ArenaKit.h"
#include "scenes/LobbyRoom.h"
#include "scenes/GameLayers.h"
#include "ui/widgets/Rotator.h"

namespace ragduel::scenes {

namespace {

using namespace engine;
using render::Color;

constexpr float StandHeight = 0.22f;  // metres: the fighter's feet stand this high

void Show(GameObject& object, const std::string& mesh, const std::shared_ptr<render::Material>& material) {
  auto found = render::ProceduralMeshes::Find(mesh);
  RAGDUEL_ASSERT(found.Ok(), "the lobby's mesh names are fixed and valid");
  object.AddComponent<render::MeshFilter>().SetSharedMesh(found.Value());
  object.AddComponent<render::Renderer>().SetSharedMaterial(material);
}

// A round stone plinth on a low step, its top ringed in gold.
void BuildStand(Scene& scene) {
  GameObject& step = scene.CreateGameObject("Stand Step");
  step.GetTransform().SetPosition({0.0f, 0.04f, 0.0f});
  Show(step, "proc:cylinder(0.9,0.08)", std::make_shared<render::Material>("Stand Step", Color{0.26f, 0.23f, 0.2f, 1}));
  GameObject& stand = scene.CreateGameObject("Stand");
  stand.GetTransform().SetPosition({0.0f, StandHeight * 0.5f, 0.0f});
  Show(stand, "proc:cylinder(0.75," + std::to_string(StandHeight) + ")",
       std::make_shared<render::Material>("Stand", Color{0.4f, 0.36f, 0.31f, 1}));
  GameObject& rim = scene.CreateGameObject("Stand Rim");
  rim.GetTransform().SetPosition({0.0f, StandHeight + 0.005f, 0.0f});
  Show(rim, "proc:cylinder(0.68,0.012)", std::make_shared<render::Material>("Stand Rim", Color{0.72f, 0.5f, 0.15f, 1}));
  GameObject& top = scene.CreateGameObject("Stand Top");
  top.GetTransform().SetPosition({0.0f, StandHeight + 0.008f, 0.0f});
  Show(top, "proc:cylinder(0.62,0.012)", std::make_shared<render::Material>("Stand Top", Color{0.33f, 0.29f, 0.25f, 1}));
}

// A camera position looking from `from` at `at`.
cameras::Camera& Position(Scene& scene, Transform& parent, const std::string& name, Vec3 from, Vec3 at, float fov) {
  GameObject& object = scene.CreateGameObject(name, &parent);
  object.GetTransform().SetPositionAndRotation(from, glm::quatLookAtLH(glm::normalize(at - from), Axis::Up));
  auto& virtualCamera = object.AddComponent<rig::VirtualCamera>();
  virtualCamera.SetFieldOfView(fov);
  auto& position = object.AddComponent<cameras::Camera>(virtualCamera);
  object.SetActive(false);
  return position;
}

cameras::CamerasController& BuildCameras(Scene& scene, GameObject& root) {
  Transform& at = root.GetTransform();
  const float head = StandHeight + 1.62f;
  // The general view keeps the fighter between the menu's title band and its buttons. The close-ups
  // look past the fighter's right side, so it stands right of the middle, clear of the panels on
  // the left (on 4:3 screens too); the equipment view keeps its boots above the fighter's totals
  // at the bottom right and its head below the coins at the top right.
  auto& general = Position(scene, at, "Lobby", {0.0f, 1.55f, -4.7f}, {0.0f, StandHeight + 0.98f, 0.0f}, 45.0f);
  auto& equipments = Position(scene, at, "Equipments", {-1.2f, 1.3f, -4.0f}, {-1.25f, 0.95f, 0.0f}, 45.0f);
  auto& customization = Position(scene, at, "Customization", {-0.95f, 1.3f, -3.4f}, {-1.0f, 1.14f, 0.0f}, 45.0f);
  auto& face = Position(scene, at, "Face", {-0.36f, head + 0.02f, -1.35f}, {-0.39f, head - 0.04f, 0.0f}, 40.0f);
  auto& controller = root.AddComponent<cameras::CamerasController>();
  controller.SetCameras({{"Lobby", &general}, {"Equipments", &equipments}, {"Customization", &customization},
                         {"Face", &face}});
  root.AddComponent<cameras::CameraControllerDataProvider>().SetId(std::string(LobbyCamerasId));
  return controller;
}

audio::AudioPlayer& Sound(Scene& scene, Transform& parent, const char* name, const std::string& key, bool music) {
  GameObject& object = scene.CreateGameObject(name, &parent);
  auto& source = object.AddComponent<sound::AudioSource>();
  if (music) {
    source.SetGroup(sound::SoundGroup::Music);
    return object.AddComponent<audio::AutoAudioPlayer>(SoundDef(source, {key}));
  }
  return object.AddComponent<audio::AudioPlayer>(SoundDef(source, {key}));
}

// The customization and equipment flows on the fighter's Body, switching the lobby's cameras.
void AddFlows(Scene& scene, Transform& parent, Lobby& lobby) {
  Ref<cameras::CamerasController> cameras(lobby.cameras);
  auto activate = [cameras](const std::string& cameraId) {
    if (cameras::CamerasController* controller = cameras.Get()) controller->Activate(cameraId);
  };
  GameObject& customizationObject = scene.CreateGameObject("Customization", &parent);
  auto& customization = customizationObject.AddComponent<customization::CustomizationController>();
  customization.SetAttributable(lobby.fighter->GetBody());
  // By page: the fighter (name, sex), face, hair, beard, skin.
  customization.SetCamerasIds({"Customization", "Face", "Face", "Face", "Customization"});
  customization.SetCameraActivation(activate);
  customization.SetScreenClosingAudioPlayer(&Sound(scene, customizationObject.GetTransform(), "Close", "UiClick", false));
  lobby.customization = &customization;

  GameObject& equipmentsObject = scene.CreateGameObject("Equipments", &parent);
  auto& equipments = equipmentsObject.AddComponent<equipment::EquipmentsController>();
  equipments.SetAttributable(lobby.fighter->GetBody());
  equipments.SetCameraId("Equipments");
  equipments.SetCameraActivation(activate);
  Transform& sounds = equipmentsObject.GetTransform();
  equipments.SetSounds({.screenClosing = &Sound(scene, sounds, "Close", "UiClick", false),
                        .purchase = &Sound(scene, sounds, "Purchase", "UiClick", false),
                        .equipArmor = &Sound(scene, sounds, "Equip Armor", "HitBody1", false),
                        .equipWeapon = &Sound(scene, sounds, "Equip Weapon", "HitMetal1", false)});
  lobby.equipments = &equipments;
}

}  // namespace

Result<Lobby> BuildLobby(Scene& scene, const FighterTemplate& fighterTemplate, const LobbyOptions& options) {
  Lobby lobby;
  GameObject& cameraObject = LightAndSky(scene, LobbyLook());
  cameraObject.AddComponent<rig::CameraBrain>();
  cameraObject.SetActive(false);
  cameraObject.AddComponent<persistence::CameraDataProvider>().SetId("MainCamera");
  BuildLobbyRoom(scene);
  BuildStand(scene);

  auto fighter = FighterBuilder::Build(scene, fighterTemplate,
                                       {.name = "Player",
                                        .side = FighterSide::Player,
                                        .position = {0.0f, StandHeight, 0.0f},
                                        .rotation = EulerDegrees(0, 180, 0)});
  if (!fighter) return fighter.GetError();
  lobby.fighter = fighter.Value();
  // Held on its pose: no fight here, and a turn of the object turns the bones with it.
  if (puppet::Puppet* puppet = lobby.fighter->GetPuppet()) puppet->SetDisabled(true);
  GameObject& gear = FighterGear::Add(*lobby.fighter, fighterTemplate);
  if (options.inject) {
    di::InjectAndActivate({&gear}, options.inject);
    GameObject& announcement = FighterGear::Announce(*lobby.fighter, std::string(PlayerAttributableKey));
    di::InjectAndActivate({&announcement}, options.inject);
  } else {
    for (Hand hand : {Hand::Left, Hand::Right}) FighterBuilder::EquipWeapon(*lobby.fighter, hand, fighterTemplate.config.weapon);
  }

  // The drag area: a box around the fighter that the camera's ray meets before any bone.
  GameObject& turntable = scene.CreateGameObject("Turntable");
  turntable.SetLayer(GameLayers::Border);
  turntable.GetTransform().SetPosition({0.0f, StandHeight + 0.95f, 0.0f});
  turntable.AddComponent<physics::Collider>(
      physics::ColliderDef{.type = physics::ShapeType::Box, .halfExtents = {0.8f, 1.1f, 0.8f}});
  lobby.rotator = &turntable.AddComponent<ui::Rotator>(lobby.fighter->GetTransform());

  GameObject& camerasObject = di::CreateInactive(scene, "Cameras");
  lobby.cameras = &BuildCameras(scene, camerasObject);

  GameObject& root = di::CreateInactive(scene, "Lobby");
  Transform& at = root.GetTransform();
  auto& levels = root.AddComponent<lobby::LevelsController>();
  levels.SetAudioPlayers(&Sound(scene, at, "Music", "LobbyMusic", true), &Sound(scene, at, "Close", "UiClick", false),
                         &Sound(scene, at, "Page Turn", "UiClick", false));
  lobby.levels = &levels;
  auto& controller = root.AddComponent<lobby::LobbyController>();
  controller.SetCamerasController(lobby.cameras);
  lobby.controller = &controller;
  AddFlows(scene, at, lobby);
  controller.SetControllers(lobby::SubController(lobby.customization), lobby::SubController(lobby.equipments),
                            lobby::SubController(&levels));
  di::InjectAndActivate({&cameraObject, &camerasObject, &root}, options.inject);
  return lobby;
}

}  // namespace ragduel::scenes
