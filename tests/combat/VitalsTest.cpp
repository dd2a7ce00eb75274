// Vitals: hurt reactions only below the lowest health so far, death once with the puppet killed
// (or a dummy's animated death), revival, and the timed weakness stun in scaled time.
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "combat/DeathEffectAttributeHandler.h"
#include "combat/DummyDeathEffectAttributeHandler.h"
#include "combat/HealthAttributeHandler.h"
#include "combat/StaminaAttributeHandler.h"
#include "combat/WeaknessEffectAttributeHandler.h"

namespace ragduel::testing {
namespace {

using namespace engine;
using attributes::DeathEffectAttribute;
using attributes::EffectsTag;
using attributes::WeaknessEffectAttribute;
using attributes::handlers::AbstractHandler;
using combat::HealthAttributeHandler;

class VitalsFixture : public CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    animator = &MakeAnimator();
  }

  // The Hurt and Dead keys given here are the ones the tests read back from the animator.
  HealthAttributeHandler& Reactions(const Fighter& fighter) {
    return AddHandler<HealthAttributeHandler>(
        fighter,
        combat::HealthAttributeHandlerDef{.animator = animator, .damagedEmotionKey = "Hurt", .deadEmotionKey = "Dead"});
  }

  // Lowers the health by `step` `count` times; returns how many hurt reactions played.
  int HurtReactions(const Fighter& fighter, float step, int count) {
    int reactions = 0;
    for (int i = 0; i < count; ++i) {
      fighter.health->DecreaseValue(step);
      // Taking the trigger after each drop clears it, so two reactions in a row count as two and
      // not as one trigger left set.
      reactions += TakeTrigger(*animator, "Hurt");
    }
    return reactions;
  }

  animation::Animator* animator = nullptr;
};

TEST_F(VitalsFixture, HurtPlaysByChanceOnlyBelowTheLowestHealthSoFar) {
  Fighter fighter = MakeFighter({.health = 100.0f});
  auto& handler = Reactions(fighter);
  EXPECT_EQ(handler.CachedHealthValue(), 100.0f);

  // Chance one in twenty over 400 drops averages 20 reactions. The bounds of 5 and 45 are wide
  // because the draw is random, while still ruling out a reaction that never plays or plays on
  // each drop.
  const int first = HurtReactions(fighter, 0.1f, 400);  // 100 -> 60
  EXPECT_GT(first, 5) << "one chance in twenty of 400 drops";
  EXPECT_LT(first, 45);
  // The tolerance absorbs the rounding of 400 subtractions of 0.1, which floats cannot represent
  // exactly.
  EXPECT_NEAR(handler.CachedHealthValue(), 60.0f, 0.01f);

  fighter.health->SetValue(95.0f);  // healing
  EXPECT_NEAR(handler.CachedHealthValue(), 60.0f, 0.01f);
  EXPECT_EQ(HurtReactions(fighter, 0.1f, 340), 0) << "95 -> 61 stays above the lowest value";

  // The fall to 40 goes unrecorded, so the lowest known value stays at 60. After activation 50 is
  // below that and becomes the new lowest; had 40 been remembered, 50 would have changed nothing.
  handler.Deactivate();
  fighter.health->SetValue(40.0f);
  EXPECT_FALSE(TakeTrigger(*animator, "Hurt"));
  handler.Activate();
  fighter.health->SetValue(50.0f);
  EXPECT_EQ(handler.CachedHealthValue(), 50.0f) << "the change while deactivated was not remembered";
  EXPECT_FALSE(fighter.Holds(DeathEffectAttribute{}));
}

// Health starts above its maximum. The falls to 110 and to exactly 100 are below the cached 120
// and are still ignored; 99 is the first value under the maximum and the first to be recorded.
TEST_F(VitalsFixture, HealthAtTheMaximumCausesNoReaction) {
  Fighter fighter = MakeFighter({.health = 120.0f, .maxHealth = 100.0f});
  auto& handler = Reactions(fighter);
  fighter.health->SetValue(110.0f);
  fighter.health->SetValue(100.0f);
  EXPECT_EQ(handler.CachedHealthValue(), 120.0f);
  fighter.health->SetValue(99.0f);
  EXPECT_EQ(handler.CachedHealthValue(), 99.0f);
}

struct DeathCase {
  const char* name;
  float health;
  float minHealth;
  // Applied in order, going on after the fatal one, to show that later hits cause no second death.
  std::vector<float> hits;
  float finalHealth;
  friend void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.name; }
};

class RagdollFixture : public VitalsFixture {
 protected:
  void SetUp() override {
    VitalsFixture::SetUp();
    ragdoll = Ragdoll("Fighter");
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests may use
    // the pointer without checking it.
    ASSERT_NE(ragdoll, nullptr);
  }
  puppet::Puppet* ragdoll = nullptr;
};

class DeathTest : public RagdollFixture, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathTest, DeathReactsOnceAddsTheEffectAndKillsThePuppetAndRemovalRevives) {
  const DeathCase& c = GetParam();
  Fighter fighter = MakeFighter({.health = c.health, .minHealth = c.minHealth});
  Reactions(fighter);
  auto& stamina = AddHandler<combat::StaminaAttributeHandler>(fighter);
  auto& death = AddHandler<combat::DeathEffectAttributeHandler>(fighter);
  death.SetAbstractHandlers({&stamina});
  death.SetPuppet(ragdoll);
  int deaths = 0;
  // Subscribed before the first hit, so a death added by any of the hits is counted.
  fighter.body->OnAttributeAdded().Subscribe([&](const auto&, const auto& attribute) {
    deaths += dynamic_cast<DeathEffectAttribute*>(attribute.get()) != nullptr;
  });

  int deadTriggers = 0;
  for (float hit : c.hits) {
    Damage(fighter, hit);
    // Read after each hit and not once at the end, because a trigger fired twice would still be a
    // single set flag.
    deadTriggers += TakeTrigger(*animator, "Dead");
  }
  // Health may end below the minimum: 10 - 15 leaves -5, and the second 15 then changes nothing.
  // With a minimum of -50 the fighter dies on reaching 0, yet its health goes on to -3 and -6, so
  // death depends on reaching zero and not on the minimum.
  EXPECT_EQ(fighter.health->Value(), c.finalHealth);
  EXPECT_EQ(deadTriggers, 1);
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(fighter.Holds(DeathEffectAttribute{}));
  EXPECT_EQ(ragdoll->State(), puppet::PuppetState::Dead);
  EXPECT_FALSE(stamina.IsActive());

  fighter.body->RemoveAttribute<EffectsTag, DeathEffectAttribute>();
  EXPECT_TRUE(stamina.IsActive());
  // Removing the effect reactivates the handlers at once, but the puppet is only on its way back:
  // with no step run yet it reports Resurrecting, not Alive.
  EXPECT_EQ(ragdoll->State(), puppet::PuppetState::Resurrecting);
}

INSTANTIATE_TEST_SUITE_P(Deaths, DeathTest,
                         ::testing::Values(DeathCase{"BelowTheMinimum", 10.0f, 0.0f, {15.0f, 15.0f}, -5.0f},
                                           DeathCase{"ExactlyZero", 20.0f, 0.0f, {5.0f, 15.0f, 4.0f}, 0.0f},
                                           // The health keeps falling after death: still one death.
                                           DeathCase{"MinimumBelowZero", 5.0f, -50.0f, {5.0f, 3.0f, 3.0f}, -6.0f}),
                         CaseName);

TEST_F(RagdollFixture, AKilledFighterCollapsesUnderPhysics) {
  // The steps let the ragdoll settle into its stance before the head's height is taken as the
  // reference.
  Step(20);
  const float standing = ragdoll->MuscleBody(ragdoll->MuscleIndex("Head"))->WorldCenterOfMass().y;
  Fighter fighter = MakeFighter({.health = 10.0f});
  Reactions(fighter);
  AddHandler<combat::DeathEffectAttributeHandler>(fighter).SetPuppet(ragdoll);
  Damage(fighter, 50.0f);
  // 150 steps give the body about 3 s to fall, as a physics step lasts 0.02 s.
  Step(150);
  EXPECT_LT(ragdoll->MuscleBody(ragdoll->MuscleIndex("Head"))->WorldCenterOfMass().y, standing - 0.6f);
}

TEST_F(RagdollFixture, ADummyPlaysItsDeathAnimationOnTheAnimatedBody) {
  Fighter fighter = MakeFighter({.health = 10.0f});
  Reactions(fighter);
  // A plain handler is enough here, since the test looks only at whether death deactivates it.
  auto& other = AddHandler<AbstractHandler>(fighter);
  auto& dummy = AddHandler<combat::DummyDeathEffectAttributeHandler>(fighter, animator, nullptr, "Die");
  dummy.SetAbstractHandlers({&other});
  dummy.SetPuppet(ragdoll);
  Damage(fighter, 10.0f);
  EXPECT_TRUE(ragdoll->IsDisabled());
  EXPECT_EQ(ragdoll->State(), puppet::PuppetState::Alive) << "not killed: the animated body is shown";
  EXPECT_TRUE(TakeTrigger(*animator, "Die")) << "its death animation";
  EXPECT_TRUE(TakeTrigger(*animator, "Dead")) << "and the fighter's own death reaction";
  EXPECT_FALSE(other.IsActive());
}

class WeaknessTest : public VitalsFixture {
 protected:
  // The order is fixed by the pointers: the weakness handler's definition takes the stamina and
  // locomotion handlers, so both must exist before it.
  void SetUp() override {
    VitalsFixture::SetUp();
    fighter = MakeFighter();
    stamina = &AddHandler<combat::StaminaAttributeHandler>(fighter);
    locomotion = &AddHandler<AbstractHandler>(fighter);
    weakness = &AddHandler<combat::WeaknessEffectAttributeHandler>(
        fighter, combat::WeaknessEffectAttributeHandlerDef{.animator = animator,
                                                           .staminaAttributeHandler = stamina,
                                                           .locomotionHandler = locomotion,
                                                           .effectKey = "Weak",
                                                           .effectTime = 2.0f});
  }
  void Weaken() { fighter.body->AddAttribute<EffectsTag, WeaknessEffectAttribute>(); }
  bool Weak() const { return fighter.Holds(WeaknessEffectAttribute{}); }

  Fighter fighter;
  combat::StaminaAttributeHandler* stamina = nullptr;
  AbstractHandler* locomotion = nullptr;
  combat::WeaknessEffectAttributeHandler* weakness = nullptr;
};

TEST_F(WeaknessTest, AStunLastsItsTimeThenHalfASecondOfRecoveryThenClears) {
  fighter.stamina->SetValue(0.0f);  // below the maximum: refills once recovered
  Weaken();
  EXPECT_EQ(animator->GetInteger("Weak"), 1);
  EXPECT_FALSE(stamina->IsActive());
  EXPECT_FALSE(locomotion->IsActive());

  // At 60 frames a second the checks sit about one frame either side of each limit: 119 and 121
  // frames around 2 s, then 149 and 151 around 2.5 s. The margin keeps rounding in the summed
  // frame times from deciding the result.
  Tick(119);
  EXPECT_EQ(animator->GetInteger("Weak"), 1);
  Tick(2);  // 2 s
  EXPECT_EQ(animator->GetInteger("Weak"), 0);
  EXPECT_TRUE(Weak()) << "the animator recovers before the fighter";
  EXPECT_FALSE(locomotion->IsActive());
  Tick(28);
  EXPECT_TRUE(Weak());
  Tick(2);  // 2.5 s
  EXPECT_FALSE(Weak());
  EXPECT_TRUE(stamina->IsActive());
  EXPECT_TRUE(stamina->IsRegenerable());
  EXPECT_TRUE(locomotion->IsActive());
}

TEST_F(WeaknessTest, APauseKeepsTheFighterStunned) {
  Weaken();
  Time::SetTimeScale(0.0f);
  // 600 frames are 10 s of real time, four times what the stun and recovery need, so a timer that
  // ignored the time scale would have cleared the weakness.
  Tick(600);
  EXPECT_TRUE(Weak());
  EXPECT_EQ(animator->GetInteger("Weak"), 1);
  Time::SetTimeScale(1.0f);
  // About 2.67 s, enough for the whole 2.5 s, since none of it passed during the pause.
  Tick(160);
  EXPECT_FALSE(Weak());
}

TEST_F(WeaknessTest, AWeaknessWhileDeactivatedStartsNoTimerAndADestroyedHandlerStopsSafely) {
  weakness->Deactivate();
  Weaken();
  Tick(200);
  EXPECT_TRUE(Weak()) << "nothing removes it";
  // A deactivated weakness handler must not switch off the other handlers either, even though the
  // attribute is present.
  EXPECT_TRUE(stamina->IsActive());

  // The old weakness is taken off first so that the next one is a fresh addition, made while the
  // handler is active and able to start its timer.
  fighter.body->RemoveAttribute<EffectsTag, WeaknessEffectAttribute>();
  weakness->Activate();
  Weaken();
  // The handler goes while its stun is still running; the 200 frames after it cover the moments
  // when the remaining steps would have fallen due.
  Destroy(weakness->GetGameObject());
  Tick(200);
  EXPECT_TRUE(Weak()) << "the stun's remaining steps were skipped";
  // The value was set when the stun began, and the step that would return it to 0 went with the
  // handler.
  EXPECT_EQ(animator->GetInteger("Weak"), 1);
}

}  // namespace
}  // namespace ragduel::testing
