// The lobby scene as the game builds it: a drag across the fighter on its stand turns the whole
// fighter, its ragdoll's bones and held weapons with it, and it turns back when left alone; the
// camera positions switch the real camera.
#include <gtest/gtest.h>

#include "ScenesFixture.h"
#include "cameras/Camera.h"
#include "cameras/CamerasController.h"
#include "engine/platform/ScriptedPointerSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/rig/Rig.h"
#include "input/InputManager.h"
#include "scenes/Fighter.h"
#include "scenes/LobbyScene.h"
#include "ui/widgets/Rotator.h"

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

}  // namespace
}  // namespace ragduel::testing
