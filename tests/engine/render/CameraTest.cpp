/*
 * Checks how a camera turns screen points into world rays and back, where its pixel size comes
 * from and which camera counts as the main one. Screen points are pixels from the top left with y
 * running down, while an unrotated camera looks along +Z with +Y up, so y changes sign between the
 * two. The ray and projection tests set a pixel size first, so their numbers do not depend on a
 * Screen; the size test leaves it unset to watch the camera follow one.
 */
#include <gtest/gtest.h>

#include "engine/render/Render.h"
#include "support/Fixtures.h"

namespace ragduel::engine::render {
namespace {

using testing::AppFixture;

// Compares each axis separately, so a failure shows which one is off.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public AppFixture {
 protected:
  Camera& MakeCamera(Vec3 position, Quat rotation) {
    auto& object = Create("camera");
    object.GetTransform().SetPositionAndRotation(position, rotation);
    return object.AddComponent<Camera>();
  }
};

TEST_F(CameraTest, ScreenCentreRayIsTheCameraForwardFromTheNearPlane) {
  // Turned so that forward is neither an axis nor in a plane of two axes.
  Camera& camera = MakeCamera({1, 2, 3}, EulerDegrees(20, 35, 10));
  camera.SetPixelSize(Vec2{800, 600});
  // Half of 800 by 600, the exact centre; the ray starts on the near plane, not at the camera's
  // position.
  const Ray ray = camera.ScreenPointToRay({400, 300});
  const Vec3 forward = camera.GetTransform().Forward();
  ExpectNear(ray.direction, forward);
  ExpectNear(ray.origin, Vec3{1, 2, 3} + forward * camera.NearClipPlane());
}

TEST_F(CameraTest, ScreenEdgesFollowTopLeftOriginAndFieldOfView) {
  Camera& camera = MakeCamera({0, 0, 0}, IdentityQuat());
  camera.SetPixelSize(Vec2{1000, 500});
  camera.SetFieldOfView(90.0f);  // tan(45°) = 1: the top edge ray is (0, 1, 1), the side (±2, 0, 1)
  struct Case {
    Vec2 screen;
    Vec3 direction;
  };
  // The view is twice as wide as high, so the side edges lie at 2 where the top and bottom lie at
  // 1. The corner (1000, 0) combines both: (2, 1, 1) before normalising.
  for (const Case& c : {Case{{500, 0}, {0, 1, 1}}, Case{{500, 500}, {0, -1, 1}}, Case{{0, 250}, {-2, 0, 1}},
                        Case{{1000, 250}, {2, 0, 1}}, Case{{1000, 0}, {2, 1, 1}}}) {
    SCOPED_TRACE(std::to_string(c.screen.x) + "," + std::to_string(c.screen.y));
    ExpectNear(camera.ScreenPointToRay(c.screen).direction, glm::normalize(c.direction));
  }
}

TEST_F(CameraTest, WorldToScreenInvertsTheScreenRay) {
  Camera& camera = MakeCamera({-4, 1.5f, 2}, EulerDegrees(-15, 120, 5));
  camera.SetPixelSize(Vec2{1280, 720});
  for (Vec2 point : {Vec2{0, 0}, Vec2{640, 360}, Vec2{100, 700}, Vec2{1279, 1}}) {
    const Ray ray = camera.ScreenPointToRay(point);
    // Any distance along the ray must project back to the same pixel; 7 is just one in front of
    // the camera.
    const Vec3 world = ray.GetPoint(7.0f);
    const Vec3 screen = camera.WorldToScreenPoint(world);
    EXPECT_NEAR(screen.x, point.x, 0.05f);
    EXPECT_NEAR(screen.y, point.y, 0.05f);
    // Depth along the camera's forward, not the distance along the slanted ray.
    EXPECT_NEAR(screen.z, glm::dot(world - camera.GetTransform().Position(), camera.GetTransform().Forward()), 1e-3f);
  }
  // A point one unit behind the camera has negative depth, which is how callers can tell it from
  // one in view.
  EXPECT_LT(camera.WorldToScreenPoint(camera.GetTransform().Position() - camera.GetTransform().Forward()).z, 0.0f);
}

TEST_F(CameraTest, PixelSizeFollowsTheScreenUntilSetAndSurvivesBadSizes) {
  Camera& camera = MakeCamera({0, 0, 0}, IdentityQuat());
  EXPECT_EQ(camera.PixelSize(), Screen::DefaultSize);
  {
    // The camera picks up this Screen just by its existing, and falls back to the default size
    // when the scope ends.
    Screen screen({2400, 1080});
    EXPECT_FLOAT_EQ(camera.Aspect(), 2400.0f / 1080.0f);
    // With a height of 0 a plain width / height would not be finite, and neither would the rays
    // built from it.
    screen.Resize({0, 0});  // a minimised window
    EXPECT_TRUE(std::isfinite(camera.Aspect()));
    EXPECT_TRUE(std::isfinite(camera.ScreenPointToRay({0, 0}).direction.x));
  }
  EXPECT_EQ(camera.PixelSize(), Screen::DefaultSize);
  camera.SetPixelSize(Vec2{512, 512});
  // This Screen's aspect would be 2; the result stays 512 / 512 = 1 because an explicit size wins.
  Screen screen({100, 50});
  EXPECT_FLOAT_EQ(camera.Aspect(), 1.0f);
}

TEST_F(CameraTest, MainPrefersTheMarkedActiveCamera) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera& first = MakeCamera({}, IdentityQuat());
  Camera& marked = MakeCamera({}, IdentityQuat());
  EXPECT_EQ(Camera::Main(), &first);
  marked.SetMain(true);
  EXPECT_EQ(Camera::Main(), &marked);
  // The mark stays set, but an inactive camera is passed over and the unmarked one takes its
  // place.
  marked.GetGameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), &first);
}

}  // namespace
}  // namespace ragduel::engine::render
