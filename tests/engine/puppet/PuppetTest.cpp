// The active ragdoll: standing still, following a pose, muscle hits and their recovery, death
// and resurrection, disabled mode, and a weapon's mass in a hand.
#include "PuppetFixture.h"

namespace ragduel::testing {
namespace {

using namespace engine;
using namespace engine::physics;
using namespace engine::puppet;

using PuppetTest = PuppetFixture;

// On the floor the legs carry part of the weight; held in the air the pins carry all of it.
class IdleTest : public PuppetFixture, public ::testing::WithParamInterface<float> {};

// 3000 steps make up the minute, so one step is 0.02 s. The largest error over all of them is
// kept, so a brief wobble fails the test just as a slow drift does.
TEST_P(IdleTest, IdleForAMinuteKeepsEveryBoneWithinTwoCentimetresOfItsPose) {
  const float lift = GetParam();
  puppet->Teleport({0.0f, lift, 0.0f}, IdentityQuat());
  Step(50);  // settle
  float worst = 0.0f;
  for (int step = 0; step < 3000; ++step) {
    Step(1);
    worst = std::max(worst, WorstError());
  }
  EXPECT_LT(worst, 0.02f);
  EXPECT_TRUE(AllFinite());
  // The head's centre of mass belongs 1.67 m above the character's origin: at a lift of 0.5 it
  // must stay near 2.17.
  EXPECT_NEAR(puppet->MuscleBody(puppet->MuscleIndex("Head"))->WorldCenterOfMass().y, lift + 1.67f, 0.02f)
      << "upright: gravity is fed forward, so the pins do not sag";
}

INSTANTIATE_TEST_SUITE_P(StandingAndHeld, IdleTest, ::testing::Values(0.0f, 0.5f));

// Raises both arms forward and bends the elbows and knees a little.
class ReachPose : public IPoseSource {
 public:
  // Keeps a reference for looking up bone indices by name, so the puppet must outlive this source.
  explicit ReachPose(const Puppet& puppet) : _puppet(puppet) {}
  void WritePose(PuppetPose& pose) override {
    // Bones not named in this method keep the rotation already in pose.
    for (const char* arm : {"LeftUpperArm", "RightUpperArm"})
      pose.localRotations[static_cast<std::size_t>(_puppet.MuscleIndex(arm))] = EulerDegrees(-70.0f, 0.0f, 0.0f);
    // Rotations are local to the parent bone, so this bend adds to the upper arm's: -70 and -50
    // about the same axis turn the forearm by -120 degrees in all.
    for (const char* elbow : {"LeftForearm", "RightForearm"})
      pose.localRotations[static_cast<std::size_t>(_puppet.MuscleIndex(elbow))] = EulerDegrees(-50.0f, 0.0f, 0.0f);
    pose.localRotations[static_cast<std::size_t>(_puppet.MuscleIndex("Chest"))] = EulerDegrees(10.0f, 15.0f, 0.0f);
  }

 private:
  const Puppet& _puppet;
};

TEST_F(PuppetTest, FollowsAPoseFromItsSourceAndTheMovedRoot) {
  ReachPose pose(*puppet);
  puppet->SetPoseSource(&pose);
  // 75 steps are 1.5 s, the time the bodies get to swing from the standing pose into the new one.
  Step(75);
  EXPECT_LT(WorstError(), 0.03f);
  const int hand = puppet->MuscleIndex("RightHand");
  EXPECT_GT(puppet->MuscleBody(hand)->WorldCenterOfMass().z, 0.3f) << "the hands reach forward";

  // Only the character's transform is moved here, not the bodies; the muscles have to bring them
  // to the new place and heading.
  character->GetTransform().SetPositionAndRotation({0.5f, 0.0f, 0.0f}, EulerDegrees(0.0f, 30.0f, 0.0f));
  Step(75);
  EXPECT_LT(WorstError(), 0.03f);
  EXPECT_NEAR(puppet->MuscleBody(0)->WorldCenterOfMass().x, 0.5f, 0.02f);
  // The pose source is local to this test while the puppet lives on in the fixture, so the pointer
  // is cleared before the source goes out of scope.
  puppet->SetPoseSource(nullptr);
}

struct HitCase {
  float unpin;
  float impulse;  // N·s along +Z
};

// The impulse is 40 in each case, so the growing deviation comes from the unpin value alone. The
// cases share one puppet, so each must end fully recovered or it would distort the next.
TEST_F(PuppetTest, ALargerUnpinLoosensTheStruckMuscleMoreAndItRecovers) {
  const int chest = puppet->MuscleIndex("Chest");
  const int head = puppet->MuscleIndex("Head");
  const int hand = puppet->MuscleIndex("LeftHand");
  const std::vector<HitCase> cases = {{0.0f, 40.0f}, {0.5f, 40.0f}, {1.0f, 40.0f}};
  std::vector<float> deviations;
  Step(25);
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.unpin);
    Rigidbody& body = *puppet->MuscleBody(chest);
    // The push acts at the centre of mass, so by itself it shifts the body without spinning it.
    body.GetGameObject().GetComponent<MuscleHitRelay>()->MuscleHit(c.unpin, {0.0f, 0.0f, c.impulse},
                                                                   body.WorldCenterOfMass());
    // Read before any step, so recovery has not begun: an unpin of 0.5 leaves the chest at 0.5 and
    // the head at 0.75.
    EXPECT_FLOAT_EQ(puppet->Hold(chest), 1.0f - c.unpin);
    EXPECT_FLOAT_EQ(puppet->Hold(head), 1.0f - 0.5f * c.unpin) << "a neighbour loses half as much";
    EXPECT_FLOAT_EQ(puppet->Hold(hand), 1.0f) << "distant muscles keep their hold";
    float worst = 0.0f;
    // The peak over the first half second is what counts, since the muscle is already on its way
    // back by the end of the recovery.
    for (int i = 0; i < 25; ++i) {
      Step(1);
      worst = std::max(worst, glm::length(body.WorldCenterOfMass() - puppet->AnimatedCenterOfMass(chest)));
    }
    deviations.push_back(worst);
    EXPECT_GT(worst, 0.005f) << "the push moves the muscle";
    // Together with the 25 steps above this gives 3.5 s, by which the hold must be exactly full
    // again.
    Step(150);
    EXPECT_FLOAT_EQ(puppet->Hold(chest), 1.0f);
    EXPECT_LT(WorstError(), 0.02f) << "back on its pose after recovering";
    EXPECT_TRUE(AllFinite());
  }
  // Compares the peaks with each other instead of with fixed distances, so retuning the muscles
  // does not break the test as long as the order holds.
  EXPECT_LT(deviations[0], deviations[1]);
  EXPECT_LT(deviations[1], deviations[2]);
}

TEST_F(PuppetTest, KilledItCollapsesToRestOnTheFloorAndResurrectedItStandsAgain) {
  Step(25);
  puppet->Kill();
  EXPECT_EQ(puppet->State(), PuppetState::Dead);
  // Five seconds for the fall and for the bodies to come to rest.
  Step(250);
  EXPECT_TRUE(AllFinite());
  float fastest = 0.0f;
  // Starts above any height a bone can have here, so the first bone replaces it.
  float lowest = 10.0f;
  for (int i = 0; i < puppet->MuscleCount(); ++i) {
    fastest = std::max(fastest, glm::length(puppet->MuscleBody(i)->Velocity()));
    lowest = std::min(lowest, puppet->MuscleBody(i)->WorldCenterOfMass().y);
  }
  EXPECT_LT(fastest, 0.15f) << "at rest";
  EXPECT_GT(lowest, 0.0f) << "nothing sank through the floor";
  EXPECT_LT(puppet->MuscleBody(puppet->MuscleIndex("Head"))->WorldCenterOfMass().y, 0.5f) << "it fell down";

  puppet->Resurrect();
  // Resurrecting is a state of its own: the puppet turns Alive during later steps, not inside the
  // call.
  EXPECT_EQ(puppet->State(), PuppetState::Resurrecting);
  Step(200);
  EXPECT_EQ(puppet->State(), PuppetState::Alive);
  EXPECT_TRUE(AllFinite());
  EXPECT_LT(WorstError(), 0.05f);
}

TEST_F(PuppetTest, DisabledItShowsTheAnimatedBodyAndReturnsOntoItsPose) {
  Step(25);
  puppet->SetDisabled(true);
  // Moved while disabled, so the bones can only reach x = 2 by following the animation.
  character->GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
  Step(10);
  const int head = puppet->MuscleIndex("Head");
  const Transform& headBone = puppet->MuscleBody(head)->GetTransform();
  EXPECT_NEAR(headBone.Position().x, 2.0f, 1e-4f) << "the bones show the animated pose";
  // This is the height of the bone's origin; the head's centre of mass lies 0.12 m higher, at the
  // 1.67 used in the idle test.
  EXPECT_NEAR(headBone.Position().y, 1.55f, 1e-4f);
  // The ray starts at y = 3 and is 2.5 long, so it ends at 0.5, above the floor; only the body
  // could stop it.
  EXPECT_FALSE(world->Raycast({2.0f, 3.0f, 0.0f}, -Axis::Up, 2.5f)) << "nothing left to hit";
  puppet->Kill();  // a dead puppet that is disabled stays where the animation puts it
  Step(5);
  EXPECT_NEAR(headBone.Position().y, 1.55f, 1e-4f);
  puppet->Resurrect();
  Step(60);

  puppet->SetDisabled(false);
  // Measured before any step, so SetDisabled itself must have placed the bodies; the pins had no
  // time to pull them.
  EXPECT_LT(WorstError(), 1e-3f) << "re-enabling teleports every body onto the pose";
  Step(50);
  EXPECT_LT(WorstError(), 0.02f);
  // The same ray that missed while disabled now hits, so the colliders are back.
  EXPECT_TRUE(world->Raycast({2.0f, 3.0f, 0.0f}, -Axis::Up, 2.5f));
}

TEST_F(PuppetTest, TeleportPutsTheWholeBodyThereAtRest) {
  Step(25);
  puppet->Teleport({-3.0f, 0.0f, 1.0f}, EulerDegrees(0.0f, 90.0f, 0.0f));
  // No step has run yet, so the bodies must be in place, and their velocities zero, as soon as
  // Teleport returns.
  EXPECT_LT(WorstError(), 1e-3f);
  for (int i = 0; i < puppet->MuscleCount(); ++i) EXPECT_EQ(puppet->MuscleBody(i)->Velocity(), Vec3(0.0f));
  Step(50);
  EXPECT_LT(WorstError(), 0.02f);
  // Teleport moves the character's own transform as well, not just the bodies.
  EXPECT_NEAR(character->GetTransform().Position().x, -3.0f, 1e-5f);
}

TEST_F(PuppetTest, ASwordInTheHandAddsToItsMassAndTheHandStillHoldsItsPlace) {
  Rigidbody& hand = *puppet->MuscleBody(puppet->MuscleIndex("RightHand"));
  GameObject& sword = Create("Sword", &hand.GetTransform());
  sword.GetTransform().SetLocalPosition({0.0f, -0.1f, 0.45f});
  auto& swordBody = sword.AddComponent<Rigidbody>(RigidbodyDef{.mass = 1.2f, .attachToParent = true});
  sword.AddComponent<Collider>(ColliderDef{.type = ShapeType::Box, .halfExtents = {0.01f, 0.03f, 0.4f}, .sweep = true});
  // The sword's body is attached to its parent, so the hand is simulated with both masses: 0.5 +
  // 1.2 = 1.7, and 0.7 once the sword weighs 0.2.
  EXPECT_FLOAT_EQ(hand.SimulatedMass(), 0.5f + 1.2f);
  Step(100);
  EXPECT_LT(WorstError(), 0.03f);
  swordBody.SetMass(0.2f);  // the weight of the equipped weapon changes at run time
  EXPECT_FLOAT_EQ(hand.SimulatedMass(), 0.7f);
  Step(100);
  EXPECT_LT(WorstError(), 0.03f);
  EXPECT_TRUE(AllFinite());
}

TEST_F(PuppetTest, DestroyingTheCharacterTakesItsBonesAlong) {
  // The reference tests false once its object is gone, so it can be checked safely after the
  // destruction, where a plain pointer could not.
  Ref<GameObject> bone(puppet->MuscleBody(3)->GetGameObject());
  Destroy(*character);
  Step(1);
  EXPECT_FALSE(bone);
  // Physics runs on without the bodies, to show that nothing still steps them.
  Step(5);
}

TEST_F(PuppetTest, AWorldDestroyedBeforeThePuppetLeavesItInert) {
  Step(5);
  engine::Ref<engine::GameObject> fighter(character);
  // The order matters: the world goes first, while the puppet still has bodies that were made in
  // it.
  world.reset();
  Destroy(*character);
  Step(1);  // the puppet's OnDisable must not reach the freed world
  EXPECT_FALSE(fighter);
}

}  // namespace
}  // namespace ragduel::testing
