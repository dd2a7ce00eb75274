/*
 * Checks how transforms combine through parents and what changes when an object gets another
 * parent or none. Each test builds a small hierarchy, changes it and compares the world and local
 * values with figures worked out by hand. The last two cover a refused parent and a parent in
 * another scene.
 */
#include <gtest/gtest.h>

#include "support/Fixtures.h"

namespace ragduel::engine {
namespace {

using testing::AppFixture;
using TransformTest = AppFixture;

// Rotations leave small rounding errors, so each component is compared within 0.0001 instead of
// exactly.
void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(TransformTest, WorldPlacementComposesThroughParents) {
  auto& parent = Create("parent");
  parent.GetTransform().SetLocalPosition({1, 2, 3});
  parent.GetTransform().SetLocalRotation(EulerDegrees(0, 90, 0));  // yaw: forward turns to +X
  parent.GetTransform().SetLocalScale(Vec3(2.0f));
  auto& child = Create("child", &parent.GetTransform());
  child.GetTransform().SetLocalPosition({0, 0, 1});
  // Scale comes first, then rotation, then translation: (0,0,1) doubles to (0,0,2), the yaw turns
  // it to (2,0,0), and adding (1,2,3) gives (3,2,3).
  ExpectNear(child.GetTransform().Position(), {3, 2, 3});
  ExpectNear(child.GetTransform().Forward(), Axis::Right);
  ExpectNear(parent.GetTransform().InverseTransformPoint({3, 2, 3}), {0, 0, 1});
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacementOrLocalValues) {
  struct Case {
    bool worldPositionStays;
    Vec3 expectedWorld;
    Vec3 expectedLocal;
  };
  // The new parent sits at (10,0,0), turned 90° about Y and scaled 2; the object sits at (0,0,4).
  for (const Case& c : {Case{true, {0, 0, 4}, {-2, 0, -5}}, Case{false, {18, 0, 0}, {0, 0, 4}}}) {
    auto& parent = Create("parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalRotation(EulerDegrees(0, 90, 0));
    parent.GetTransform().SetLocalScale(Vec3(2.0f));
    auto& object = Create("object");
    object.GetTransform().SetLocalPosition({0, 0, 4});
    // Keeping the world place undoes the parent: (0,0,4) minus (10,0,0) is (-10,0,4), turned back
    // (-4,0,-10), halved (-2,0,-5). Keeping the local values applies it: (0,0,4) doubles, turns to
    // (8,0,0) and lands at (18,0,0).
    object.GetTransform().SetParent(&parent.GetTransform(), c.worldPositionStays);
    SCOPED_TRACE(c.worldPositionStays ? "world stays" : "local stays");
    ExpectNear(object.GetTransform().Position(), c.expectedWorld);
    ExpectNear(object.GetTransform().LocalPosition(), c.expectedLocal);
    ExpectNear(object.GetTransform().LossyScale(), c.worldPositionStays ? Vec3(1.0f) : Vec3(2.0f));
  }
}

TEST_F(TransformTest, UnparentingRestoresWorldValuesAsLocal) {
  auto& parent = Create("parent");
  parent.GetTransform().SetLocalPosition({0, 5, 0});
  auto& child = Create("child", &parent.GetTransform());
  child.GetTransform().SetLocalPosition({1, 0, 0});
  // Without a second argument the world place is kept, so the parent's offset (0,5,0) is folded
  // into the local position.
  child.GetTransform().SetParent(nullptr);
  ExpectNear(child.GetTransform().LocalPosition(), {1, 5, 0});
  EXPECT_EQ(parent.GetTransform().ChildCount(), 0);
}

TEST_F(TransformTest, ParentingUnderOwnDescendantIsRefused) {
  auto& root = Create("root");
  auto& child = Create("child", &root.GetTransform());
  // This would close a loop in the hierarchy. The call leaves both links as they were and logs one
  // error.
  root.GetTransform().SetParent(&child.GetTransform());
  EXPECT_EQ(root.GetTransform().Parent(), nullptr);
  EXPECT_EQ(child.GetTransform().Parent(), &root.GetTransform());
  EXPECT_EQ(log.CountAt(LogLevel::Error), 1);
}

TEST_F(TransformTest, ReparentingUnderInactiveParentDisablesAndMovesScenes) {
  auto& other = app->Scenes().CreateScene("Other");
  auto& parent = other.CreateGameObject("parent");
  parent.SetActive(false);
  auto& object = Create("object");
  object.GetTransform().SetParent(&parent.GetTransform());
  EXPECT_FALSE(object.ActiveInHierarchy());
  EXPECT_EQ(&object.GetScene(), &other);
  EXPECT_TRUE(scene->Objects().empty());
}

}  // namespace
}  // namespace ragduel::engine
