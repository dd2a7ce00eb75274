// Fast blades: a spinning blade moves many times its own thickness per step, so only the sweep
// from its previous to its current placement sees it pass through a thin post, also one that only
// its tip reaches (the sweep's pre-check must count the blade's reach, not its origin's path).
#include <numbers>

#include "PhysicsFixture.h"

namespace ragduel::testing {
namespace {

using namespace engine;
using namespace engine::physics;

constexpr float Spin = 30.0f;  // rad/s: 0.6 rad per step, 21 m/s at a post 0.7 m out
// Metres from the blade's axis; the blade reaches 0.9 m.
constexpr float PostRadii[] = {0.7f, 0.88f};

class SweepTest : public PhysicsFixture {
 protected:
  PhysicsWorldDef Def() const override { return {.gravity = {0.0f, 0.0f, 0.0f}}; }

  // Spins a blade from `startAngle` about +Y and returns the first contact with the post, if any.
  // A kinematic blade is turned by its transform instead.
  std::optional<Collision> Swing(float postRadius, float startAngle, bool sweep, bool kinematic = false) {
    GameObject& post = Box("Post", {-postRadius, 0.0f, 0.0f}, {0.01f, 0.5f, 0.01f}, 0.0f);
    GameObject& blade = Create("Blade");
    blade.GetTransform().SetRotation(glm::angleAxis(startAngle, Axis::Up));
    auto& body =
        blade.AddComponent<Rigidbody>(RigidbodyDef{.mass = 1.0f, .linearDamping = 0.0f, .angularDamping = 0.0f});
    blade.AddComponent<Collider>(
        ColliderDef{.type = ShapeType::Box, .halfExtents = {0.9f, 0.05f, 0.01f}, .sweep = sweep});
    auto& recorder = blade.AddComponent<ContactRecorder>();
    body.SetAngularVelocity({0.0f, Spin, 0.0f});
    body.SetKinematic(kinematic);
    for (int step = 0; step < 12; ++step) {  // a little more than one turn
      if (kinematic)
        blade.GetTransform().SetRotation(glm::angleAxis(Spin * 0.02f, Axis::Up) * blade.GetTransform().Rotation());
      Step(1);
    }
    std::optional<Collision> first;
    if (!recorder.collisions.empty()) first = recorder.collisions.front();
    Destroy(post);
    Destroy(blade);
    Tick(1, 0.0f);
    return first;
  }
};

class SweepKindTest : public SweepTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SweepKindTest, ASpinningBladeHitsTheThinPostFromEveryStartingAngle) {
  const bool kinematic = GetParam();
  for (const float postRadius : PostRadii) {
    SCOPED_TRACE(postRadius);
    int missedWithoutSweep = 0;
    for (int phase = 0; phase < 12; ++phase) {
      const float start = 0.1f + 0.05f * static_cast<float>(phase);
      SCOPED_TRACE(start);
      const std::optional<Collision> hit = Swing(postRadius, start, true, kinematic);
      ASSERT_TRUE(hit.has_value());
      const Vec3 point = hit->contacts.front().point;
      EXPECT_NEAR(glm::length(Vec3(point.x, 0.0f, point.z)), postRadius, 0.05f) << "the hit is at the post";
      EXPECT_NEAR(glm::length(hit->relativeVelocity), Spin * postRadius, 0.15f * Spin * postRadius)
          << "the blade's speed at the post, not at its centre";
      EXPECT_GT(glm::dot(hit->contacts.front().normal, glm::normalize(hit->relativeVelocity)), 0.5f)
          << "the normal points from the blade toward the post it moves into";
      if (!Swing(postRadius, start, false, kinematic)) ++missedWithoutSweep;
    }
    EXPECT_GT(missedWithoutSweep, 6) << "the setup is fast enough that the discrete step alone misses";
  }
}

INSTANTIATE_TEST_SUITE_P(DynamicAndKinematic, SweepKindTest, ::testing::Bool());

// A blade thrown sideways (and turning) past a thin post, over one step: at neither end of the
// step does it overlap the post, only on the way, early or late in the step. The blade lies along
// X, 0.9 m each side; the post stands at the origin, 0.02 m thick.
struct Throw {
  const char* name;
  float speed;  // m/s along +Z, so the step moves it speed * 0.02 m
  float at;     // the share of the step after which its centre passes the post's plane
  float reach;  // metres from the blade's centre to the post, along the blade
  float spin;   // rad/s about +Y
  bool hits;
};
void PrintTo(const Throw& t, std::ostream* os) { *os << t.name; }

class SweepThrowTest : public SweepTest, public ::testing::WithParamInterface<Throw> {};

TEST_P(SweepThrowTest, ABladePassingThroughAThinPostWithinOneStepHitsIt) {
  const Throw& p = GetParam();
  Box("Post", {0.0f, 0.0f, 0.0f}, {0.01f, 0.5f, 0.01f}, 0.0f);
  GameObject& blade = Create("Blade");
  const float travel = p.speed * 0.02f;
  blade.GetTransform().SetPosition({-p.reach, 0.0f, -p.at * travel});
  auto& body = blade.AddComponent<Rigidbody>(RigidbodyDef{.mass = 1.0f, .linearDamping = 0.0f, .angularDamping = 0.0f});
  blade.AddComponent<Collider>(ColliderDef{.type = ShapeType::Box, .halfExtents = {0.9f, 0.05f, 0.01f}, .sweep = true});
  auto& recorder = blade.AddComponent<ContactRecorder>();
  body.SetVelocity({0.0f, 0.0f, p.speed});
  body.SetAngularVelocity({0.0f, p.spin, 0.0f});
  Step(1);
  EXPECT_EQ(!recorder.collisions.empty(), p.hits);
}

// A body of several colliders is searched collider by collider: the blade passing one thin post
// of a kinematic rack of three hits that post, and only it.
TEST_F(SweepTest, ABladeThrownThroughARackOfPostsHitsThePostItPassesThrough) {
  GameObject& rack = Create("Rack");
  rack.AddComponent<Rigidbody>(RigidbodyDef{.mass = 1.0f, .kinematic = true});
  std::vector<Collider*> posts;
  for (const float x : {-2.0f, 0.0f, 2.0f}) {
    GameObject& post = Create("Post", &rack.GetTransform());
    post.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
    posts.push_back(
        &post.AddComponent<Collider>(ColliderDef{.type = ShapeType::Box, .halfExtents = {0.01f, 0.5f, 0.01f}}));
  }
  GameObject& blade = Create("Blade");
  blade.GetTransform().SetPosition({-0.8f, 0.0f, -0.06f});
  auto& body = blade.AddComponent<Rigidbody>(RigidbodyDef{.mass = 1.0f, .linearDamping = 0.0f, .angularDamping = 0.0f});
  blade.AddComponent<Collider>(ColliderDef{.type = ShapeType::Box, .halfExtents = {0.9f, 0.05f, 0.01f}, .sweep = true});
  auto& recorder = blade.AddComponent<ContactRecorder>();
  body.SetVelocity({0.0f, 0.0f, 20.0f});
  Step(1);
  ASSERT_EQ(recorder.collisions.size(), 1u);
  EXPECT_EQ(recorder.collisions.front().collider, posts[1]);
}

INSTANTIATE_TEST_SUITE_P(Throws, SweepThrowTest,
                         ::testing::Values(Throw{"StraightAtTheCentre", 20.0f, 0.5f, 0.0f, 0.0f, true},
                                           Throw{"EarlyNearTheTip", 20.0f, 0.15f, 0.85f, 0.0f, true},
                                           Throw{"LateNearTheTip", 20.0f, 0.85f, 0.85f, 0.0f, true},
                                           Throw{"TurningEarlyNearTheTip", 20.0f, 0.2f, 0.8f, 5.0f, true},
                                           Throw{"FastAndTurningHardLate", 60.0f, 0.8f, 0.1f, 50.0f, true},
                                           Throw{"PastTheTip", 20.0f, 0.2f, 1.0f, 0.0f, false}),
                         [](const ::testing::TestParamInfo<Throw>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ragduel::testing
