// The particles the GL renderer draws, gathered headless: whose particles are drawn and how each
// becomes a camera-facing square.
#include <gtest/gtest.h>

#include "engine/particles/Particles.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleDrawList.h"
#include "support/Fixtures.h"

namespace ragduel::engine::render {
namespace {

using particles::ParticleSystem;
using particles::ParticleSystemDef;

class ParticleDrawListTest : public testing::AppFixture {
 protected:
  // A system at `position` holding `count` particles that have flown a little apart.
  ParticleSystem& Sparks(const char* name, Vec3 position, int count, ParticleSystemDef def = Spark()) {
    GameObject& object = Create(name);
    object.GetTransform().SetPosition(position);
    auto& system = object.AddComponent<ParticleSystem>(def);
    // Emitting comes first, as Simulate moves only particles that exist. At speeds of 1 to 3, 0.1
    // s carries them about 0.1 to 0.3 units, and with a lifetime of 5 none has died.
    system.Emit(count);
    system.Simulate(0.1f);
    return system;
  }
  static ParticleSystemDef Spark() {
    return {.startLifetime = {5, 5},
            .startSpeed = {1, 3},
            .startSize = {0.05f, 0.2f},
            .startColor = {1, 0.6f, 0.2f, 0.9f},
            .coneAngle = 60.0f};
  }
  Camera& MakeCamera(Vec3 eulerDegrees = Vec3(0.0f)) {
    Camera& camera = Create("camera").AddComponent<Camera>();
    // Unrotated, the camera looks along +Z from z = -5, so systems placed around z = 0 are in
    // front of it.
    camera.GetTransform().SetPositionAndRotation({0, 1, -5},
                                                 EulerDegrees(eulerDegrees.x, eulerDegrees.y, eulerDegrees.z));
    return camera;
  }
  // The centre of the particle's quad.
  Vec3 Centre(int particle) const {
    // Each particle owns four vertices in a row, so particle 2 has vertices 8 to 11; their average
    // is the middle of the square. Valid only after Build has filled the list.
    const auto& v = list.Vertices();
    const auto i = static_cast<std::size_t>(particle) * 4;
    return (v[i].position + v[i + 1].position + v[i + 2].position + v[i + 3].position) * 0.25f;
  }

  ParticleDrawList list;
};

TEST_F(ParticleDrawListTest, DrawsTheLiveParticlesOfActiveEnabledSystemsOnly) {
  ParticleSystem& first = Sparks("first", {0, 1, 0}, 3);
  // Switched off after its particles were emitted, so it is left out for its state and not for
  // being empty. The same goes for the inactive one.
  Sparks("disabled", {1, 1, 0}, 2).SetEnabled(false);
  Sparks("inactive", {2, 1, 0}, 2).GetGameObject().SetActive(false);
  ParticleSystemDef clear = Spark();
  // Zero alpha makes the particles invisible though they are alive, so they must take up no quads;
  // a start size of zero has the same effect below.
  clear.startColor.w = 0.0f;
  Sparks("transparent", {3, 1, 0}, 2, clear);
  ParticleSystemDef sizeless = Spark();
  sizeless.startSize = {0.0f, 0.0f};
  Sparks("sizeless", {4, 1, 0}, 2, sizeless);
  ParticleSystem& second = Sparks("second", {-1, 1, 0}, 2);

  list.Build(app->Scenes(), nullptr);
  EXPECT_EQ(list.ParticleCount(), 0) << "no camera, nothing drawn";

  list.Build(app->Scenes(), &MakeCamera());
  // Only the 3 particles of the first system and the 2 of the second remain. At six indices per
  // quad that makes 5 × 6 = 30.
  ASSERT_EQ(list.ParticleCount(), 5);
  ASSERT_EQ(list.Indices().size(), 30u);
  // Counts on across both systems, because the list holds their quads one after the other: first's
  // particles are quads 0 to 2, second's are 3 and 4.
  int drawn = 0;
  for (const ParticleSystem* system : {&first, &second})
    for (const particles::Particle& particle : system->Particles()) {
      SCOPED_TRACE(drawn);
      const Vec3 centre = Centre(drawn);
      EXPECT_NEAR(glm::distance(centre, particle.position), 0.0f, 1e-5f);
      // All four corners carry the particle's colour, so it is even across the square.
      for (int corner = 0; corner < 4; ++corner)
        EXPECT_EQ(list.Vertices()[static_cast<std::size_t>(drawn * 4 + corner)].color, particle.color);
      ++drawn;
    }
  // Two triangles per quad, within that quad's own four vertices.
  for (std::size_t i = 0; i < list.Indices().size(); ++i) EXPECT_EQ(list.Indices()[i] / 4, i / 6);
}

TEST_F(ParticleDrawListTest, EachParticleIsASquareOfItsSizeFacingTheCamera) {
  ParticleSystem& system = Sparks("sparks", {0, 1, 0}, 4);
  // Turned about all three axes, so a square built along the world axes could not pass by chance.
  const Camera& camera = MakeCamera({25, -40, 10});
  const Vec3 forward = camera.GetTransform().Forward();
  list.Build(app->Scenes(), &camera);
  ASSERT_EQ(list.ParticleCount(), 4);
  for (int p = 0; p < 4; ++p) {
    SCOPED_TRACE(p);
    const auto* quad = &list.Vertices()[static_cast<std::size_t>(p) * 4];
    // Corner 1 lies across from corner 0 and corner 3 above it, so these two edges span the
    // square.
    const Vec3 across = quad[1].position - quad[0].position;
    const Vec3 upwards = quad[3].position - quad[0].position;
    const float size = system.Particles()[static_cast<std::size_t>(p)].size;
    EXPECT_NEAR(glm::length(across), size, 1e-5f);
    EXPECT_NEAR(glm::length(upwards), size, 1e-5f);
    // Both edges at right angles to the camera's forward mean that the square faces it; at right
    // angles to each other and equally long, they make it a true square.
    EXPECT_NEAR(glm::dot(across, forward), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(upwards, forward), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(across, upwards), 0.0f, 1e-6f);
    // The length and angle checks would also accept a mirrored quad; the sign rules that out.
    EXPECT_GT(glm::dot(across, camera.GetTransform().Right()), 0.0f) << "u runs to the camera's right";
    // Corners 0 and 2 are diagonal, so between them they pin down the full 0 to 1 range of the
    // texture in both directions.
    EXPECT_EQ(quad[0].uv, Vec2(0, 0));
    EXPECT_EQ(quad[2].uv, Vec2(1, 1));
  }
}

}  // namespace
}  // namespace ragduel::engine::render
