// Contact bursts: where and how big they are, the layer mask (also through a mediator), the hit
// bursts that need damage, the particle cap under a flood of contacts, the effects generator, the
// struck part's flash and the charged blade's trail and glow.
#include <gtest/gtest.h>

#include "combat/CombatFixture.h"
#include "combat/DamageProvider.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "support/Fixtures.h"
#include "vfx/ChargeGlow.h"
#include "vfx/HitFlash.h"
#include "vfx/HitVfxProvider.h"
#include "engine/render/Camera.h"
#include "engine/rig/CameraBrain.h"
#include "vfx/VfxProvider.h"

namespace ragduel::vfx {
namespace {

using engine::Vec3;
using engine::Vec4;
using engine::particles::ParticleSystem;
using engine::particles::ParticleSystemDef;

// A body part that reports what it receives.
class TestReceiver final : public engine::Component, public combat::IDamageReceiver {
 public:
  engine::Event<float>& OnDamageReceived() override { return _onDamageReceived; }
  // Only raises the event and keeps no health, so a test can send an amount straight to whatever
  // subscribed.
  void ReceiveDamage(float value) override { _onDamageReceived(value); }

 private:
  engine::Event<float> _onDamageReceived;
};

class VfxBurstTest : public testing::AppFixture {
 protected:
  static constexpr int Struck = 3;  // the layer the providers burst for

  VfxBurstTest() {
    // Stands for the struck object; inactive, so it needs no physics world.
    other.SetActive(false);
    // Matches the mask built in Def, so contacts made by Contact() pass the layer check unless a
    // test changes the layer.
    other.SetLayer(Struck);
    collider = &other.AddComponent<engine::physics::Collider>();
  }

  // Straight ahead at 1 m/s, 5 cm, for a second.
  ParticleSystem& System(int maxParticles = 256) {
    ParticleSystemDef def;
    // No cone, and ranges whose two ends are equal, so the particles of a burst come out alike and
    // their position, speed and size can be compared with exact numbers.
    def.coneAngle = 0.0f;
    def.startSpeed = {1.0f, 1.0f};
    def.startSize = {0.05f, 0.05f};
    def.startLifetime = {1.0f, 1.0f};
    def.maxParticles = maxParticles;
    // Keeps these systems off the engine generator, which the test of the generators depends on.
    def.randomSource = engine::particles::RandomSource::Effects;
    return Create("System").AddComponent<ParticleSystem>(def);
  }
  engine::physics::Collision Contact(Vec3 point, Vec3 normal, float speed = 5.0f) {
    engine::physics::Collision collision;
    collision.collider = collider;
    collision.gameObject = &other;
    // The velocity lies along z whatever the normal is. Tests vary its length, the impact speed,
    // and not its direction.
    collision.relativeVelocity = {0.0f, 0.0f, -speed};
    collision.contacts.push_back({.point = point, .normal = normal});
    return collision;
  }
  // Leaving out `impact` uses the defaults of ImpactScale; only the impact test passes its own
  // values.
  static VfxProviderDef Def(std::vector<ParticleSystem*> systems, int count, ImpactScale impact = {}) {
    return {.particleSystems = std::move(systems),
            .particleEmitCount = count,
            .layerMask = engine::LayerMask::Of({Struck}),
            .impact = impact};
  }

  // Initialised with the members, before the constructor's body sets the layer and adds the
  // collider.
  engine::GameObject& other = Create("Other");
  engine::physics::Collider* collider = nullptr;
};

TEST_F(VfxBurstTest, BurstsAtTheContactPointAlongItsNormalAndTwoInOneFrameBothEmit) {
  ParticleSystem& system = System();
  auto& provider = Create("Provider").AddComponent<VfxProvider>(Def({&system}, 5));
  const Vec3 point{1.0f, 1.5f, -0.5f};
  // Unit length matters: the particles start at 1 m/s, so their velocity should equal the normal
  // itself.
  const Vec3 normal = glm::normalize(Vec3{1.0f, 1.0f, 0.0f});
  provider.OnCollisionEnter(Contact(point, normal));
  // An ASSERT, so that the test stops here if the burst is missing rather than passing an empty
  // loop below.
  ASSERT_EQ(system.ParticleCount(), 5);
  EXPECT_NEAR(glm::distance(system.GetTransform().Position(), point), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::dot(system.GetTransform().Forward(), normal), 1.0f, 1e-5f) << "the system faces along the normal";
  for (const auto& particle : system.Particles()) {
    EXPECT_NEAR(glm::distance(particle.position, point), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(particle.velocity, normal), 0.0f, 1e-4f) << "straight out of the surface";
  }

  const Vec3 second{-2.0f, 0.5f, 0.0f};
  provider.OnCollisionEnter(Contact(second, {0.0f, 1.0f, 0.0f}));
  ASSERT_EQ(system.ParticleCount(), 10) << "the second burst of the frame emits too, from the same system";
  // The first five stay at the old point although the system has since moved to the second
  // contact, so emitted particles do not follow its transform.
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(glm::distance(system.Particles()[i].position, point), 0.0f, 1e-5f);
  for (int i = 5; i < 10; ++i) EXPECT_NEAR(glm::distance(system.Particles()[i].position, second), 0.0f, 1e-5f);
}

TEST_F(VfxBurstTest, ImpactSpeedSizesAndColoursTheBurst) {
  // The speed is mapped to t from 0 to 1 between the two velocities, the scale runs from 0.25 to 1
  // with t, and the tint from red to blue. At 6 m/s, t = 0.5 and the scale is 0.625: 8 * 0.625 = 5
  // particles of 0.05 * 0.625 = 0.03125 m.
  const ImpactScale impact{.minVelocity = 2.0f,
                           .maxVelocity = 10.0f,
                           .minScale = 0.25f,
                           .slowTint = {1.0f, 0.0f, 0.0f, 1.0f},
                           .fastTint = {0.0f, 0.0f, 1.0f, 1.0f}};
  struct Row {
    float speed;
    int particles;
    float size;  // metres
    Vec4 color;
  };
  // The minimum itself is excluded: 2.0 gives nothing, while 2.01 already gives a quarter of the
  // burst, 2 of 8. At 25 the speed is past the maximum, so t stops at 1.
  for (const Row& row :
       {Row{2.0f, 0, 0.0f, {}},  // at the minimum: nothing
        Row{2.01f, 2, 0.0125f, {1.0f, 0.0f, 0.0f, 1.0f}}, Row{6.0f, 5, 0.03125f, {0.5f, 0.0f, 0.5f, 1.0f}},
        Row{25.0f, 8, 0.05f, {0.0f, 0.0f, 1.0f, 1.0f}}}) {
    SCOPED_TRACE(::testing::Message() << "speed " << row.speed);
    // A new system and provider for each row, so the counts do not add up across speeds.
    ParticleSystem& system = System();
    auto& provider = Create("Provider").AddComponent<VfxProvider>(Def({&system}, 8, impact));
    provider.OnCollisionEnter(Contact({}, {0.0f, 1.0f, 0.0f}, row.speed));
    ASSERT_EQ(system.ParticleCount(), row.particles);
    for (const auto& particle : system.Particles()) {
      // The tolerance covers 2.01 m/s, whose scale lies slightly above the 0.25 in the row.
      EXPECT_NEAR(particle.size, row.size, 2e-3f);
      for (int c = 0; c < 4; ++c) EXPECT_NEAR(particle.color[c], row.color[c], 2e-2f);
    }
  }
}

TEST_F(VfxBurstTest, ALayerOutsideTheMaskEmitsNothingAlsoThroughAMediator) {
  struct Row {
    int layer;
    bool throughMediator;
    bool emits;
  };
  // The mask holds only `Struck`, so the next layer up and layer 0 are both outside it. Contacts
  // passed on by the mediator must meet the same mask.
  for (const Row& row : {Row{Struck, false, true}, Row{Struck, true, true}, Row{Struck + 1, false, false},
                         Row{Struck + 1, true, false}, Row{0, true, false}}) {
    SCOPED_TRACE(::testing::Message() << "layer " << row.layer << (row.throughMediator ? " through a mediator" : ""));
    ParticleSystem& system = System();
    auto& parent = Create("Weapon");
    auto& mediator = parent.AddComponent<VfxMediator>();
    auto& provider = Create("Sparks", &parent.GetTransform()).AddComponent<VfxProvider>(Def({&system}, 3));
    Tick();  // the mediator collects its providers before its first frame
    ASSERT_EQ(mediator.ProviderCount(), 1u);
    // Set before the contact is delivered, since the collision points at `other` instead of
    // carrying a layer of its own.
    other.SetLayer(row.layer);
    const auto contact = Contact({0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    row.throughMediator ? mediator.OnCollisionEnter(contact) : provider.OnCollisionEnter(contact);
    EXPECT_EQ(system.ParticleCount(), row.emits ? 3 : 0);
  }
  // A provider that went is skipped.
  auto& parent = Create("Weapon");
  auto& mediator = parent.AddComponent<VfxMediator>();
  auto& gone = Create("Sparks", &parent.GetTransform());
  gone.AddComponent<VfxProvider>(Def({&System()}, 3));
  Tick();
  engine::Destroy(gone);
  // Lets the destruction take effect before the mediator is used again.
  Tick();
  other.SetLayer(Struck);
  // Nothing is counted here: the check is that the mediator gets through its list with one
  // provider gone.
  mediator.OnCollisionEnter(Contact({}, {0.0f, 1.0f, 0.0f}));
}

TEST_F(VfxBurstTest, AThousandContactsInOneStepNeverGrowASystemPastItsMaximum) {
  ParticleSystem& first = System(50);
  ParticleSystem& second = System(50);
  // Four bursts of 12 make 48, so the fifth has room for only 2 and the rest of the thousand
  // contacts for none. The systems must stop at 50, not at a multiple of 12.
  auto& provider = Create("Provider").AddComponent<VfxProvider>(Def({&first, &second}, 12));
  for (int i = 0; i < 1000; ++i)
    provider.OnCollisionEnter(Contact({0.001f * static_cast<float>(i), 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}));
  for (ParticleSystem* system : {&first, &second}) {
    EXPECT_EQ(system->ParticleCount(), 50) << "emissions past the maximum are dropped";
    // A vector that had grown past its first allocation would have a larger capacity, so an exact
    // 50 shows that the storage was reserved once.
    EXPECT_EQ(system->Particles().capacity(), 50u) << "the storage was sized once, never grown";
  }
  // Three frames end well within the particles' life of one second, so updating should neither
  // remove nor add any.
  Tick(3);
  EXPECT_EQ(first.ParticleCount(), 50);
  EXPECT_EQ(first.Particles().capacity(), 50u);
}

TEST_F(VfxBurstTest, EffectsDrawFromTheirOwnGeneratorAndLeaveTheFightsAlone) {
  ParticleSystem& effect = System();
  auto& provider = Create("Provider").AddComponent<VfxProvider>(Def({&effect, &System()}, 20));
  // A copy of the generator's state. If the effects draw anything from the original, the two give
  // different next numbers.
  engine::Random before = engine::Random::Engine();
  for (int i = 0; i < 10; ++i) provider.OnCollisionEnter(Contact({}, {0.0f, 1.0f, 0.0f}));
  // Moving the particles on is included, so the check covers the update as well as the emission.
  effect.Simulate(0.1f);
  EXPECT_EQ(engine::Random::Engine().NextU64(), before.NextU64()) << "nothing was drawn from the engine generator";

  // The engine generator is what a default system draws from: the check above can fail.
  auto& engineSystem = Create("Sparks").AddComponent<ParticleSystem>();
  // Copied again, because the comparison above drew a number from the engine generator.
  before = engine::Random::Engine();
  engineSystem.Emit(1);
  EXPECT_NE(engine::Random::Engine().NextU64(), before.NextU64());
}

TEST_F(VfxBurstTest, AHitBurstsOnlyForAContactThatDealtDamageInTheSameStep) {
  engine::GameObject& cameraObject = Create("Main Camera");
  // The provider is not given a camera, so the main one has to exist before the bursts for the
  // shake to show up on its brain.
  cameraObject.AddComponent<engine::render::Camera>().SetMain(true);
  auto& brain = cameraObject.AddComponent<engine::rig::CameraBrain>();
  // The order of contact and damage does not matter, but both must happen within one physics step.
  // `damageFirst` and `sameStep` vary these two things.
  struct Row {
    const char* name;
    bool contact;
    bool damage;
    bool damageFirst;
    bool sameStep;
    bool bursts;
  };
  for (const Row& row : {Row{"contact, then its damage", true, true, false, true, true},
                         Row{"damage, then its contact", true, true, true, true, true},
                         Row{"a contact that dealt nothing", true, false, false, true, false},
                         Row{"damage without a contact", false, true, false, true, false},
                         Row{"a contact and a later damage", true, true, false, false, false}}) {
    SCOPED_TRACE(row.name);
    ParticleSystem& system = System();
    auto& bone = Create("Bone");
    auto& receiver = bone.AddComponent<TestReceiver>();
    // The provider gets the contact by a direct call and the damage through the receiver's event,
    // so each row can send either one alone.
    auto& provider = bone.AddComponent<HitVfxProvider>(Def({&system}, 6), &receiver);
    auto contact = [&] { provider.OnCollisionEnter(Contact({0.0f, 1.2f, 0.0f}, {0.0f, 0.0f, 1.0f})); };
    auto damage = [&] { receiver.ReceiveDamage(10.0f); };
    if (row.damage && row.damageFirst) damage();
    if (row.contact) contact();
    // Moving the fixed time on puts the damage in a later step than the contact, so the two must
    // not be paired.
    if (!row.sameStep) engine::Time::State().fixedTime += 0.02;
    if (row.damage && !row.damageFirst) damage();
    EXPECT_EQ(system.ParticleCount(), row.bursts ? 6 : 0);
    EXPECT_EQ(brain.ShakeAmplitude() > 0.0f, row.bursts) << "a burst shakes the camera";
    // Without this, the shake of one row would still be there when the next row expects none.
    brain.Step(1.0f);  // the shake fades away
    if (row.bursts) {
      damage();
      EXPECT_EQ(system.ParticleCount(), 6) << "one burst per hit: a second damage of the step adds nothing";
    }
    // Starts the next row in a step of its own.
    engine::Time::State().fixedTime += 0.02;
  }
}

TEST_F(VfxBurstTest, TheStruckPartFlashesAsBrightAsTheDamageAndFades) {
  auto& bone = Create("Bone");
  auto& receiver = bone.AddComponent<TestReceiver>();
  auto& renderer = Create("Part", &bone.GetTransform()).AddComponent<engine::render::Renderer>();
  auto& flash = bone.AddComponent<HitFlash>(
      HitFlashDef{.color = {1.0f, 0.5f, 0.25f, 1.0f}, .duration = 0.2f, .fullDamage = 20.0f, .minIntensity = 0.25f},
      &receiver, std::vector<engine::render::Renderer*>{&renderer});
  struct Row {
    float damage;
    float intensity;
  };
  // Intensity is damage / fullDamage, kept between minIntensity and 1: 10 / 20 = 0.5, 40 / 20 is
  // cut to 1, and 1 / 20 = 0.05 is raised to 0.25.
  for (const Row& row : {Row{10.0f, 0.5f}, Row{40.0f, 1.0f}, Row{1.0f, 0.25f}}) {
    SCOPED_TRACE(::testing::Message() << "damage " << row.damage);
    receiver.ReceiveDamage(row.damage);
    // Read before any tick: the flash is lit as soon as the damage arrives.
    EXPECT_NEAR(flash.Intensity(), row.intensity, 1e-5f);
    EXPECT_NEAR(renderer.Emission().r, row.intensity, 1e-5f);
    EXPECT_NEAR(renderer.Emission().g, row.intensity * 0.5f, 1e-5f);
    // Six frames are 0.1 s of the 0.2 s, and half the time left squared gives the quarter.
    Tick(6, 0.0166667f);  // half the flash: a quarter of its light
    EXPECT_NEAR(flash.Intensity(), row.intensity * 0.25f, 2e-2f);
    // 13 frames in all, about 0.217 s, just past the duration, so the value must be exactly 0.
    Tick(7, 0.0166667f);
    EXPECT_EQ(flash.Intensity(), 0.0f);
    EXPECT_EQ(renderer.Emission().r, 0.0f) << "the flash is gone";
  }
  // A paused game holds the flash.
  receiver.ReceiveDamage(20.0f);
  engine::Time::SetTimeScale(0.0f);
  Tick(30);
  EXPECT_NEAR(flash.Intensity(), 1.0f, 1e-5f);
  // The time scale is global, so it has to be put back for the tests that follow.
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(VfxBurstTest, AChargedBladeTrailsAndGlowsUntilItsChargeIsSpent) {
  auto& stick = Create("Stick").AddComponent<testing::TestStick>();
  auto& blade = Create("Blade");
  auto& provider =
      blade.AddComponent<combat::DamageProvider>(combat::DamageProviderDef{.minCharge = 0.01f, .maxCharge = 1.0f});
  provider.SetDirectionProvider(&stick);
  ParticleSystemDef trailDef;
  trailDef.looping = true;
  // At 60 frames per second this is about two particles a frame, enough to have some between the
  // blade's positions.
  trailDef.rateOverTime = 120.0f;
  trailDef.emitAlongPath = true;
  trailDef.randomSource = engine::particles::RandomSource::Effects;
  auto& trail = Create("Trail", &blade.GetTransform()).AddComponent<ParticleSystem>(trailDef);
  auto& look = Create("Look", &blade.GetTransform()).AddComponent<engine::render::Renderer>();
  auto& glow = Create("Glow").AddComponent<ChargeGlow>(ChargeGlowDef{
      .damageProvider = &provider, .trails = {&trail}, .renderers = {&look}, .glow = {0.1f, 0.2f, 0.4f, 1.0f}});
  // Nothing has charged the blade yet, so this frame gives the dark state to compare with.
  Tick();
  EXPECT_FALSE(glow.IsShown());
  EXPECT_FALSE(trail.IsEmitting());

  stick.Move({1.0f, 0.0f});  // a sweep of the whole stick: a full charge
  ASSERT_TRUE(provider.IsCharged());
  // The glow is expected only after a frame has run, not at the moment the charge is complete.
  Tick();
  EXPECT_TRUE(glow.IsShown());
  EXPECT_TRUE(trail.IsEmitting());
  EXPECT_FLOAT_EQ(look.Emission().b, 0.4f);
  // Moving, the trail fills the way the blade came.
  for (int frame = 0; frame < 6; ++frame) {
    // Each frame puts the blade 0.1 m further along x, so its own positions are whole multiples of
    // 0.1.
    blade.GetTransform().SetPosition({0.1f * static_cast<float>(frame), 0.0f, 0.0f});
    Tick();
  }
  ASSERT_GT(trail.ParticleCount(), 6);
  int between = 0;
  for (const auto& particle : trail.Particles()) {
    // In units of one frame's movement, a particle left at a frame's position gives a whole
    // number. One at x = 0.25 m gives 2.5 and counts as lying between.
    const float x = particle.position.x / 0.1f;
    between += std::abs(x - std::round(x)) > 0.05f;
  }
  EXPECT_GT(between, 0) << "particles between the frames' places: a streak, not dots";

  engine::physics::Collision parry;  // any contact spends the charge
  // A single contact with default values is enough, because being hit at all is what spends the
  // charge.
  parry.contacts.push_back({});
  provider.OnCollisionEnter(parry);
  Tick();
  EXPECT_FALSE(glow.IsShown());
  EXPECT_FALSE(trail.IsEmitting()) << "the streak stops and fades with its last particles";
  // The renderer's emission has to be cleared along with the trail, or the blade would go on
  // glowing without a charge.
  EXPECT_EQ(look.Emission().b, 0.0f);
}

}  // namespace
}  // namespace ragduel::vfx
