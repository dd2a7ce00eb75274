// The lobby scene as the game builds it: a drag across the fighter on its stand turns the whole
// fighter, its ragdoll's bones and held weapons with it, and it turns back when left alone; the
// camera positions switch the real camera; the fighter stands inside the room, and every view the
// lobby's flows switch to shows it clear of the screen that flow opens, on wide and narrow screens.
#include <gtest/gtest.h>

#include "ScenesFixture.h"
#include "cameras/Camera.h"
#include "cameras/CamerasController.h"
#include "customization/CustomizationConfig.h"
#include "customization/CustomizationController.h"
#include "economy/InventoryManager.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/di/InactiveBuild.h"
#include "engine/json/ContentReader.h"
#include "engine/platform/ScriptedPointerSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Screen.h"
#include "engine/rig/Rig.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/RectTransform.h"
#include "equipment/EquipmentsConfig.h"
#include "equipment/EquipmentsController.h"
#include "equipment/EquipmentsManager.h"
#include "input/InputManager.h"
#include "scenes/Fighter.h"
#include "scenes/LobbyRoom.h"
#include "scenes/LobbyScene.h"
#include "ui/UiManager.h"
#include "ui/widgets/Rotator.h"

#include <functional>
#include <sstream>

namespace ragduel::testing {
namespace {

using namespace engine;

class LobbySceneTest : public TouchFixture {
 protected:
  // The bone's place relative to the fighter's stand, seen from above (yaw only).
  static float Bearing(const scenes::Fighter& fighter, const char* bone) {
    const puppet::Puppet& puppet = *fighter.GetPuppet();
    const Vec3 at = puppet.MuscleBody(puppet.MuscleIndex(bone))->GetTransform().Position() - fighter.GetTransform().Position();
    return glm::degrees(std::atan2(at.x, at.z));
  }
  // Where the fighter faces, in degrees about the vertical (0: +z).
  static float Yaw(const scenes::Fighter& fighter) {
    const Vec3 forward = fighter.GetTransform().Forward();
    return glm::degrees(std::atan2(forward.x, forward.z));
  }
  static float Turn(float from, float to) {
    float delta = to - from;
    while (delta > 180.0f) delta -= 360.0f;
    while (delta < -180.0f) delta += 360.0f;
    return delta;
  }

  render::Screen screen{{1920.0f, 1080.0f}};
};

TEST_F(LobbySceneTest, DraggingAcrossTheFighterTurnsItWithItsBonesAndItTurnsBackWhenLeftAlone) {
  auto built = scenes::BuildLobby(*scene, *fighterTemplate, {});
  ASSERT_TRUE(built.Ok()) << built.ErrorMessage();
  scenes::Fighter& fighter = *built.Value().fighter;
  Step(10);
  const float handBefore = Bearing(fighter, "Hand.L");
  const float footBefore = Bearing(fighter, "Foot.R");
  render::Camera* camera = render::Camera::Main();
  ASSERT_TRUE(camera);
  const Vec3 chest = camera->WorldToScreenPoint(fighter.GetTransform().Position() + Vec3(0.0f, 1.1f, 0.0f));
  const Vec2 from{chest.x, chest.y};
  fingers.Down(0, from);
  Step(2);
  for (int i = 1; i <= 10; ++i) {
    fingers.Move(0, from - Vec2(12.0f * static_cast<float>(i), 0.0f));  // 120 px to the left in all
    Step(1);
  }
  ASSERT_TRUE(built.Value().rotator->IsRotating());
  Step(3);  // the disabled ragdoll takes the turned pose at the next physics step
  const float turn = Turn(180.0f, Yaw(fighter));
  EXPECT_NEAR(std::abs(turn), 60.0f, 1.0f) << "0.5 degrees per pixel";
  auto turned = [&](float before, const char* bone) { return Turn(before, Bearing(fighter, bone)); };
  EXPECT_NEAR(turned(handBefore, "Hand.L"), turn, 3.0f) << "the arm's bone turned with the fighter";
  EXPECT_NEAR(turned(footBefore, "Foot.R"), turn, 3.0f);
  fingers.Up(0, from - Vec2(120.0f, 0.0f));
  Step(1);
  EXPECT_FALSE(built.Value().rotator->IsRotating());
  Step(300);  // past the reset time, then at most 4 degrees a frame
  EXPECT_NEAR(Turn(180.0f, Yaw(fighter)), 0.0f, 0.5f);
  EXPECT_NEAR(turned(handBefore, "Hand.L"), 0.0f, 1.0f);
}

TEST_F(LobbySceneTest, TheLobbyOpensOnItsGeneralViewAndItsPositionsMoveTheRealCamera) {
  auto built = scenes::BuildLobby(*scene, *fighterTemplate, {});
  ASSERT_TRUE(built.Ok()) << built.ErrorMessage();
  Step(5);
  cameras::CamerasController& cameras = *built.Value().cameras;
  ASSERT_TRUE(cameras.CurrentCamera());
  EXPECT_EQ(cameras.CurrentCamera(), cameras.Find("Lobby"));
  render::Camera& camera = *render::Camera::Main();
  const Vec3 general = camera.GetTransform().Position();
  cameras.Activate("Face");
  Step(60);  // longer than a blend
  const Vec3 face = cameras.Find("Face")->GetTransform().Position();
  EXPECT_LT(glm::distance(camera.GetTransform().Position(), face), 1e-3f);
  EXPECT_GT(glm::distance(general, face), 2.0f);
  // The fighter's head is in the close-up's picture, right of the middle (the panels are left).
  const scenes::Fighter& fighter = *built.Value().fighter;
  const puppet::Puppet& puppet = *fighter.GetPuppet();
  const Vec3 head = camera.WorldToScreenPoint(puppet.MuscleBody(puppet.MuscleIndex("Head"))->GetTransform().Position());
  EXPECT_GT(head.z, 0.0f);
  EXPECT_GT(head.x, 1920.0f * 0.55f);
  EXPECT_LT(head.x, 1920.0f);
  EXPECT_GT(head.y, 0.0f);
  EXPECT_LT(head.y, 1080.0f);
}

// What a view must show of the fighter clear of its screen.
enum class Shown { WholeFighter, Head };

struct ViewCase {
  const char* name;
  // Switches the lobby's view as its flow does.
  std::function<void(scenes::Lobby&)> select;
  const char* screen;  // the template the flow shows over the view
  Shown shown;
  Vec2 resolution;
};

std::ostream& operator<<(std::ostream& out, const ViewCase& view) {
  return out << view.name << " at " << view.resolution.x << "x" << view.resolution.y;
}

class LobbyViewTest : public LobbySceneTest, public ::testing::WithParamInterface<ViewCase> {
 protected:
  struct Chrome {
    std::string name;
    render::Rect rect;  // pixels
  };
  // The screen's own parts (its root's children: panels, buttons, counters) laid out on the
  // current screen; built inactive, as nothing here serves them.
  std::vector<Chrome> ScreenChrome(const char* screenName) {
    GameObject& canvas = di::CreateInactive(*scene, std::string("Canvas ") + screenName);
    canvas.AddComponent<uikit::RectTransform>();
    canvas.AddComponent<uikit::Canvas>();
    const engine::assets::TemplateBuilder* builder = engine::assets::TemplateBuilders::Find(screenName);
    EXPECT_TRUE(builder) << screenName;
    if (!builder) return {};
    GameObject& root = (*builder)(*scene, &canvas.GetTransform(), json::Json::object());
    std::vector<Chrome> chrome;
    for (Transform* child : root.GetTransform().Children())
      if (auto* rect = child->GetGameObject().GetComponent<uikit::RectTransform>();
          rect && child->GetGameObject().ActiveSelf())
        chrome.push_back({child->GetGameObject().Name(), rect->ScreenRect()});
    return chrome;
  }

  // Points on the fighter's surface: each bone's centre pushed 0.1 m along every axis (about
  // the thickness of its limbs), the top of its head, and the middle of each held blade.
  static std::vector<std::pair<std::string, Vec3>> Outline(const scenes::Fighter& fighter, Shown shown) {
    const puppet::Puppet& puppet = *fighter.GetPuppet();
    std::vector<std::pair<std::string, Vec3>> points;
    if (shown == Shown::WholeFighter)
      for (scenes::Hand hand : {scenes::Hand::Left, scenes::Hand::Right})
        if (const auto* blade = fighter.Mount(hand).blade.Get(); blade && blade->GetGameObject().ActiveInHierarchy())
          points.emplace_back(hand == scenes::Hand::Left ? "the left hand's blade" : "the right hand's blade",
                              blade->GetTransform().Position());
    const int head = puppet.MuscleIndex("Head");
    for (int muscle = 0; muscle < puppet.MuscleCount(); ++muscle) {
      if (shown == Shown::Head && muscle != head) continue;
      const Vec3 at = puppet.MuscleBody(muscle)->GetTransform().Position();
      const std::string name = puppet.MuscleBody(muscle)->GetGameObject().Name();
      for (const Vec3 offset : {Vec3(0.1f, 0, 0), Vec3(-0.1f, 0, 0), Vec3(0, 0.1f, 0), Vec3(0, -0.1f, 0),
                                Vec3(0, 0, 0.1f), Vec3(0, 0, -0.1f)})
        points.emplace_back(name, at + offset);
      if (muscle == head) points.emplace_back("top of the head", at + Vec3(0, 0.17f, 0));
    }
    return points;
  }
};

TEST_P(LobbyViewTest, TheViewShowsTheFighterClearOfItsScreen) {
  const ViewCase& view = GetParam();
  screen.Resize(view.resolution);
  auto built = scenes::BuildLobby(*scene, *fighterTemplate, {});
  ASSERT_TRUE(built.Ok()) << built.ErrorMessage();
  scenes::Lobby& lobby = built.Value();
  Step(5);
  view.select(lobby);
  cameras::Camera* selected = lobby.cameras->CurrentCamera();
  ASSERT_TRUE(selected);
  Step(60);  // past the blend
  render::Camera& camera = *render::Camera::Main();
  ASSERT_LT(glm::distance(camera.GetTransform().Position(), selected->GetTransform().Position()), 1e-3f);

  const render::Rect picture{0.0f, 0.0f, view.resolution.x, view.resolution.y};
  const std::vector<Chrome> chrome = ScreenChrome(view.screen);
  ASSERT_FALSE(chrome.empty());
  for (const auto& [part, point] : Outline(*lobby.fighter, view.shown)) {
    const Vec3 seen = camera.WorldToScreenPoint(point);
    ASSERT_GT(seen.z, camera.NearClipPlane()) << part << " is behind the camera";
    EXPECT_TRUE(picture.Contains({seen.x, seen.y}))
        << part << " is out of the picture at " << seen.x << ", " << seen.y;
    for (const Chrome& covering : chrome)
      EXPECT_FALSE(covering.rect.Contains({seen.x, seen.y}))
          << part << " at " << seen.x << ", " << seen.y << " is under " << covering.name << " (" << covering.rect.x
          << ", " << covering.rect.y << ", " << covering.rect.width << " x " << covering.rect.height << ")";
  }
}

std::vector<ViewCase> Views() {
  auto general = [](scenes::Lobby& lobby) { lobby.cameras->Activate(""); };
  auto equipment = [](scenes::Lobby& lobby) {
    ASSERT_TRUE(lobby.cameras->Find(lobby.equipments->CameraId())) << "the list's camera is one of the lobby's";
    lobby.cameras->Activate(lobby.equipments->CameraId());
    EXPECT_NE(lobby.cameras->CurrentCamera(), lobby.cameras->Find("Lobby")) << "a close-up, not the general view";
  };
  auto page = [](int index) {
    return [index](scenes::Lobby& lobby) {
      lobby.customization->OnContentChangeHandler(index);
      EXPECT_NE(lobby.cameras->CurrentCamera(), lobby.cameras->Find("Lobby")) << "a close-up, not the general view";
    };
  };
  std::vector<ViewCase> views;
  for (const Vec2 resolution : {Vec2(1920, 1080), Vec2(1440, 1080)}) {
    views.push_back({"the lobby's menu", general, "LobbyScreen", Shown::WholeFighter, resolution});
    views.push_back({"the equipment list", equipment, "EquipmentsScreen", Shown::WholeFighter, resolution});
    views.push_back({"the fighter's page", page(0), "CustomizationScreen", Shown::WholeFighter, resolution});
    views.push_back({"the face page", page(1), "CustomizationScreen", Shown::Head, resolution});
    views.push_back({"the hair page", page(2), "CustomizationScreen", Shown::Head, resolution});
    views.push_back({"the beard page", page(3), "CustomizationScreen", Shown::Head, resolution});
    views.push_back({"the skin page", page(4), "CustomizationScreen", Shown::WholeFighter, resolution});
  }
  return views;
}

INSTANTIATE_TEST_SUITE_P(Views, LobbyViewTest, ::testing::ValuesIn(Views()));

// The room closes round the stand: the fighter and every camera position stand inside its walls,
// below its ceiling (a camera outside would look at the walls' backs), and the sun falls on the
// fighter's front, the side the cameras see (from behind, the front would get ambient light only).
TEST_F(LobbySceneTest, TheFighterAndEveryCameraStandInsideTheRoomAndTheSunLightsItsFront) {
  auto built = scenes::BuildLobby(*scene, *fighterTemplate, {});
  ASSERT_TRUE(built.Ok()) << built.ErrorMessage();
  Step(5);
  auto inside = [](Vec3 at, float clearance) {
    return std::abs(at.x) < scenes::LobbyRoomHalfWidth - clearance && at.z < scenes::LobbyRoomBackZ - clearance &&
           at.z > scenes::LobbyRoomFrontZ + clearance && at.y > 0.0f && at.y < scenes::LobbyRoomHeight - clearance;
  };
  const puppet::Puppet& puppet = *built.Value().fighter->GetPuppet();
  for (int muscle = 0; muscle < puppet.MuscleCount(); ++muscle) {
    const Vec3 at = puppet.MuscleBody(muscle)->GetTransform().Position();
    EXPECT_TRUE(inside(at, 0.5f)) << puppet.MuscleBody(muscle)->GetGameObject().Name();
  }
  const Transform& positions = built.Value().cameras->GetTransform();
  ASSERT_GE(positions.ChildCount(), 4);
  for (const Transform* position : positions.Children())
    EXPECT_TRUE(inside(position->Position(), 0.3f)) << position->GetGameObject().Name();
  const render::Light* sun = scene->FindObjectOfType<render::Light>();
  ASSERT_TRUE(sun);
  const Vec3 shining = sun->GetTransform().Forward();
  EXPECT_LT(glm::dot(shining, built.Value().fighter->GetTransform().Forward()), -0.3f) << "onto the fighter's front";
  EXPECT_LT(shining.y, -0.3f) << "from above, so the fighter's shadow falls on the floor";
}

}  // namespace
}  // namespace ragduel::testing
