// Contact-begin events: impact speed, points and normals on both sides, one begin per touch,
// compound children, and hooks that destroy objects.
#include <cmath>

#include "PhysicsFixture.h"

namespace ragduel::testing {
namespace {

using namespace engine;
using namespace engine::physics;

struct DropCase {
  float height;  // metres fallen before the ball touches the floor
  int substeps;
};

class DropTest : public PhysicsFixture, public ::testing::WithParamInterface<DropCase> {
 protected:
  // Supplies the world's settings from the test parameter, so each case runs in a world with its
  // own number of substeps.
  PhysicsWorldDef Def() const override { return {.substeps = GetParam().substeps}; }
};

TEST_P(DropTest, BothSidesSeeTheImpactSpeedAtTheContactWithNormalsTowardEachOther) {
  const float radius = 0.25f;
  GameObject& floor = Floor();
  // The centre starts one radius above the drop height, so the ball's lowest point falls exactly
  // that height to the floor at y = 0.
  GameObject& ball = Ball("Ball", {0.3f, GetParam().height + radius, -0.2f}, radius, 2.0f);
  auto& onBall = ball.AddComponent<ContactRecorder>();
  auto& onFloor = floor.AddComponent<ContactRecorder>();

  Step(150);

  ASSERT_EQ(onBall.collisions.size(), 1u) << "one begin for one landing, however long it rests";
  ASSERT_EQ(onFloor.collisions.size(), 1u);
  const Collision& b = onBall.collisions[0];
  const Collision& f = onFloor.collisions[0];
  // Speed after a free fall, the root of 2gh: about 6.26 m/s from 2 m and 9.90 m/s from 5 m. The 6
  // percent allows for a fall computed in discrete steps.
  const float expected = std::sqrt(2.0f * 9.81f * GetParam().height);
  EXPECT_NEAR(glm::length(b.relativeVelocity), expected, 0.06f * expected);
  EXPECT_LT(b.relativeVelocity.y, 0.0f) << "the ball moves down relative to the floor";
  EXPECT_EQ(f.relativeVelocity, -b.relativeVelocity);

  ASSERT_FALSE(b.contacts.empty());
  const ContactPoint& first = b.contacts.front();
  EXPECT_NEAR(first.point.x, 0.3f, 0.02f);
  EXPECT_NEAR(first.point.z, -0.2f, 0.02f);
  EXPECT_NEAR(first.point.y, 0.0f, 0.1f);
  EXPECT_NEAR(first.normal.y, -1.0f, 1e-3f) << "from the ball toward the floor";
  EXPECT_NEAR(f.contacts.front().normal.y, 1.0f, 1e-3f) << "from the floor toward the ball";
  EXPECT_EQ(f.contacts.front().point, first.point);

  EXPECT_EQ(b.collider, floor.GetComponent<Collider>());
  EXPECT_EQ(b.rigidbody, nullptr) << "the floor is static";
  EXPECT_EQ(b.gameObject, &floor);
  EXPECT_EQ(f.collider, ball.GetComponent<Collider>());
  EXPECT_EQ(f.rigidbody, ball.GetComponent<Rigidbody>());
  EXPECT_EQ(f.gameObject, &ball);
  // In a report thisCollider is the listener's own side, while collider, rigidbody and gameObject
  // describe the other side.
  EXPECT_EQ(first.thisCollider, ball.GetComponent<Collider>());
  EXPECT_NEAR(ball.GetTransform().Position().y, radius, 0.02f) << "it rests on the floor";
}

// The 2 m drop appears with 1 and with 4 substeps, as the reported impact speed must not depend on
// how a step is divided.
INSTANTIATE_TEST_SUITE_P(Heights, DropTest,
                         ::testing::Values(DropCase{0.5f, 1}, DropCase{2.0f, 1}, DropCase{5.0f, 1}, DropCase{2.0f, 4}));

using ContactTest = PhysicsFixture;

// The ball starts at a height equal to its radius, so it touches at once. Thrown up at 4 m/s it
// rises about 0.8 m and comes back at nearly the same speed, hence the bound of 3.5.
TEST_F(ContactTest, ABodyThatLeavesAndReturnsBeginsAgain) {
  Floor();
  GameObject& ball = Ball("Ball", {0.0f, 0.25f, 0.0f}, 0.25f, 1.0f);
  auto& recorder = ball.AddComponent<ContactRecorder>();
  Step(10);
  ASSERT_EQ(recorder.collisions.size(), 1u);
  ball.GetComponent<Rigidbody>()->SetVelocity({0.0f, 4.0f, 0.0f});
  Step(100);
  EXPECT_EQ(recorder.collisions.size(), 2u);
  EXPECT_GT(glm::length(recorder.collisions[1].relativeVelocity), 3.5f);
}

TEST_F(ContactTest, AWeaponOnAHandReportsItsOwnColliderAndBody) {
  auto& onFloor = Floor().AddComponent<ContactRecorder>();
  GameObject& hand = Box("Hand", {0.0f, 1.0f, 0.0f}, {0.05f, 0.05f, 0.05f}, 1.0f);
  GameObject& weapon = Create("Weapon", &hand.GetTransform());
  weapon.GetTransform().SetLocalPosition({0.0f, -0.5f, 0.0f});
  weapon.AddComponent<Rigidbody>(RigidbodyDef{.mass = 0.5f, .attachToParent = true});
  GameObject& blade = Create("Blade", &weapon.GetTransform());
  blade.AddComponent<Collider>(ColliderDef{.type = ShapeType::Box, .halfExtents = {0.02f, 0.4f, 0.02f}});
  auto& onBlade = blade.AddComponent<ContactRecorder>();
  auto& onWeapon = weapon.AddComponent<ContactRecorder>();
  auto& onHand = hand.AddComponent<ContactRecorder>();

  Step(60);

  ASSERT_FALSE(onBlade.collisions.empty()) << "the blade hits the floor first";
  EXPECT_EQ(onBlade.collisions[0].thisCollider, blade.GetComponent<Collider>());
  EXPECT_EQ(onWeapon.collisions.size(), onBlade.collisions.size()) << "the blade's body's object hears it too";
  ASSERT_FALSE(onFloor.collisions.empty());
  EXPECT_EQ(onFloor.collisions[0].collider, blade.GetComponent<Collider>());
  EXPECT_EQ(onFloor.collisions[0].rigidbody, weapon.GetComponent<Rigidbody>());
  // For a collider with a body, gameObject is the body's object, not the blade that was touched.
  // The static floor has no body, and there it is the collider's own object.
  EXPECT_EQ(onFloor.collisions[0].gameObject, &weapon);
  EXPECT_TRUE(onHand.collisions.empty()) << "the hand's own object is neither the collider's nor its body's";
}

// Destroys another object from inside its hook.
class DestroyOnContact : public Component, public ICollisionListener {
 public:
  // May stay null, in which case the hook only counts.
  GameObject* victim = nullptr;
  int* heard = nullptr;  // outlives this component
  void OnCollisionEnter(const Collision&) override {
    ++*heard;
    if (victim) Destroy(*victim);
  }
};

// A and B have the same size and start at the same height, so they land together. A's hook
// destroys B and B's hook destroys the floor, so the remaining events of that step concern objects
// already marked for destruction.
TEST_F(ContactTest, DestroyingObjectsInsideAHookIsSafe) {
  GameObject& floor = Floor();
  GameObject& a = Ball("A", {-1.0f, 1.0f, 0.0f}, 0.25f, 1.0f);
  GameObject& b = Ball("B", {1.0f, 1.0f, 0.0f}, 0.25f, 1.0f);
  auto& onA = a.AddComponent<DestroyOnContact>();
  auto& onB = b.AddComponent<DestroyOnContact>();
  int heardA = 0;
  int heardB = 0;
  onA.victim = &b;
  onA.heard = &heardA;
  onB.victim = &floor;
  onB.heard = &heardB;
  // These references turn false once their object is gone, so they can still be tested after the
  // step, when the plain references b and floor must not be used.
  Ref<GameObject> bRef(b);
  Ref<GameObject> floorRef(floor);

  Step(40);

  EXPECT_EQ(heardA, 1);
  EXPECT_EQ(heardB, 1) << "destruction is deferred: B still hears its own landing";
  EXPECT_FALSE(bRef);
  EXPECT_FALSE(floorRef);
  const float before = a.GetTransform().Position().y;
  Step(20);
  EXPECT_LT(a.GetTransform().Position().y, before - 0.1f) << "with the floor gone, A falls";
}

// There is no floor here, so only the zone could hold the ball up. It has to fall 2 m, from y = 1
// to below -1, which takes about 0.64 s, and must be reported once to each side on the way.
TEST_F(ContactTest, TriggersReportEnteringCollidersToBothSidesAndPushNothing) {
  GameObject& zone = Create("Zone");
  zone.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  zone.AddComponent<Collider>(
      ColliderDef{.type = ShapeType::Box, .halfExtents = {1.0f, 0.1f, 1.0f}, .isTrigger = true});
  auto& onZone = zone.AddComponent<ContactRecorder>();
  GameObject& ball = Ball("Ball", {0.0f, 1.0f, 0.0f}, 0.1f, 1.0f);
  auto& onBall = ball.AddComponent<ContactRecorder>();

  Step(50);

  ASSERT_EQ(onZone.triggers.size(), 1u);
  EXPECT_EQ(onZone.triggers[0], ball.GetComponent<Collider>());
  ASSERT_EQ(onBall.triggers.size(), 1u);
  EXPECT_EQ(onBall.triggers[0], zone.GetComponent<Collider>());
  EXPECT_TRUE(onBall.collisions.empty());
  EXPECT_LT(ball.GetTransform().Position().y, -1.0f) << "it fell through the trigger";
}

}  // namespace
}  // namespace ragduel::testing
