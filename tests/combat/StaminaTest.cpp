// Stamina: drain by the speed of moving parts and refill per physics step, the weight ceiling,
// and exhaustion into a weakness that stops both until it clears.
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "combat/StaminaAttributeHandler.h"
#include "combat/WeaknessEffectAttributeHandler.h"
#include "combat/WeightAttributeHandler.h"

namespace ragduel::testing {
namespace {

using namespace engine;
using namespace engine::physics;
using attributes::EffectsTag;
using attributes::WeaknessEffectAttribute;
using combat::StaminaAttributeHandler;

class StaminaFixture : public CombatFixture {
 protected:
  // Refill 1 per step; drain 0.5 per m/s per step (curves of 1 unless given).
  StaminaAttributeHandler& Stamina(const Fighter& fighter, animation::AnimationCurve decreaseCurve =
                                                               animation::AnimationCurve::Constant(0.0f, 1.0f, 1.0f)) {
    GameObject& object = Create("Arm");
    // Without gravity and damping the velocity given by Swing stays the same from step to step, so
    // the drain per step is a fixed number that tests can add up.
    object.AddComponent<Rigidbody>(RigidbodyDef{.mass = 1.0f, .useGravity = false, .linearDamping = 0.0f});
    object.AddComponent<Collider>(ColliderDef{.halfExtents = Vec3(0.05f)});
    arm = object.GetComponent<Rigidbody>();
    auto& handler = AddHandler<StaminaAttributeHandler>(
        fighter, combat::StaminaAttributeHandlerDef{
                     .increaseFactor = 1.0f, .decreaseFactor = 0.5f, .decreaseCurve = std::move(decreaseCurve)});
    handler.SetRigidbodies({arm});
    return handler;
  }
  void Swing(float speed) { arm->SetVelocity({speed, 0.0f, 0.0f}); }

  Rigidbody* arm = nullptr;
};

TEST_F(StaminaFixture, MovingDrainsPerStepByItsSpeedAndRestingRefillsToTheMaximum) {
  Fighter fighter = MakeFighter();
  auto& handler = Stamina(fighter);
  // Resting at the maximum must leave the handler idle: no value change and nothing to regenerate.
  Step(5);
  EXPECT_EQ(fighter.stamina->Value(), 100.0f) << "standing still at full stamina";
  EXPECT_FALSE(handler.IsRegenerable());

  Swing(4.0f);  // 2 per step
  Step(10);     // the first step only drains; then +1 -2 each
  // 100 - 20 + 9 = 89. The refill misses the first step because stamina was still full when that
  // step began.
  EXPECT_FLOAT_EQ(fighter.stamina->Value(), 100.0f - 10 * 2.0f + 9 * 1.0f);
  EXPECT_TRUE(handler.IsRegenerable());

  Swing(0.0f);
  // Eleven steps would cover the missing 11; the remaining nine show that the refill does not run
  // past the maximum.
  Step(20);
  EXPECT_EQ(fighter.stamina->Value(), 100.0f);
  EXPECT_FALSE(handler.IsRegenerable()) << "full again: the refill stops";
}

// The keys doubled at 0.5 make the curve jump from 1 to 2 there, so the result tells at which
// moment the missing fraction was read for each body.
TEST_F(StaminaFixture, TheDrainCurveReadsTheMissingFractionAnewForEachBody) {
  Fighter fighter = MakeFighter();
  // Double cost once half the stamina is gone.
  auto& handler = Stamina(
      fighter,
      animation::AnimationCurve(
          {{0.0f, 1.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {0.5f, 2.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 0.0f, 0.0f}}));
  GameObject& weapon = Create("Weapon");
  // Five metres of separation keep the two colliders from touching, since a collision would change
  // the speeds the drain is computed from.
  weapon.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
  auto* second = &weapon.AddComponent<Rigidbody>(RigidbodyDef{.useGravity = false, .linearDamping = 0.0f});
  weapon.AddComponent<Collider>(ColliderDef{.halfExtents = Vec3(0.05f)});
  // The order matters to the expected value: the arm is charged first, and its drain pushes the
  // weapon's reading past one half.
  handler.SetRigidbodies({arm, second});
  // Chosen so that the threshold is crossed between the two bodies. A fraction read once per step
  // would charge 4 for both and leave 45 instead of 41.
  fighter.stamina->SetValue(52.0f);
  Swing(8.0f);
  second->SetVelocity({0.0f, 8.0f, 0.0f});
  Step();
  // +1 refill -> 53 (missing 0.47); the arm costs 4 -> 49 (missing 0.51); the weapon then costs 8.
  EXPECT_FLOAT_EQ(fighter.stamina->Value(), 41.0f);
}

struct CeilingCase {
  const char* name;
  float weight;  // of a maximum of 10
  float ceiling;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name; otherwise it
  // would dump the struct's raw bytes in failure messages.
  friend void PrintTo(const CeilingCase& c, std::ostream* os) { *os << c.name; }
};

class WeightCeilingTest : public StaminaFixture, public ::testing::WithParamInterface<CeilingCase> {};

// The curve is read at weight over maximum weight and gives the share of stamina left: 5 of 10
// reads 0.5, yields 0.75 and caps stamina at 75.
TEST_P(WeightCeilingTest, WeightLowersTheCeilingTheStaminaRefillsTo) {
  Fighter fighter = MakeFighter({.weight = 0.0f});
  auto& handler = Stamina(fighter);
  fighter.weight->SetValue(GetParam().weight);  // before the weight handler: nothing applied yet
  EXPECT_EQ(fighter.stamina->Value(), 100.0f);

  // Half the stamina at the maximum weight.
  AddHandler<combat::WeightAttributeHandler>(fighter, animation::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.5f));
  // The ceiling and the current value must fall together as soon as the weight handler is added,
  // with no physics step in between.
  EXPECT_FLOAT_EQ(fighter.stamina->ActualValue(), GetParam().ceiling);
  EXPECT_FLOAT_EQ(fighter.stamina->Value(), GetParam().ceiling);

  Swing(10.0f);
  Step(4);
  // Each step costs 5, so four drain 20 and refill at most 4, leaving at least 16 missing.
  EXPECT_LT(fighter.stamina->Value(), GetParam().ceiling - 10.0f);
  Swing(0.0f);
  Step(40);
  EXPECT_FLOAT_EQ(fighter.stamina->Value(), GetParam().ceiling) << "the refill stops at the ceiling";
  // Under a lowered ceiling stamina still counts as regenerable, because it remains below the full
  // 100 although the refill can raise it no further.
  EXPECT_EQ(handler.IsRegenerable(), GetParam().ceiling < 100.0f);

  fighter.weight->SetValue(0.0f);  // equipment taken off: the ceiling rises and stamina refills
  // No step runs after the weight change, so the rise to 100 has to come from that change itself
  // and not from refilling at 1 per step.
  EXPECT_EQ(fighter.stamina->Value(), 100.0f);
}

INSTANTIATE_TEST_SUITE_P(Weights, WeightCeilingTest,
                         ::testing::Values(CeilingCase{"Unburdened", 0.0f, 100.0f}, CeilingCase{"Half", 5.0f, 75.0f},
                                           CeilingCase{"Heaviest", 10.0f, 50.0f}),
                         CaseName);

TEST_F(StaminaFixture, ExhaustionStunsOnceStopsDrainAndRefillThenRefillsAfterTheWeakness) {
  Fighter fighter = MakeFighter({.stamina = 1.0f});
  auto& stamina = Stamina(fighter);
  AddHandler<combat::WeaknessEffectAttributeHandler>(
      fighter, combat::WeaknessEffectAttributeHandlerDef{.staminaAttributeHandler = &stamina, .effectTime = 1.0f});
  int weaknesses = 0;
  fighter.body->OnAttributeAdded().Subscribe([&](const auto&, const auto& attribute) {
    // The cast matches weakness attributes alone, so other attributes added to the body do not
    // count; the comparison adds 1 or 0.
    weaknesses += dynamic_cast<WeaknessEffectAttribute*>(attribute.get()) != nullptr;
  });
  std::vector<float> announced;
  fighter.stamina->OnValueChanged.Subscribe([&](float value) { announced.push_back(value); });

  Swing(6.0f);  // would drain 3
  Step();
  EXPECT_EQ(announced, (std::vector<float>{0.0f, 0.0f})) << "clamped to the minimum, then set to 0";
  EXPECT_EQ(weaknesses, 1);
  EXPECT_FALSE(stamina.IsActive());

  // The arm still moves at 6 m/s here, so a drain left running would announce further values and
  // could trigger a second weakness.
  Step(70);  // 1.4 s: still weak, moving all along
  EXPECT_TRUE(fighter.Holds(WeaknessEffectAttribute{}));
  EXPECT_EQ(fighter.stamina->Value(), 0.0f) << "while weak nothing drains and nothing refills";
  EXPECT_EQ(announced.size(), 2u);

  // The arm has to rest first: at a cost of 3 per step against a refill of 1, stamina would never
  // climb off zero.
  Swing(0.0f);
  Step(10);  // past 1.5 s
  EXPECT_FALSE(fighter.Holds(WeaknessEffectAttribute{}));
  EXPECT_TRUE(stamina.IsActive());
  EXPECT_GT(fighter.stamina->Value(), 0.0f);
  EXPECT_EQ(weaknesses, 1);
}

}  // namespace
}  // namespace ragduel::testing
