// The camera rig: which virtual camera the real one follows, how it blends between them (start,
// end, interruption), the group framing and the shake.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/rig/Rig.h"
#include "support/Fixtures.h"

namespace ragduel::testing {
namespace {

using namespace engine;
using engine::rig::CameraBrain;
using engine::rig::VirtualCamera;

constexpr float Frame = 1.0f / 60.0f;

class CameraRigTest : public AppFixture {
 protected:
  void SetUp() override {
    GameObject& object = Create("Main Camera");
    camera = &object.AddComponent<render::Camera>();
    brain = &object.AddComponent<CameraBrain>(rig::CameraBrainDef{.blendSeconds = 1.0f});
  }
  VirtualCamera& Place(const char* name, Vec3 position, float fieldOfView, bool active = true) {
    GameObject& object = Create(name);
    object.GetTransform().SetPositionAndRotation(position, EulerDegrees(0, position.x * 10.0f, 0));
    auto& virtualCamera = object.AddComponent<VirtualCamera>();
    virtualCamera.SetFieldOfView(fieldOfView);
    object.SetActive(active);
    return virtualCamera;
  }
  Vec3 Position() const { return camera->GetTransform().Position(); }

  render::Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
};

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_LT(glm::distance(actual, expected), tolerance) << actual.x << "," << actual.y << "," << actual.z;
}

TEST_F(CameraRigTest, TheFirstLiveCameraIsCutToAndFollowed) {
  VirtualCamera& a = Place("A", {1, 2, 3}, 40.0f);
  Tick();
  EXPECT_EQ(brain->ActiveCamera(), &a);
  EXPECT_FALSE(brain->IsBlending());
  ExpectNear(Position(), {1, 2, 3});
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 40.0f);
  a.GetTransform().SetPosition({1, 2, 5});
  Tick();
  ExpectNear(Position(), {1, 2, 5});
}

// Blends are eased over the blend time: the frame of the switch still shows the old view, the
// camera passes between the two, and it sits exactly on the new one once the time is up.
TEST_F(CameraRigTest, ABlendStartsWhereTheCameraIsAndEndsOnTheNewCamera) {
  VirtualCamera& a = Place("A", {0, 1, 0}, 40.0f);
  VirtualCamera& b = Place("B", {4, 1, 0}, 60.0f, false);
  Tick();
  b.GetGameObject().SetActive(true);
  a.GetGameObject().SetActive(false);
  Tick();
  EXPECT_EQ(brain->ActiveCamera(), &b);
  EXPECT_TRUE(brain->IsBlending());
  ExpectNear(Position(), {0, 1, 0});
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 40.0f);
  Tick(30);  // half way: eased, so exactly the middle
  EXPECT_NEAR(Position().x, 2.0f, 0.02f);
  EXPECT_NEAR(camera->FieldOfView(), 50.0f, 0.2f);
  float last = Position().x;
  for (int frame = 0; frame < 29; ++frame) {
    Tick();
    EXPECT_GE(Position().x, last) << "frame " << frame;
    last = Position().x;
  }
  EXPECT_LT(Position().x, 4.0f);
  Tick();
  EXPECT_FALSE(brain->IsBlending());
  ExpectNear(Position(), {4, 1, 0});
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 60.0f);
  const Quat expected = b.GetTransform().Rotation();
  EXPECT_GT(std::abs(glm::dot(camera->GetTransform().Rotation(), expected)), 1.0f - 1e-6f);
}

TEST_F(CameraRigTest, AnInterruptedBlendGoesOnFromTheBlendedPoseWithoutAJump) {
  VirtualCamera& a = Place("A", {0, 1, 0}, 40.0f);
  VirtualCamera& b = Place("B", {4, 1, 0}, 40.0f, false);
  VirtualCamera& c = Place("C", {0, 1, 8}, 40.0f, false);
  Tick();
  b.GetGameObject().SetActive(true);
  Tick(31);
  const Vec3 midway = Position();
  ASSERT_GT(midway.x, 1.0f);
  ASSERT_LT(midway.x, 3.0f);
  c.GetGameObject().SetActive(true);  // the later one wins among equal priorities
  Tick();
  EXPECT_EQ(brain->ActiveCamera(), &c);
  EXPECT_TRUE(brain->IsBlending());
  ExpectNear(Position(), midway);
  Tick(59);
  EXPECT_TRUE(brain->IsBlending());
  Tick();
  EXPECT_FALSE(brain->IsBlending());
  ExpectNear(Position(), {0, 1, 8});
  (void)a;
}

TEST_F(CameraRigTest, PriorityOutranksTheLatestAndNoLiveCameraLeavesTheCameraInPlace) {
  VirtualCamera& high = Place("High", {1, 0, 0}, 50.0f);
  high.SetPriority(5);
  Place("Later", {2, 0, 0}, 50.0f);
  brain->SetBlendSeconds(0.0f);
  Tick();
  EXPECT_EQ(brain->ActiveCamera(), &high);
  high.GetGameObject().SetActive(false);
  Tick();
  ExpectNear(Position(), {2, 0, 0});  // a blend time of 0 cuts
  for (VirtualCamera* live : std::vector<VirtualCamera*>(VirtualCamera::Live())) live->GetGameObject().SetActive(false);
  Tick(5);
  EXPECT_EQ(brain->ActiveCamera(), nullptr);
  ExpectNear(Position(), {2, 0, 0});
}

// Two targets walking apart, one of them back and forth, and one coming toward the camera: every
// frame both stay in the picture, the camera backs off as they part and closes in again.
TEST_F(CameraRigTest, TheFramingCameraKeepsEveryTargetInView) {
  GameObject& left = Create("Left");
  GameObject& right = Create("Right");
  left.GetTransform().SetPosition({-0.6f, 0.0f, 0.0f});
  right.GetTransform().SetPosition({0.6f, 0.0f, 0.0f});
  GameObject& framingObject = Create("Fight Camera");
  auto& framing = framingObject.AddComponent<rig::FramingCamera>(rig::FramingDef{.offset = {0, 0.9f, 0}});
  framing.SetFieldOfView(48.0f);
  framing.SetTargets({&left.GetTransform(), &right.GetTransform()});
  Tick();
  const float nearDistance = framing.Distance();
  float farthest = nearDistance;
  for (int frame = 0; frame < 600; ++frame) {
    const float t = static_cast<float>(frame) * Frame;
    // Up to 2 m/s apart, faster than any step.
    left.GetTransform().SetPosition({-0.6f - std::min(t, 2.0f) * 2.0f, 0.0f, std::sin(t * 3.0f) * 1.5f});
    right.GetTransform().SetPosition({0.6f + std::sin(t * 2.0f) * 0.8f, 0.0f, -std::min(t, 2.0f)});
    if (t > 6.0f) left.GetTransform().SetPosition({-0.6f, 0.0f, 0.0f});
    if (t > 6.0f) right.GetTransform().SetPosition({0.6f, 0.0f, 0.0f});
    Tick();
    farthest = std::max(farthest, framing.Distance());
    for (const GameObject* target : {&left, &right})
      for (float height : {0.0f, 1.8f}) {
        const Vec3 seen = camera->WorldToScreenPoint(target->GetTransform().Position() + Vec3(0, height, 0));
        const Vec2 size = camera->PixelSize();
        ASSERT_GT(seen.z, 0.0f) << target->Name() << " frame " << frame;
        ASSERT_TRUE(seen.x >= 0.0f && seen.x <= size.x && seen.y >= 0.0f && seen.y <= size.y)
            << target->Name() << " at height " << height << " frame " << frame << ": " << seen.x << "," << seen.y;
      }
  }
  EXPECT_GT(farthest, nearDistance + 1.5f);
  EXPECT_LT(framing.Distance(), nearDistance + 0.05f);  // together again: closer in
}

// A target's offset is a point in its transform's axes: a blade's tip on a grip turning a full
// circle (up over the grip, towards the camera, down, away) stays in the picture all the way.
TEST_F(CameraRigTest, TheFramingCameraKeepsATargetsOffsetPointInView) {
  GameObject& grip = Create("Grip");
  GameObject& other = Create("Other");
  grip.GetTransform().SetPosition({-0.4f, 1.0f, 0.0f});
  other.GetTransform().SetPosition({0.4f, 1.0f, 0.0f});
  GameObject& framingObject = Create("Framing");
  auto& framing = framingObject.AddComponent<rig::FramingCamera>(
      rig::FramingDef{.direction = {0, 0, 1}, .targetRadius = 0.05f, .minDistance = 0.5f, .damping = 0.0f});
  framing.SetFieldOfView(40.0f);
  const Vec3 tip{0.0f, 0.0f, 1.2f};
  framing.SetTargetPoints({{&grip.GetTransform(), tip}, {&other.GetTransform()}});
  for (int frame = 0; frame < 120; ++frame) {
    grip.GetTransform().SetRotation(EulerDegrees(3.0f * static_cast<float>(frame), 0, 0));
    Tick();
    const Vec3 point = grip.GetTransform().Position() + grip.GetTransform().Rotation() * tip;
    ExpectNear(framing.TargetPoints().front(), point);
    const Vec3 seen = camera->WorldToScreenPoint(point);
    const Vec2 size = camera->PixelSize();
    ASSERT_TRUE(seen.z > 0.0f && seen.x >= 0.0f && seen.x <= size.x && seen.y >= 0.0f && seen.y <= size.y)
        << "frame " << frame << ": " << seen.x << "," << seen.y << "," << seen.z;
  }
}

// After CutToNext the next change of live camera is a cut, as the first one is; the change after
// it blends again.
TEST_F(CameraRigTest, CutToNextCutsOnlyTheNextChange) {
  Place("A", {0, 1, 0}, 40.0f);
  Tick();
  brain->CutToNext();
  VirtualCamera& b = Place("B", {2, 1, 0}, 50.0f);
  Tick();
  EXPECT_EQ(brain->ActiveCamera(), &b);
  EXPECT_FALSE(brain->IsBlending());
  ExpectNear(Position(), {2, 1, 0});
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 50.0f);
  Place("C", {4, 1, 0}, 40.0f);
  Tick();
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_LT(Position().x, 2.1f) << "the blend starts from B";
}

TEST_F(CameraRigTest, AShakeMovesTheCameraAndFadesAwayOverItsTime) {
  Place("A", {0, 1, 0}, 40.0f);
  Tick();
  brain->Shake(0.1f, 0.5f);
  Tick();
  const float first = glm::length(brain->ShakeOffset());
  EXPECT_GT(first, 0.0f);
  EXPECT_LE(first, 0.1f * std::sqrt(2.1f));
  ExpectNear(Position(), Vec3(0, 1, 0) + brain->ShakeOffset());
  Tick(31);  // past its half second
  EXPECT_EQ(brain->ShakeOffset(), Vec3(0.0f));
  ExpectNear(Position(), {0, 1, 0});
  brain->Shake(-1.0f, 1.0f);  // nothing to add
  Tick();
  EXPECT_EQ(brain->ShakeOffset(), Vec3(0.0f));
}

}  // namespace
}  // namespace ragduel::testing
