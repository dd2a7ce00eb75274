// Particle systems: emission at the placement along the forward axis, life curves, expiry, the
// playback cycle and its stop notification, pause, and the particle cap.
#include <gtest/gtest.h>

#include "engine/particles/Particles.h"
#include "support/Fixtures.h"

namespace ragduel::testing {
namespace {

using namespace engine;
using namespace engine::particles;

// Builds a system on a fresh object and records when it reports its stop. The subscription is made
// before a test calls Play or Emit, so no notification can be missed.
class ParticleSystemTest : public AppFixture {
 protected:
  ParticleSystem& System(ParticleSystemDef def) {
    auto& system = Create("Sparks").AddComponent<ParticleSystem>(std::move(def));
    system.OnStopped.Subscribe([this](ParticleSystem&) { stops.push_back(app->GetTime().time); });
    return system;
  }
  std::vector<double> stops;  // game time of each stop notification
};

struct AimCase {
  const char* name;
  Vec3 forward;
  // GoogleTest finds this function by argument lookup and prints the name instead of the raw bytes
  // of the struct.
  friend void PrintTo(const AimCase& c, std::ostream* os) { *os << c.name; }
};

class ParticleAimTest : public ParticleSystemTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(ParticleAimTest, AStraightConeEmitsFromThePlacementAlongTheForwardDirection) {
  // Equal ends of the speed range and a cone of zero degrees leave nothing to chance, so each
  // particle can be compared with one exact velocity.
  auto& system = System({.startSpeed = {3.0f, 3.0f}, .coneAngle = 0.0f});
  // The direction is deliberately not of unit length. Slanted passes (2, 2, 0), yet the speed must
  // stay 3, which gives a velocity of about (2.12, 2.12, 0).
  system.PlaceAt({1.0f, 2.0f, 3.0f}, GetParam().forward * 2.0f);
  system.Emit(4);
  ASSERT_EQ(system.ParticleCount(), 4);
  const Vec3 expected = glm::normalize(GetParam().forward) * 3.0f;
  for (const Particle& p : system.Particles()) {
    EXPECT_EQ(p.position, Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_NEAR(glm::length(p.velocity - expected), 0.0f, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Directions, ParticleAimTest,
                         ::testing::Values(AimCase{"Right", {1, 0, 0}}, AimCase{"Down", {0, -1, 0}},
                                           AimCase{"Up", {0, 1, 0}}, AimCase{"Back", {0, 0, -1}},
                                           AimCase{"Slanted", {1, 1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleSystemTest, AWideConeKeepsEveryDirectionWithinItsAngle) {
  auto& system = System({.startSpeed = {1.0f, 1.0f}, .coneAngle = 30.0f});
  system.Emit(200);
  float widest = 0.0f;
  // The system was never placed, so its axis is +z and the z of a unit velocity is the cosine of
  // the angle to it. The clamp keeps a rounding error just above 1 from turning acos into NaN.
  for (const Particle& p : system.Particles())
    widest = std::max(widest, glm::degrees(std::acos(std::clamp(glm::normalize(p.velocity).z, -1.0f, 1.0f))));
  EXPECT_LE(widest, 30.01f);
  EXPECT_GT(widest, 20.0f) << "the cone is filled, not a line";
}

// Each curve is a factor on a start value. Halfway through a life of 1 s the size is 0.4 * 0.5 =
// 0.2 and the alpha is 1 * 0.5 = 0.5, while green stays at its starting 0.5 because the gradient
// is white.
TEST_F(ParticleSystemTest, ParticlesFollowTheirLifeCurvesAndExpireWithoutStoppingAnything) {
  auto& system = System({.startLifetime = {1.0f, 1.0f},
                         .startSpeed = {2.0f, 2.0f},
                         .startSize = {0.4f, 0.4f},
                         .startColor = {1.0f, 0.5f, 0.0f, 1.0f},
                         .coneAngle = 0.0f,
                         .gravity = {0.0f, -1.0f, 0.0f},
                         .speedOverLifetime = animation::AnimationCurve::Constant(0.0f, 1.0f, 0.5f),
                         .sizeOverLifetime = animation::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f),
                         .colorOverLifetime = ColorGradient::Fade(Vec4(1.0f), Vec4(1.0f, 1.0f, 1.0f, 0.0f))});
  system.Emit(1);
  Tick(30);  // 0.5 s

  ASSERT_EQ(system.ParticleCount(), 1);
  const Particle& p = system.Particles()[0];
  EXPECT_NEAR(p.age, 0.5f, 1e-4f);
  EXPECT_NEAR(p.position.z, 0.5f, 1e-3f) << "2 m/s at half speed for 0.5 s";
  EXPECT_LT(p.position.y, -0.05f) << "gravity pulls it down";
  EXPECT_NEAR(p.size, 0.2f, 1e-3f);
  EXPECT_NEAR(p.color.w, 0.5f, 1e-3f);
  EXPECT_EQ(p.color.y, 0.5f) << "the gradient multiplies the start colour";
  EXPECT_FALSE(system.IsPlaying());
  EXPECT_TRUE(system.IsAlive());

  // Makes 61 frames in all, one more than the 60 of the lifetime, so rounding in the summed age
  // cannot keep the particle alive.
  Tick(31);
  EXPECT_EQ(system.ParticleCount(), 0);
  EXPECT_FALSE(system.IsAlive());
  EXPECT_TRUE(stops.empty()) << "a bare Emit is no playback";
}

TEST_F(ParticleSystemTest, APlaybackBurstsAtItsNewPlaceEmitsAtItsRateAndStopsOnceAfterItsLastParticle) {
  auto& system = System({.duration = 0.5f, .rateOverTime = 20.0f, .burstCount = 3, .startLifetime = {0.3f, 0.3f}});
  system.Play();
  // Moving the system after Play but before the next frame must still move the burst, which is why
  // the first particle is expected at x = 5.
  system.PlaceAt({5.0f, 0.0f, 0.0f}, Axis::Forward);
  EXPECT_EQ(system.ParticleCount(), 0) << "the burst waits for the next step";
  Tick();
  ASSERT_GE(system.ParticleCount(), 3);
  EXPECT_EQ(system.Particles()[0].position.x, 5.0f);

  int most = 0;
  for (int frame = 0; frame < 60; ++frame) {
    Tick();
    most = std::max(most, system.ParticleCount());
    // Checked every frame: the system counts as playing until its notification arrives, including
    // the time when it no longer emits but particles are left.
    EXPECT_EQ(system.IsPlaying(), stops.empty());
  }
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_NEAR(stops[0], 0.8f, 1.5 / 60.0) << "duration 0.5 s, then the last particle's 0.3 s";
  // A rate of 20 per second over 0.3 s gives about 6 living particles beside the 3 of the burst;
  // asking for 5 leaves room for one at the edge of the window.
  EXPECT_GE(most, 3 + 5) << "a 0.3 s window of 20 per second on top of the burst";
  EXPECT_FALSE(system.IsEmitting());
  Tick(30);
  EXPECT_EQ(stops.size(), 1u);
}

// Draining takes as long as the youngest particle lives, 0.25 s or 15 frames, while clearing
// leaves nothing to wait for.
struct StopCase {
  const char* name;
  StopBehavior behavior;
  int framesToStop;  // frames after Stop() until the notification
  friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
};

class ParticleStopTest : public ParticleSystemTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ParticleStopTest, StopEndsTheEmissionAndNotifiesWhenNothingIsLeft) {
  auto& system = System({.looping = true, .rateOverTime = 60.0f, .startLifetime = {0.25f, 0.25f}});
  system.Play();
  Tick(30);
  ASSERT_GT(system.ParticleCount(), 0);
  ASSERT_TRUE(stops.empty()) << "a looping system never stops on its own";

  system.Stop(GetParam().behavior);
  EXPECT_FALSE(system.IsEmitting());
  int frames = 0;
  // The limit of 120 frames turns a system that never stops into a failed check instead of an
  // endless loop.
  while (system.IsPlaying() && frames < 120) {
    Tick();
    ++frames;
  }
  EXPECT_EQ(stops.size(), 1u);
  EXPECT_NEAR(frames, GetParam().framesToStop, 1);
  EXPECT_EQ(system.ParticleCount(), 0);

  system.Play();  // a stopped system plays again
  Tick();
  EXPECT_TRUE(system.IsPlaying());
  EXPECT_GT(system.ParticleCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Behaviors, ParticleStopTest,
                         ::testing::Values(StopCase{"Drains", StopBehavior::StopEmitting, 15},
                                           StopCase{"Clears", StopBehavior::Clear, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A cycle of 0.25 s is 15 frames, so 17 frames hold two bursts of 4. Lifetimes of 10 s keep
// anything from expiring, so the third burst would make 12 and meets the cap of 10.
TEST_F(ParticleSystemTest, ALoopBurstsEveryCycleAPauseFreezesItAndTheCapHolds) {
  auto& system = System(
      {.duration = 0.25f, .looping = true, .burstCount = 4, .startLifetime = {10.0f, 10.0f}, .maxParticles = 10});
  system.Play();
  Tick(2);
  EXPECT_EQ(system.ParticleCount(), 4);
  Tick(15);  // past the second cycle's start
  EXPECT_EQ(system.ParticleCount(), 8);

  // Frames still run at time scale 0 but game time stands still, so neither the cycle nor the
  // particles may advance.
  Time::SetTimeScale(0.0f);
  const Vec3 before = system.Particles()[0].position;
  Tick(60);
  EXPECT_EQ(system.ParticleCount(), 8);
  EXPECT_EQ(system.Particles()[0].position, before);

  Time::SetTimeScale(1.0f);
  Tick(30);
  EXPECT_EQ(system.ParticleCount(), 10) << "emissions beyond the cap are dropped";
}

TEST_F(ParticleSystemTest, PlayOnEnableStartsAgainEachActivation) {
  GameObject& effect = Create("Effect");
  // Inactive before the component is added, so that playOnEnable cannot start a playback ahead of
  // the subscription.
  effect.SetActive(false);
  auto& system = effect.AddComponent<ParticleSystem>(
      ParticleSystemDef{.duration = 0.1f, .playOnEnable = true, .burstCount = 1, .startLifetime = {0.1f, 0.1f}});
  int stopped = 0;
  system.OnStopped.Subscribe([&](ParticleSystem&) { ++stopped; });
  EXPECT_FALSE(system.IsPlaying());
  for (int round = 1; round <= 2; ++round) {
    effect.SetActive(true);
    EXPECT_TRUE(system.IsPlaying());
    // 20 frames are about 0.33 s, enough for the 0.1 s of playback and the 0.1 s its last particle
    // may live.
    Tick(20);
    EXPECT_EQ(stopped, round);
    effect.SetActive(false);
  }
}

}  // namespace
}  // namespace ragduel::testing
