// Layers: the collision matrix decides which bodies touch; raycasts take a layer mask and a length.
#include "PhysicsFixture.h"

namespace ragduel::testing {
namespace {

using namespace engine;
using namespace engine::physics;

// One case of the matrix: `lands` is the expected result both for the contact hook and for the
// ball's final height.
struct MatrixCase {
  int ballLayer;
  int floorLayer;
  std::vector<std::pair<int, int>> separated;  // pairs switched off in the matrix
  bool lands;
};

class LayerMatrixTest : public PhysicsFixture, public ::testing::WithParamInterface<MatrixCase> {};

// The ball starts at y = 0.5 with radius 0.2 above a floor top at y = 0. After 50 steps, one
// second, a ball that landed rests near y = 0.2 and one that passed through is below zero.
TEST_P(LayerMatrixTest, ABallLandsExactlyWhenTheMatrixLetsItsLayerMeetTheFloors) {
  const MatrixCase& c = GetParam();
  for (auto [a, b] : c.separated) world->SetLayerCollision(a, b, false);
  Floor(c.floorLayer);
  GameObject& ball = Create("Ball");
  ball.SetLayer(c.ballLayer);
  ball.GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
  ball.AddComponent<Rigidbody>();
  ball.AddComponent<Collider>(ColliderDef{.type = ShapeType::Sphere, .radius = 0.2f});
  auto& recorder = ball.AddComponent<ContactRecorder>();

  Step(50);

  // Contact and height are checked apart: a hook without support, or support without a hook, fails
  // one of the two lines.
  EXPECT_EQ(!recorder.collisions.empty(), c.lands);
  EXPECT_EQ(ball.GetTransform().Position().y > 0.0f, c.lands);
  EXPECT_EQ(world->LayersCollide(c.ballLayer, c.floorLayer), c.lands);
  EXPECT_EQ(world->LayersCollide(c.floorLayer, c.ballLayer), c.lands) << "the matrix is symmetric";
}

// The pair 3-8 is switched off in both argument orders. Switching off 3-3, 8-8 and 3-9 must leave
// 3-8 alone, 31 is the last valid layer, and 5-5 shows that a layer can be separated from itself.
INSTANTIATE_TEST_SUITE_P(Pairs, LayerMatrixTest,
                         ::testing::Values(MatrixCase{0, 0, {}, true}, MatrixCase{3, 8, {}, true},
                                           MatrixCase{3, 8, {{3, 8}}, false}, MatrixCase{3, 8, {{8, 3}}, false},
                                           MatrixCase{3, 8, {{3, 3}, {8, 8}, {3, 9}}, true},
                                           MatrixCase{31, 0, {{0, 31}}, false}, MatrixCase{5, 5, {{5, 5}}, false}));

// Valid layers run from 0 to 31, so -1 and 32 sit just outside either end and yield an empty mask.
TEST(LayerMatrixDefaults, EveryLayerCollidesWithAllAndNoLayerOutOfRange) {
  Application app;
  PhysicsWorld world(app);
  EXPECT_EQ(world.CollisionMask(-1), LayerMask::Nothing());
  EXPECT_EQ(world.CollisionMask(32), LayerMask::Nothing());
  EXPECT_EQ(world.CollisionMask(4), LayerMask::Everything());
}

using LayerTest = PhysicsFixture;

// The ball starts touching the floor, its centre one radius up, so the layer changes while a
// contact exists. It must then drop more than 0.7 m in 20 steps (0.4 s), which leaves no room for
// an old contact that lingers.
TEST_F(LayerTest, ABodyMovedToASeparatedLayerStopsColliding) {
  world->SetLayerCollision(2, 0, false);
  Floor();
  GameObject& ball = Ball("Ball", {0.0f, 0.2f, 0.0f}, 0.2f, 1.0f);
  Step(20);
  ASSERT_NEAR(ball.GetTransform().Position().y, 0.2f, 0.02f);
  ball.SetLayer(2);
  Step(20);
  EXPECT_LT(ball.GetTransform().Position().y, -0.5f);
}

// Along +Z from the origin: a wall on layer 1 at 2 m, a body on layer 2 at 4 m whose compound
// holds a child on layer 3 at 6 m, a trigger on layer 4 at 1 m, and a floor below the ray.
class RaycastTest : public PhysicsFixture {
 protected:
  // The base call comes first because it makes the world these objects join. Front faces lie at
  // centre minus half extent: the wall at 2.5 - 0.5 = 2 m, the trigger at 1.5 - 0.5 = 1 m.
  void SetUp() override {
    PhysicsFixture::SetUp();
    Floor(5);
    Box("Wall", {0.0f, 1.0f, 2.5f}, {1.0f, 1.0f, 0.5f}, 0.0f).SetLayer(1);
    GameObject& body = Box("Body", {0.0f, 1.0f, 4.5f}, {0.5f, 0.5f, 0.5f}, 1.0f);
    body.SetLayer(2);
    body.GetComponent<Rigidbody>()->SetKinematic(true);
    // The child has a collider but no body of its own, so it joins its parent's compound while
    // keeping its own layer. Its front face is at 4.5 + 2.0 - 0.5 = 6 m.
    GameObject& child = Create("Child", &body.GetTransform());
    child.SetLayer(3);
    child.GetTransform().SetLocalPosition({0.0f, 0.0f, 2.0f});
    child.AddComponent<Collider>(ColliderDef{.type = ShapeType::Box, .halfExtents = {0.5f, 0.5f, 0.5f}});
    GameObject& trigger = Create("Trigger");
    trigger.SetLayer(4);
    trigger.GetTransform().SetPosition({0.0f, 1.0f, 1.5f});
    trigger.AddComponent<Collider>(
        ColliderDef{.type = ShapeType::Box, .halfExtents = {1.0f, 1.0f, 0.5f}, .isTrigger = true});
  }
};

struct RayCase {
  LayerMask mask;
  float length;
  bool triggers;
  std::string expected;  // the hit object's name, or empty for no hit
  float distance;
};

TEST_F(RaycastTest, TheFirstHitWithinTheLengthOnTheMaskedLayersIsReturned) {
  // Lengths 1.9 and 5.9 end 0.1 m short of a face. Layer 4 in the mask does not reveal the trigger
  // while `triggers` is false, and layer 5 holds only the floor, which runs parallel to the ray 1
  // m below it.
  const std::vector<RayCase> cases = {
      {LayerMask::Everything(), 10.0f, false, "Wall", 2.0f},
      {LayerMask::Everything(), 1.9f, false, "", 0.0f},
      {LayerMask::Everything(), 10.0f, true, "Trigger", 1.0f},
      {LayerMask::Of({2, 3}), 10.0f, false, "Body", 4.0f},
      {LayerMask::Of({3}), 10.0f, false, "Child", 6.0f},
      {LayerMask::Of({3}), 5.9f, false, "", 0.0f},
      {LayerMask::Of({4}), 10.0f, false, "", 0.0f},
      {LayerMask::Of({0, 5}), 10.0f, true, "", 0.0f},
      {LayerMask::Nothing(), 10.0f, true, "", 0.0f},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mask " << c.mask.bits << " length " << c.length << " triggers "
                                      << c.triggers);
    // The direction has length 3 on purpose: distances must come back in metres, so the wall is at
    // 2, not at 2/3.
    const auto hit = world->Raycast({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 3.0f}, c.length, c.mask, c.triggers);
    ASSERT_EQ(hit.has_value(), !c.expected.empty());
    if (!hit) continue;
    EXPECT_EQ(hit->collider->GetGameObject().Name(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    // The ray starts at z = 0 and runs along +Z, so the hit point's z equals the distance.
    EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
  }
}

TEST_F(RaycastTest, ReportsTheBodyOfACompoundChildAndRefusesDegenerateRays) {
  const auto hit = world->Raycast({0.0f, 1.0f, 0.0f}, Axis::Forward, 10.0f, LayerMask::Of({3}));
  ASSERT_TRUE(hit);
  // The scene holds a single Rigidbody, the one on "Body", so a hit on the child's collider must
  // report its parent's body.
  EXPECT_EQ(hit->rigidbody, scene->FindObjectOfType<Rigidbody>());
  EXPECT_FALSE(world->Raycast({0.0f, 1.0f, 0.0f}, Vec3(0.0f), 10.0f));
  EXPECT_FALSE(world->Raycast({0.0f, 1.0f, 0.0f}, Axis::Forward, 0.0f));
  EXPECT_FALSE(world->Raycast({0.0f, 1.0f, 0.0f}, Axis::Forward, -3.0f));
  // From y = 1 straight down to the floor's top at y = 0 is 1 m, within the length of 2.
  const auto down = world->Raycast({0.0f, 1.0f, 0.0f}, -Axis::Up, 2.0f, LayerMask::Of({5}));
  ASSERT_TRUE(down);
  EXPECT_NEAR(down->distance, 1.0f, 1e-3f);
  EXPECT_NEAR(down->normal.y, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace ragduel::testing
