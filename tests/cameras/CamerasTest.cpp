// Camera positions: one active at a time, the order of the switch, the fallback to the first
// position, the real camera following through the rig, and the canvas's camera from the registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cameras/Camera.h"
#include "cameras/CameraControllerDataProvider.h"
#include "cameras/CameraReceiver.h"
#include "cameras/CamerasController.h"
#include "engine/render/Camera.h"
#include "engine/rig/Rig.h"
#include "engine/uikit/Canvas.h"
#include "persistence/CameraDataProvider.h"
#include "persistence/DataManager.h"
#include "support/Fixtures.h"

namespace ragduel::cameras {
namespace {

using engine::GameObject;
using engine::Vec3;

// Checks how a controller keeps one current camera position among several, and how the real camera
// and a canvas follow. SetUp builds a real camera with a half-second blend and three positions at
// x 0, 2 and 4, all switched off, then hands them to a CamerasController while its object is still
// inactive, so the list is in place before it wakes. Each position writes its activations and
// deactivations into the shared events list, which the switching tests read back for order. The
// last test passes cameras through a DataManager to a canvas instead.
class CamerasTest : public testing::AppFixture {
 protected:
  void SetUp() override {
    GameObject& real = Create("Main Camera");
    realCamera = &real.AddComponent<engine::render::Camera>();
    real.AddComponent<engine::rig::CameraBrain>(engine::rig::CameraBrainDef{.blendSeconds = 0.5f});
    for (auto [id, x] : {std::pair{"Lobby", 0.0f}, std::pair{"Equipments", 2.0f}, std::pair{"Customization", 4.0f}}) {
      GameObject& object = Create(id);
      object.GetTransform().SetPosition({x, 1.0f, -3.0f});
      auto& virtualCamera = object.AddComponent<engine::rig::VirtualCamera>();
      Camera& position = object.AddComponent<Camera>(virtualCamera);
      // Switched off before the subscriptions below, so this first change leaves no entry in
      // events and the handler does not run while controller is still null.
      object.SetActive(false);
      positions.emplace_back(id, &position);
      position.OnActivated.Subscribe([this, id](Camera&) { events.push_back(std::string("activated ") + id); });
      position.OnDeactivated.Subscribe([this, id](Camera& camera) {
        // Name is asked at the moment of the event, so the entry shows whom the controller still
        // holds as current while the old position goes away.
        events.push_back(std::string("deactivated ") + id + " while current is " + Name(controller->CurrentCamera()));
        EXPECT_FALSE(camera.GetGameObject().ActiveSelf());
      });
    }
    GameObject& object = Create("Cameras");
    object.SetActive(false);
    controller = &object.AddComponent<CamerasController>();
    controller->SetCameras(positions);
    object.SetActive(true);
  }
  std::string Name(const Camera* camera) const {
    for (const auto& [id, position] : positions)
      if (position == camera) return id;
    return "none";
  }
  Camera& At(std::size_t index) const { return *positions[index].second; }

  std::vector<std::pair<std::string, Camera*>> positions;
  CamerasController* controller = nullptr;
  engine::render::Camera* realCamera = nullptr;
  std::vector<std::string> events;
};

// The new position announces itself first; the controller then switches the old one off and moves
// CurrentCamera on after that. A listener to the deactivation therefore still sees Equipments as
// current, though its object is already inactive.
TEST_F(CamerasTest, SwitchingDeactivatesTheOldPositionBeforeTheNewOneBecomesCurrent) {
  controller->Activate("Equipments");
  controller->Activate("Customization");
  EXPECT_EQ(events, (std::vector<std::string>{"activated Equipments", "activated Customization",
                                              "deactivated Equipments while current is Equipments"}));
  EXPECT_EQ(controller->CurrentCamera(), &At(2));
  EXPECT_TRUE(At(2).IsActive());
  EXPECT_TRUE(At(2).GetGameObject().ActiveSelf());
  EXPECT_FALSE(At(1).IsActive());
  EXPECT_FALSE(At(1).GetGameObject().ActiveSelf());
}

TEST_F(CamerasTest, ActivatingTheCurrentPositionAgainChangesNothing) {
  controller->Activate("Equipments");
  events.clear();
  controller->Activate("Equipments");
  At(1).Activate();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(controller->CurrentCamera(), &At(1));
}

TEST_F(CamerasTest, AnIdentifierTheControllerLacksActivatesTheFirstPosition) {
  for (const char* id : {"", "Nowhere"}) {
    // Moves away from the first position in each round, so that reaching it again must come from
    // the fallback.
    controller->Activate("Customization");
    controller->Activate(id);
    EXPECT_EQ(controller->CurrentCamera(), &At(0)) << '"' << id << '"';
  }
}

TEST_F(CamerasTest, APositionActiveFromTheStartIsNotCurrentUntilActivatedThroughTheController) {
  At(1).GetGameObject().SetActive(true);
  EXPECT_EQ(controller->CurrentCamera(), nullptr);
  // The controller switches off the position it holds as current; here that is none, so Equipments
  // stays on beside Lobby.
  controller->Activate("Lobby");
  EXPECT_EQ(controller->CurrentCamera(), &At(0));
  EXPECT_TRUE(At(1).GetGameObject().ActiveSelf()) << "it was never the controller's";
}

TEST_F(CamerasTest, TheRealCameraBlendsToTheActivatedPosition) {
  controller->Activate("Lobby");
  Tick();
  EXPECT_NEAR(realCamera->GetTransform().Position().x, 0.0f, 1e-5f);
  controller->Activate("Customization");
  Tick(15);
  const float midway = realCamera->GetTransform().Position().x;
  // The travel runs from x 0 to 4; the wide bounds show a blend under way without fixing its
  // curve, and the 20 further ticks let it finish.
  EXPECT_GT(midway, 0.5f);
  EXPECT_LT(midway, 3.5f);
  Tick(20);
  EXPECT_NEAR(realCamera->GetTransform().Position().x, 4.0f, 1e-5f);
}

TEST_F(CamerasTest, AControllerNoLongerEnabledHearsNoActivation) {
  controller->Activate("Lobby");
  controller->GetGameObject().SetActive(false);
  // Activated directly on the position: with its controller's object inactive nobody reacts, so
  // Lobby is neither replaced nor switched off.
  At(1).Activate();
  EXPECT_EQ(controller->CurrentCamera(), &At(0));
  EXPECT_TRUE(At(0).IsActive());
}

TEST_F(CamerasTest, AnEmptyControllerSaysSoAndActivatesNothing) {
  GameObject& object = Create("Empty");
  auto& empty = object.AddComponent<CamerasController>();
  // With an empty list the fallback has no first position to take, so the request ends in a log
  // entry and current stays null.
  empty.Activate("");
  EXPECT_EQ(empty.CurrentCamera(), nullptr);
  EXPECT_TRUE(log.Contains("there are no cameras to activate"));
}

TEST_F(CamerasTest, TheReceiverGivesItsCanvasTheRegistrysCameraNowAndOnEachAnnouncement) {
  persistence::DataManager registry;
  GameObject& canvasObject = Create("Canvas");
  auto& canvas = canvasObject.AddComponent<engine::uikit::Canvas>();
  auto& receiver = canvasObject.AddComponent<CameraReceiver>(canvas, "MainCamera");
  receiver.Construct(registry);
  EXPECT_EQ(canvas.WorldCamera(), nullptr);
  registry.SetData<engine::render::Camera>("MainCamera", realCamera);
  EXPECT_EQ(canvas.WorldCamera(), realCamera);
  GameObject& other = Create("Other Camera");
  auto& second = other.AddComponent<engine::render::Camera>();
  // A camera stored under another id must not reach the canvas; the next store under the
  // receiver's own id must replace the first camera.
  registry.SetData<engine::render::Camera>("Elsewhere", &second);
  EXPECT_EQ(canvas.WorldCamera(), realCamera);
  registry.SetData<engine::render::Camera>("MainCamera", &second);
  EXPECT_EQ(canvas.WorldCamera(), &second);

  // The controller's provider announces it under its own class.
  auto& provider = controller->GetGameObject().AddComponent<CameraControllerDataProvider>();
  // The id is set before Construct, which stores the controller under it; the provider gets no
  // pointer and finds the controller on its own object.
  provider.SetId("LobbyCameras");
  provider.Construct(registry);
  EXPECT_EQ(registry.GetData<CamerasController>("LobbyCameras"), controller);
}

}  // namespace
}  // namespace ragduel::cameras
