// Bodies: an attached weapon's mass feeds the hand, kinematic bodies follow their transforms,
// moved transforms teleport dynamic bodies, forces and bad masses.
#include "PhysicsFixture.h"

namespace ragduel::testing {
namespace {

using namespace engine;
using namespace engine::physics;

// Without gravity, velocities change only through what a test applies, so the expected numbers can
// be worked out by hand.
class RigidbodyTest : public PhysicsFixture {
 protected:
  PhysicsWorldDef Def() const override { return {.gravity = {0.0f, 0.0f, 0.0f}}; }

  // A 1 kg hand at the origin holding a weapon whose blade centre is 0.6 m along +X.
  Rigidbody& Hand() {
    // The hand gets its body before the weapon is created, so the weapon's `attachToParent` body
    // finds a parent body to feed.
    GameObject& hand = Box("Hand", {0.0f, 1.0f, 0.0f}, {0.05f, 0.05f, 0.05f}, 1.0f);
    GameObject& weapon = Create("Weapon", &hand.GetTransform());
    weapon.GetTransform().SetLocalPosition({0.6f, 0.0f, 0.0f});
    weaponBody = &weapon.AddComponent<Rigidbody>(RigidbodyDef{.mass = 0.5f, .attachToParent = true});
    weapon.AddComponent<Collider>(ColliderDef{.type = ShapeType::Box, .halfExtents = {0.4f, 0.02f, 0.02f}});
    return *hand.GetComponent<Rigidbody>();
  }
  // Set by Hand() and owned by the weapon's object; null until a test has called Hand().
  Rigidbody* weaponBody = nullptr;
};

// Mass() stays each body's own share, while SimulatedMass() and LocalCenterOfMass() on the hand
// describe hand and weapon together.
TEST_F(RigidbodyTest, AnAttachedWeaponsMassFeedsTheHandAndFollowsRunTimeChanges) {
  Rigidbody& hand = Hand();
  EXPECT_FLOAT_EQ(hand.Mass(), 1.0f);
  EXPECT_FLOAT_EQ(hand.SimulatedMass(), 1.5f);
  EXPECT_NEAR(hand.LocalCenterOfMass().x, 0.2f, 1e-4f) << "0.5 kg at 0.6 m with 1 kg at 0";
  EXPECT_FLOAT_EQ(weaponBody->Mass(), 0.5f);
  EXPECT_NEAR(weaponBody->WorldCenterOfMass().x, 0.6f, 1e-5f);

  // The simulation moves the whole: an impulse through the centre changes velocity by J / m.
  hand.AddForce({3.0f, 0.0f, 0.0f}, ForceMode::Impulse);
  // J / m = 3 / 1.5 = 2 m/s; the hand's own 1 kg would give 3.
  EXPECT_NEAR(hand.Velocity().x, 2.0f, 1e-4f);

  // The new mass must reach the hand without a step: 1 + 2 = 3 kg, with the centre at 2 * 0.6 / 3
  // = 0.4 m.
  weaponBody->SetMass(2.0f);
  EXPECT_FLOAT_EQ(hand.SimulatedMass(), 3.0f);
  EXPECT_NEAR(hand.LocalCenterOfMass().x, 0.4f, 1e-4f);
  // Clearing the earlier 2 m/s leaves the next impulse alone to account for the result, 6 / 3 = 2
  // m/s.
  hand.SetVelocity(Vec3(0.0f));
  weaponBody->AddForce({6.0f, 0.0f, 0.0f}, ForceMode::Impulse);
  EXPECT_NEAR(hand.Velocity().x, 2.0f, 1e-4f) << "an impulse on the weapon moves hand and weapon";

  weaponBody->SetMass(0.0f);  // a weapon without weight: allowed for an attached body
  EXPECT_FLOAT_EQ(hand.SimulatedMass(), 1.0f);
  EXPECT_NEAR(hand.LocalCenterOfMass().x, 0.0f, 1e-4f);
  // Zero is refused with an error for a standalone body, so the empty error log shows that the
  // attached case takes another path.
  EXPECT_EQ(log.CountAt(LogLevel::Error), 0);
}

// With 1 kg each, the shared centre lies at 0.6 / 2 = 0.3 m from the hand. The weapon's centre is
// 0.3 m beyond it and moves at 2 rad/s * 0.3 m = 0.6 m/s, while the hand's Velocity() is that of
// the shared centre, which stays at rest.
TEST_F(RigidbodyTest, AWeaponThatSpinsWithTheHandReportsTheVelocityOfItsOwnCentre) {
  Rigidbody& hand = Hand();
  weaponBody->SetMass(1.0f);  // centre of mass halfway, 0.3 m out
  hand.SetAngularVelocity({0.0f, 0.0f, 2.0f});
  Step(1);
  const Vec3 arm = weaponBody->WorldCenterOfMass() - hand.WorldCenterOfMass();
  EXPECT_NEAR(glm::length(arm), 0.3f, 1e-3f);
  EXPECT_NEAR(glm::length(weaponBody->Velocity()), 0.6f, 1e-2f);
  EXPECT_NEAR(glm::length(hand.Velocity()), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(weaponBody->GetTransform().Position() - hand.GetTransform().Position()), 0.6f, 1e-4f)
      << "the weapon's object rides along with the hand";
}

TEST_F(RigidbodyTest, AStandaloneBodyRefusesANonPositiveMass) {
  GameObject& box = Box("Crate", Vec3(0.0f), Vec3(0.5f), 4.0f);
  auto& body = *box.GetComponent<Rigidbody>();
  body.SetMass(0.0f);
  body.SetMass(-1.0f);
  EXPECT_FLOAT_EQ(body.Mass(), 4.0f);
  EXPECT_FLOAT_EQ(body.SimulatedMass(), 4.0f);
  // The expected text carries the value 0.000000 and so belongs to the first call; the refusal of
  // -1 shows in the unchanged mass.
  EXPECT_EQ(log.Count(LogLevel::Error, "Rigidbody 'Crate': mass must be positive, got 0.000000"), 1);
  body.AddForce({0.0f, 8.0f, 0.0f});  // newtons over one step
  Step(1);
  // 8 N on 4 kg is 2 m/s², over 0.02 s 0.04 m/s. A force that persisted would give 0.08 after the
  // second step.
  EXPECT_NEAR(body.Velocity().y, 8.0f / 4.0f * 0.02f, 1e-4f);
  Step(1);
  EXPECT_NEAR(body.Velocity().y, 8.0f / 4.0f * 0.02f, 1e-4f) << "a force lasts one step";
}

TEST_F(RigidbodyTest, KinematicBodiesFollowTheirTransformAndPushWithTheirVelocity) {
  GameObject& paddle = Box("Paddle", {-1.0f, 0.0f, 0.0f}, {0.1f, 0.5f, 0.5f}, 1.0f);
  auto& kinematic = *paddle.GetComponent<Rigidbody>();
  kinematic.SetKinematic(true);
  GameObject& ball = Ball("Ball", {0.0f, 0.0f, 0.0f}, 0.2f, 1.0f);
  auto& recorder = ball.AddComponent<ContactRecorder>();
  // The gap from the paddle's face at -0.9 to the ball's side at -0.2 is 0.7 m, about 7 steps at
  // 0.1 m each; 20 is only a bound. Stopping at the first contact keeps the velocities read below
  // those of the step that hit.
  for (int i = 0; i < 20 && recorder.collisions.empty(); ++i) {
    paddle.GetTransform().SetPosition(paddle.GetTransform().Position() + Vec3(0.1f, 0.0f, 0.0f));  // 5 m/s
    Step(1);
  }
  ASSERT_EQ(recorder.collisions.size(), 1u);
  // The relative velocity is the recorder's own minus the other's: 0 - 5 = -5.
  EXPECT_NEAR(recorder.collisions[0].relativeVelocity.x, -5.0f, 0.05f) << "the ball sees the paddle come at 5 m/s";
  EXPECT_NEAR(kinematic.Velocity().x, 5.0f, 1e-3f);
  EXPECT_GT(ball.GetComponent<Rigidbody>()->Velocity().x, 4.0f);
}

// The two ways to move a body differ: a changed transform keeps the velocity, so the next step
// adds 1 m/s * 0.02 s to x = 10, while Teleport() clears it and takes effect without a step.
TEST_F(RigidbodyTest, MovingADynamicBodysTransformTeleportsItAndKeepsItsVelocity) {
  GameObject& ball = Ball("Ball", Vec3(0.0f), 0.2f, 1.0f);
  auto& body = *ball.GetComponent<Rigidbody>();
  body.SetVelocity({1.0f, 0.0f, 0.0f});
  Step(1);
  ball.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
  Step(1);
  EXPECT_NEAR(ball.GetTransform().Position().x, 10.02f, 1e-4f);
  body.Teleport({-5.0f, 0.0f, 0.0f}, IdentityQuat());
  EXPECT_EQ(body.Velocity(), Vec3(0.0f));
  EXPECT_NEAR(body.WorldCenterOfMass().x, -5.0f, 1e-5f);
}

TEST_F(RigidbodyTest, AnUnsimulatedBodyNeitherMovesNorCollides) {
  GameObject& ball = Ball("Ball", Vec3(0.0f), 0.2f, 1.0f);
  auto& body = *ball.GetComponent<Rigidbody>();
  body.SetVelocity({1.0f, 0.0f, 0.0f});
  body.SetSimulated(false);
  Step(5);
  EXPECT_EQ(ball.GetTransform().Position(), Vec3(0.0f));
  EXPECT_EQ(body.Velocity(), Vec3(0.0f)) << "what reads speeds (stamina) sees it still";
  // The ray would meet the ball's top at y = 0.2 after 4.8 m, so a miss means that queries skip
  // the body too.
  EXPECT_FALSE(world->Raycast({0.0f, 5.0f, 0.0f}, -Axis::Up, 10.0f));
  // The velocity read as zero but was kept: 5 steps at 1 m/s cover 5 * 0.02 = 0.1 m.
  body.SetSimulated(true);
  Step(5);
  EXPECT_NEAR(ball.GetTransform().Position().x, 0.1f, 1e-3f) << "it resumes with its velocity";
}

}  // namespace
}  // namespace ragduel::testing

namespace ragduel::testing {
namespace {

using namespace engine;
using namespace engine::physics;

// Built without the fixture, whose TearDown removes objects before the world; here the world goes
// first, and bodies and joint must answer with zeros or do nothing.
TEST(PhysicsWorldLifetime, AWorldDestroyedBeforeItsObjectsLeavesThemInert) {
  auto app = std::make_unique<Application>();
  Scene& scene = app->Scenes().CreateScene("Test");
  auto world = std::make_unique<PhysicsWorld>(*app);
  GameObject& a = scene.CreateGameObject("A");
  auto& bodyA = a.AddComponent<Rigidbody>();
  a.AddComponent<Collider>();
  GameObject& b = scene.CreateGameObject("B");
  b.GetTransform().SetPosition({0.0f, -1.5f, 0.0f});
  auto& bodyB = b.AddComponent<Rigidbody>();
  b.AddComponent<Collider>();
  // Both anchors meet at y = -0.75: 0 - 0.75 from A and -1.5 + 0.75 from B, so the joint starts
  // without strain.
  auto joint = std::make_unique<Joint>(JointDef{.parent = &bodyA, .child = &bodyB, .anchorInParent = {0.0f, -0.75f, 0.0f},
                                                .anchorInChild = {0.0f, 0.75f, 0.0f}});
  app->Tick(0.02f);
  // A has fallen, so the world did simulate these objects and the zero velocity after its reset is
  // not just the starting value.
  EXPECT_LT(a.GetTransform().Position().y, 0.0f);
  world.reset();
  EXPECT_EQ(bodyA.Velocity(), Vec3(0.0f));
  joint->SetMotors(Vec3(1.0f), Vec3(1.0f));
  EXPECT_EQ(joint->Angles(), Vec3(0.0f));
  // B goes while the joint made with its body still exists, so the joint's own destruction below
  // comes after both the world and B.
  Destroy(b);
  app->Tick(0.02f);  // no world steps any more, and destruction reaches no freed Bullet object
  joint.reset();
  app.reset();
}

}  // namespace
}  // namespace ragduel::testing
