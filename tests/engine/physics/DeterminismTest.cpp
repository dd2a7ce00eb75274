// The same scene from the same seed gives the same simulation, bit for bit.
#include <bit>
#include <cstdint>

#include "PhysicsFixture.h"

namespace ragduel::testing {
namespace {

using namespace engine;
using namespace engine::physics;

// FNV-1a over the bits of every body's placement and velocity.
std::uint64_t Hash(const Scene& scene) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  auto mix = [&](float value) {
    hash ^= std::bit_cast<std::uint32_t>(value);
    hash *= 0x100000001b3ull;
  };
  for (Rigidbody* body : scene.FindObjectsOfType<Rigidbody>()) {
    const Transform& t = body->GetTransform();
    for (float v : {t.Position().x, t.Position().y, t.Position().z, t.Rotation().x, t.Rotation().y, t.Rotation().z,
                    t.Rotation().w, body->Velocity().x, body->Velocity().y, body->Velocity().z})
      mix(v);
  }
  return hash;
}

class DeterminismTest : public PhysicsFixture {
 protected:
  // A pile of boxes, balls and a jointed pair dropped from seeded random places; returns the hash
  // after `steps` fixed steps.
  std::uint64_t Run(std::uint64_t seed, int steps) {
    TearDown();
    app = std::make_unique<Application>(ApplicationSettings{.seed = seed});
    scene = &app->Scenes().CreateScene("Test");
    SetUp();
    Floor();
    Random& random = Random::Engine();
    for (int i = 0; i < 24; ++i) {
      const Vec3 at{random.Range(-1.0f, 1.0f), 0.5f + 0.45f * static_cast<float>(i), random.Range(-1.0f, 1.0f)};
      GameObject& object = i % 2 ? Box("Box", at, Vec3(0.2f), 1.0f + random.Value()) : Ball("Ball", at, 0.2f, 1.0f);
      object.GetTransform().SetRotation(EulerDegrees(random.Range(0.0f, 90.0f), random.Range(0.0f, 90.0f), 0.0f));
    }
    Rigidbody& a = *Box("A", {3.0f, 2.0f, 0.0f}, Vec3(0.2f), 1.0f).GetComponent<Rigidbody>();
    Rigidbody& b = *Box("B", {3.0f, 1.5f, 0.0f}, Vec3(0.2f), 1.0f).GetComponent<Rigidbody>();
    joint = std::make_unique<Joint>(JointDef{
        .parent = &a, .child = &b, .anchorInParent = {0.0f, -0.25f, 0.0f}, .anchorInChild = {0.0f, 0.25f, 0.0f}});
    joint->SetMotors({1.0f, 0.0f, 0.0f}, Vec3(5.0f));
    Step(steps);
    return Hash(*scene);
  }
  void TearDown() override {
    joint.reset();
    PhysicsFixture::TearDown();
  }
  std::unique_ptr<Joint> joint;
};

TEST_F(DeterminismTest, SameSeedSameHashAfterManySteps) {
  const std::uint64_t first = Run(7, 300);
  const std::uint64_t again = Run(7, 300);
  const std::uint64_t other = Run(8, 300);
  const std::uint64_t shorter = Run(7, 299);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other) << "the hash sees the seed's different start";
  EXPECT_NE(first, shorter) << "the pile is still moving at the end";
}

}  // namespace
}  // namespace ragduel::testing
