// The damage model: a blade body thrown at a target body in a physics world (charge, speed, layer,
// one hit per contact), the strength formula at its edges, the defence curve, the health loss
// with invincibility, and a hit on a ragdoll's muscle with its sparks.
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "combat/DamageProvider.h"
#include "combat/DamageReceiver.h"
#include "engine/particles/Particles.h"

namespace ragduel::testing {
namespace {

using namespace engine;
using namespace engine::physics;
using combat::DamageProvider;
using combat::DamageProviderDef;
using combat::DamageReceiver;
using combat::DamageReceiverDef;

// Follows a hit from a swung stick to a fighter's health. Stick changes charge the DamageProvider
// on the blade; a contact spends that charge and, if it is fast enough and on the mask, turns its
// speed into damage. The DamageReceiver on the struck part scales this by its defence curve and
// passes it to the fighter's body, where the DamageOperation lowers health. The tests enter this
// chain at different points: thrown bodies, a contact built by hand, a direct ReceiveDamage, and a
// damage record given to the body. Arena or the ragdoll test must set up the blade before Swing,
// Throw and StepToContact are of use.
constexpr int TargetLayer = 8;

// Damage runs over speed / maxVelocity, from 5 at t = 0 to 25 at t = 1, so 6 m/s gives 5 + 0.6 *
// 20 = 17. The minimum speed of 2 is a gate and not the start of that scale: just above it t is
// already 0.2.
DamageProviderDef Blade() {
  return {.minUnpinPower = 0.2f,
          .maxUnpinPower = 0.8f,
          .minPower = 1.0f,
          .maxPower = 5.0f,
          .minVecolity = 2.0f,
          .maxVelocity = 10.0f,
          .minDamage = 5.0f,
          .maxDamage = 25.0f,
          .minCharge = 0.5f,
          .maxCharge = 1.0f,
          .particleEmitCount = 6,
          .layerMask = LayerMask::Of({TargetLayer})};
}

// Defence 5 of 0..10 on a curve from 1 down to 0.5: three quarters of the damage get through.
DamageReceiverDef Armour() {
  return {.currentDefense = 5.0f,
          .minDefense = 0.0f,
          .maxDefense = 10.0f,
          .curveDefense = animation::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.5f)};
}

// SetUp makes just the fighter and the stick. The blade, provider, receiver and contacts pointers
// stay null until Arena, or a test that builds its own blade, fills them.
class DamageFixture : public CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    fighter = MakeFighter();
    stick = &Create("Stick").AddComponent<TestStick>();
  }

  GameObject& MovingBox(std::string name, Vec3 position, Vec3 halfExtents, float mass) {
    GameObject& object = Create(std::move(name));
    object.GetTransform().SetPosition(position);
    // Without gravity or damping the box keeps the velocity it is given, so a thrown blade flies
    // straight and arrives at the speed it left with.
    object.AddComponent<Rigidbody>(RigidbodyDef{.mass = mass, .useGravity = false, .linearDamping = 0.0f});
    object.AddComponent<Collider>(ColliderDef{.type = ShapeType::Box, .halfExtents = halfExtents});
    return object;
  }

  // A blade 1 m in front of a target part, and what each side reports.
  void Arena(int targetLayer, DamageProviderDef def = Blade()) {
    GameObject& target = MovingBox("Target", {0.0f, 1.0f, 0.0f}, Vec3(0.2f), 5.0f);
    target.SetLayer(targetLayer);
    receiver = &target.AddComponent<DamageReceiver>(Armour());
    receiver->SetBody(fighter.body);
    receiver->OnDamageReceived().Subscribe([this](float value) { received.push_back(value); });

    // The tip starts at z = -1 + 0.3 = -0.7 and the near face of the target is at -0.2, which
    // leaves half a metre of free flight before the contact.
    blade = &MovingBox("Blade", {0.0f, 1.0f, -1.0f}, {0.05f, 0.05f, 0.3f}, 1.0f);
    provider = &blade->AddComponent<DamageProvider>(def);
    provider->SetDirectionProvider(stick);
    provider->OnDamageProvided().Subscribe([this](float value) { provided.push_back(value); });
    contacts = &blade->AddComponent<ContactRecorder>();
  }

  void Swing() {
    // Centres the stick first, so that the next move is a change of exactly 1 wherever an earlier
    // move left it.
    stick->Move({0.0f, 0.0f});
    stick->Move({1.0f, 0.0f});  // a change of 1 charges by |d| = 1: full
  }
  void Throw(float speed) { blade->GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, speed}); }

  // Steps until the blade's first contact (and the step it lands in).
  void StepToContact() {
    // The limit of 200 steps turns a throw that misses into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 200 && contacts->collisions.empty(); ++i) Step();
    ASSERT_FALSE(contacts->collisions.empty()) << "the blade never reached the target";
  }
  // Takes the speed the engine reported for the first contact, not the thrown one, because the
  // damage is computed from the same relative velocity.
  float ImpactSpeed() const { return glm::length(contacts->collisions.front().relativeVelocity); }

  Fighter fighter;
  TestStick* stick = nullptr;
  GameObject* blade = nullptr;
  DamageProvider* provider = nullptr;
  DamageReceiver* receiver = nullptr;
  ContactRecorder* contacts = nullptr;
  std::vector<float> provided;
  std::vector<float> received;
};

// One throw and whether it should deal damage. When counts is false, neither side may report
// anything and health must stay at 100.
struct ThrowCase {
  const char* name;
  float speed;  // m/s toward the target
  bool charged;
  int targetLayer;
  bool counts;
  friend void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.name; }
};

class BladeThrowTest : public DamageFixture, public ::testing::WithParamInterface<ThrowCase> {};

// At an impact speed of 6, t is 0.6 and the blade deals 17; the armour lets 12.75 through and
// health ends at 87.25. At 14, t is capped at 1, so 25 is dealt, 18.75 arrives and 81.25 is left.
TEST_P(BladeThrowTest, AContactCountsOnceWithTheFormulaOnlyWhenChargedFastAndOnTheMask) {
  const ThrowCase& c = GetParam();
  Arena(c.targetLayer);
  if (c.charged) Swing();
  EXPECT_EQ(provider->CurrentCharge(), c.charged ? 1.0f : 0.0f);
  Throw(c.speed);
  StepToContact();
  // Holds for the contacts that deal nothing too: a swing is used up by a touch that is too slow
  // or off the mask.
  EXPECT_EQ(provider->CurrentCharge(), 0.0f) << "every contact spends the charge";

  if (c.counts) {
    const float s = ImpactSpeed();
    const float t = std::min(s / 10.0f, 1.0f);
    const float dealt = 5.0f + t * 20.0f;
    ASSERT_EQ(provided.size(), 1u);
    EXPECT_FLOAT_EQ(provided[0], dealt);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_FLOAT_EQ(received[0], dealt * 0.75f);
    EXPECT_FLOAT_EQ(fighter.health->Value(), 100.0f - dealt * 0.75f);
  } else {
    EXPECT_TRUE(provided.empty());
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(fighter.health->Value(), 100.0f);
  }

  // The blade keeps touching and bouncing; without a new swing nothing more is dealt.
  Step(50);
  EXPECT_EQ(provided.size(), c.counts ? 1u : 0u);
}

// The last three rows each break a single condition, charge, speed or layer, and keep the other
// two satisfied, so a failure points at one check.
INSTANTIATE_TEST_SUITE_P(Throws, BladeThrowTest,
                         ::testing::Values(ThrowCase{"FullStrength", 14.0f, true, TargetLayer, true},
                                           ThrowCase{"PartStrength", 6.0f, true, TargetLayer, true},
                                           ThrowCase{"Uncharged", 14.0f, false, TargetLayer, false},
                                           ThrowCase{"TooSlow", 1.5f, true, TargetLayer, false},
                                           ThrowCase{"OutsideTheMask", 14.0f, true, TargetLayer + 1, false}),
                         CaseName);

TEST_F(DamageFixture, ChargeGrowsOnlyByLargeEnoughChangesAndStopsAtItsMaximum) {
  Arena(TargetLayer, [] {
    DamageProviderDef def = Blade();
    // Raised from 1 to 2 so that several moves can add up before the cap is reached.
    def.maxCharge = 2.0f;
    return def;
  }());
  stick->Move({0.3f, 0.0f});  // a change of 0.3 is below the minimum
  EXPECT_EQ(provider->CurrentCharge(), 0.0f);
  stick->Move({0.3f, 0.6f});  // 0.6 from the last one: adds |d| = 0.67
  EXPECT_NEAR(provider->CurrentCharge(), glm::length(Vec2(0.3f, 0.6f)), 1e-6f);
  // A change of about 1.43 adds |d| = 1, giving 1.67; the next move adds 1 more, and 2.67 is cut
  // to the maximum of 2.
  stick->Move({-1.0f, 0.0f});
  stick->Move({1.0f, 0.0f});
  EXPECT_EQ(provider->CurrentCharge(), 2.0f);

  blade->SetActive(false);  // a disabled weapon no longer listens
  EXPECT_EQ(stick->OnDirectionChanged().Count(), 0u);
  blade->SetActive(true);
  EXPECT_EQ(stick->OnDirectionChanged().Count(), 1u) << "re-enabling subscribes once";
}

struct StrengthCase {
  const char* name;
  float speed;
  float maxVelocity;
  float expectedDamage;  // -1: not counted
  friend void PrintTo(const StrengthCase& c, std::ostream* os) { *os << c.name; }
};

class HitStrengthTest : public DamageFixture, public ::testing::WithParamInterface<StrengthCase> {};

// Exact speeds come from a contact built by hand; the engine delivers the same structure.
TEST_P(HitStrengthTest, DamageRunsFromMinToMaxWithTheContactSpeed) {
  Arena(TargetLayer);
  // Set after Arena has created the provider, so this also checks that a changed maximum is used
  // by the next hit.
  provider->SetMaxVelocity(GetParam().maxVelocity);
  Swing();
  GameObject& target = receiver->GetGameObject();
  Collision hit{.thisCollider = blade->GetComponent<Collider>(),
                .collider = target.GetComponent<Collider>(),
                .rigidbody = target.GetComponent<Rigidbody>(),
                .gameObject = &target,
                .relativeVelocity = {0.0f, 0.0f, GetParam().speed},
                .contacts = {ContactPoint{.point = {0.0f, 1.0f, -0.2f}, .normal = Axis::Forward}}};
  // Calls the handler directly without stepping physics, so the speed is exact and this is the one
  // contact the provider sees.
  provider->OnCollisionEnter(hit);
  if (GetParam().expectedDamage < 0.0f) {
    EXPECT_TRUE(provided.empty());
  } else {
    ASSERT_EQ(provided.size(), 1u);
    EXPECT_FLOAT_EQ(provided[0], GetParam().expectedDamage);
  }
}

// A speed of exactly 2 does not count, so the minimum is exclusive. 2.001 gives t = 0.2001 and
// 9.002 damage. A maximum of 0 leaves no range to divide by and is taken as full strength, 25.
INSTANTIATE_TEST_SUITE_P(Speeds, HitStrengthTest,
                         ::testing::Values(StrengthCase{"AtTheMinimum", 2.0f, 10.0f, -1.0f},
                                           StrengthCase{"JustAbove", 2.001f, 10.0f, 5.0f + 0.2001f * 20.0f},
                                           StrengthCase{"AtTheMaximum", 10.0f, 10.0f, 25.0f},
                                           StrengthCase{"BeyondTheMaximum", 30.0f, 10.0f, 25.0f},
                                           StrengthCase{"NoMaximumIsFullStrength", 3.0f, 0.0f, 25.0f}),
                         CaseName);

// A defence with its range, and the share of the damage that should get through.
struct DefenceCase {
  const char* name;
  float current;
  float minDefense;
  float maxDefense;
  float multiplier;
  friend void PrintTo(const DefenceCase& c, std::ostream* os) { *os << c.name; }
};

class DefenceCurveTest : public CombatFixture, public ::testing::WithParamInterface<DefenceCase> {};

// The curve is read at (current - min) / (max - min). For OffsetRange that is (15 - 10) / 20 =
// 0.25, where the line from 1 to 0.5 stands at 0.875; of 20 damage 17.5 arrives and health ends at
// 82.5.
TEST_P(DefenceCurveTest, TheCurveAtTheNormalisedDefenceScalesTheDamage) {
  Fighter fighter = MakeFighter();
  const DefenceCase& c = GetParam();
  auto& part = Create("Part").AddComponent<DamageReceiver>(DamageReceiverDef{
      c.current, c.minDefense, c.maxDefense, animation::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.5f)});
  part.SetBody(fighter.body);
  part.ReceiveDamage(20.0f);
  EXPECT_FLOAT_EQ(fighter.health->Value(), 100.0f - 20.0f * c.multiplier);
}

// Values outside the range are brought to its nearer end at creation: 40 becomes 10 and reads 0.5,
// -5 becomes 0 and reads 1. A range of zero width counts as no defence, so the full damage passes
// instead of a division by zero.
INSTANTIATE_TEST_SUITE_P(Defences, DefenceCurveTest,
                         ::testing::Values(DefenceCase{"None", 0.0f, 0.0f, 10.0f, 1.0f},
                                           DefenceCase{"Half", 5.0f, 0.0f, 10.0f, 0.75f},
                                           DefenceCase{"OffsetRange", 15.0f, 10.0f, 30.0f, 0.875f},
                                           DefenceCase{"AboveIsClampedWhenCreated", 40.0f, 0.0f, 10.0f, 0.5f},
                                           DefenceCase{"BelowIsClampedWhenCreated", -5.0f, 0.0f, 10.0f, 1.0f},
                                           DefenceCase{"EmptyRangeCountsAsNone", 3.0f, 3.0f, 3.0f, 1.0f}),
                         CaseName);

TEST_F(CombatFixture, EquipmentDefenceIsNotClampedButTheCurveHoldsItsEnds) {
  Fighter fighter = MakeFighter();
  auto& part = Create("Part").AddComponent<DamageReceiver>(
      DamageReceiverDef{0.0f, 0.0f, 10.0f, animation::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.5f)});
  part.SetBody(fighter.body);
  // Unlike the constructor, the setter keeps 25 as it is. That normalises to 2.5, past the end of
  // the curve, which still answers 0.5, so 5 of the 10 damage arrive.
  part.SetCurrentDefence(25.0f);
  EXPECT_EQ(part.CurrentDefense(), 25.0f);
  part.ReceiveDamage(10.0f);
  EXPECT_FLOAT_EQ(fighter.health->Value(), 95.0f);
}

// Hits are dealt in order to one fighter; expected is the health after the last, and events counts
// the hits that really changed it.
struct HealthLossCase {
  const char* name;
  float health;
  float minHealth;
  bool invincible;
  std::vector<float> hits;
  float expected;
  int events;  // health change announcements
  friend void PrintTo(const HealthLossCase& c, std::ostream* os) { *os << c.name; }
};

class HealthLossTest : public CombatFixture, public ::testing::WithParamInterface<HealthLossCase> {};

// The minimum is tested before the subtraction and does not limit its result: 5 - 8 leaves -3, and
// the second hit finds health already below 0 and is dropped without an event.
TEST_P(HealthLossTest, DamageLowersHealthUntilItIsAtItsMinimumUnlessInvincible) {
  const HealthLossCase& c = GetParam();
  Fighter fighter = MakeFighter({.health = c.health, .minHealth = c.minHealth});
  // The effect has no value to set; its presence on the body is what stops the damage.
  if (c.invincible) fighter.body->AddAttribute<attributes::EffectsTag, attributes::InvincibilityEffectAttribute>();
  int events = 0;
  fighter.health->OnValueChanged.Subscribe([&](float) { ++events; });
  for (float hit : c.hits) Damage(fighter, hit);
  EXPECT_EQ(fighter.health->Value(), c.expected);
  EXPECT_EQ(events, c.events);
}

// The NaN row is followed by an ordinary hit because a NaN that got into health would stay there:
// subtracting 10 from it gives NaN again, not 90.
INSTANTIATE_TEST_SUITE_P(
    Hits, HealthLossTest,
    ::testing::Values(HealthLossCase{"Ordinary", 100.0f, 0.0f, false, {10.0f, 2.5f}, 87.5f, 2},
                      HealthLossCase{"LethalGoesBelowTheMinimumOnce", 5.0f, 0.0f, false, {8.0f, 8.0f}, -3.0f, 1},
                      HealthLossCase{"AtTheMinimumNothingChanges", 0.0f, 0.0f, false, {8.0f}, 0.0f, 0},
                      HealthLossCase{"Invincible", 100.0f, 0.0f, true, {10.0f, 50.0f}, 100.0f, 0},
                      HealthLossCase{"NonFiniteDamageIsIgnored", 100.0f, 0.0f, false, {NAN, 10.0f}, 90.0f, 1}),
    CaseName);

TEST_F(CombatFixture, OnlyDamageRecordsReachTheHealthAndAFighterWithoutHealthTakesNothing) {
  Fighter fighter = MakeFighter();
  attributes::FloatData other(50.0f);
  // The body has an operation for DamageData alone, so a plain float record of 50 finds nothing to
  // run and health is untouched.
  fighter.body->Decide(&other);
  EXPECT_EQ(fighter.health->Value(), 100.0f);
  // Equality and hash depend on the record's class and not on its amount: 3 and 7 compare equal,
  // and the hash is that of the class name.
  EXPECT_TRUE(combat::DamageData(3.0f).Equals(std::make_unique<combat::DamageData>(7.0f).get()));
  EXPECT_EQ(combat::DamageData(3.0f).GetHashCode(), attributes::ClassRegistry::HashName("DamageData"));

  auto container = std::make_shared<attributes::AttributableContainer>();
  combat::DamageOperation operation(container);
  combat::DamageData damage(10.0f);
  // The operation looks health up at each Execute and keeps no pointer from its construction, so
  // an empty container means no effect now and a normal hit once health is added.
  operation.Execute(&damage);  // nothing to lower, and no crash
  operation.Execute(nullptr);
  auto health = std::make_shared<Authored<attributes::HealthAttribute>>(0.0f, 100.0f, 100.0f);
  container->AddAttribute<attributes::CharacteristicsTag, attributes::HealthAttribute>(nullptr, health);
  operation.Execute(&damage);
  EXPECT_EQ(health->Value(), 90.0f) << "a health that arrives later is found at the next hit";
}

// The ragdoll and the fighter are separate objects; the receiver put on the chest joins them, so a
// hit on the muscle lowers that fighter's health.
class RagdollHitTest : public DamageFixture {
 protected:
  void SetUp() override {
    DamageFixture::SetUp();
    ragdoll = Ragdoll("Dummy");
    ASSERT_NE(ragdoll, nullptr);
  }
  puppet::Puppet* ragdoll = nullptr;
};

TEST_F(RagdollHitTest, AHitPushesTheStruckMuscleBurstsSparksAtTheContactAndDamagesItsFighter) {
  const int chest = ragdoll->MuscleIndex("Chest");
  ASSERT_GE(chest, 0);
  GameObject& part = ragdoll->MuscleBody(chest)->GetGameObject();
  auto& chestReceiver = part.AddComponent<DamageReceiver>(Armour());
  chestReceiver.SetBody(fighter.body);
  Step(5);  // let the ragdoll settle on its pins

  // Placed after the settling steps, from the chest's position at that moment, so the blade flies
  // along z at the height where the chest now is.
  blade = &MovingBox("Blade", part.GetTransform().Position() + Vec3(0.0f, 0.0f, -1.0f), {0.05f, 0.05f, 0.3f}, 1.0f);
  DamageProviderDef def = Blade();
  // The mask is taken from the chest's own layer, since the ragdoll's parts need not be on
  // TargetLayer.
  def.layerMask = LayerMask::Of({part.Layer()});
  provider = &blade->AddComponent<DamageProvider>(def);
  provider->SetDirectionProvider(stick);
  // Zero start speed keeps the sparks where they were emitted, so their position can be compared
  // with the contact point exactly, and half a second of life keeps them countable.
  auto& sparks = Create("Sparks").AddComponent<particles::ParticleSystem>(
      particles::ParticleSystemDef{.startLifetime = {0.5f, 0.5f}, .startSpeed = {0.0f, 0.0f}});
  provider->SetParticleSystems({&sparks});
  contacts = &blade->AddComponent<ContactRecorder>();

  Swing();
  // 14 is above the maximum velocity of 10, so the hit has full strength: 25 dealt, 18.75 through
  // the armour, 81.25 health left.
  Throw(14.0f);
  StepToContact();

  const Collision& hit = contacts->collisions.front();
  ASSERT_EQ(hit.gameObject, &part) << "the blade struck the chest first";
  EXPECT_LT(ragdoll->Hold(chest), 0.5f) << "full-strength unpin of 0.8";
  EXPECT_GT(ragdoll->MuscleBody(chest)->Velocity().z, 0.0f) << "pushed along the normal, away from the blade";
  ASSERT_EQ(sparks.ParticleCount(), 6);
  EXPECT_EQ(sparks.Particles()[0].position, hit.contacts.front().point);
  // A dot product of 1 between unit vectors means the emitter was turned to face along the contact
  // normal.
  EXPECT_NEAR(glm::dot(sparks.GetTransform().Forward(), hit.contacts.front().normal), 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(fighter.health->Value(), 100.0f - 25.0f * 0.75f);
}

}  // namespace
}  // namespace ragduel::testing
