// The AI difficulty handlers: each copies later changes of its own attribute (not its sibling's,
// which sits under the same tag) into its decision requester's period.
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "combat/AiActivityAttributeHandler.h"
#include "combat/AiAggressionAttributeHandler.h"

namespace ragduel::testing {
namespace {

using namespace engine;
using attributes::AiActivityAttribute;
using attributes::AiAggressionAttribute;

// Checks that each AI difficulty handler copies changes of its own attribute into the period of a
// DecisionRequester, and does so just while it is enabled. The typed suite runs the same tests for
// both handlers. The fixture gives one fighter both integer attributes under one tag and then
// wakes the handler, so binding to the wrong one would show. Tests change own or sibling and read
// the period back.
template <class A>
class Bounded : public A {
 public:
  explicit Bounded(std::int32_t value) { this->SetFields(value, 0, 20); }
};

// Own and sibling are base pointers to the same two objects as activity and aggression, assigned
// by the handler type, so the tests need not know which handler they run.
template <class Handler>
class DecisionPeriodFixture : public CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    fighter = MakeFighter();
    auto& brain = *fighter.body->GetBrain();
    // The sibling first, so a handler that took the first integer attribute would bind it.
    activity = std::make_shared<Bounded<AiActivityAttribute>>(5);
    aggression = std::make_shared<Bounded<AiAggressionAttribute>>(5);
    if constexpr (std::is_same_v<Handler, combat::AiActivityAttributeHandler>) {
      own = activity;
      sibling = aggression;
      brain.AddAttribute<attributes::CharacteristicsTag, AiAggressionAttribute>(nullptr, aggression);
      brain.AddAttribute<attributes::CharacteristicsTag, AiActivityAttribute>(nullptr, activity);
    } else {
      own = aggression;
      sibling = activity;
      brain.AddAttribute<attributes::CharacteristicsTag, AiActivityAttribute>(nullptr, activity);
      brain.AddAttribute<attributes::CharacteristicsTag, AiAggressionAttribute>(nullptr, aggression);
    }
    // A period of 7 differs from the attributes' starting value of 5, so a handler that applied
    // its value on waking would be noticed.
    requester = &this->Create("Agent").template AddComponent<agents::DecisionRequester>(agents::DecisionRequesterDef{.period = 7});
    // Comes last because the handler binds on waking: the attributes must already be in the brain
    // and the requester must exist.
    handler = &AddHandler<Handler>(fighter, combat::AiAttributeHandlerDef{.decisionRequester = requester});
  }

  Fighter fighter;
  std::shared_ptr<AiActivityAttribute> activity;
  std::shared_ptr<AiAggressionAttribute> aggression;
  std::shared_ptr<attributes::IntAttribute> own;
  std::shared_ptr<attributes::IntAttribute> sibling;
  agents::DecisionRequester* requester = nullptr;
  Handler* handler = nullptr;
};

using Handlers = ::testing::Types<combat::AiActivityAttributeHandler, combat::AiAggressionAttributeHandler>;
TYPED_TEST_SUITE(DecisionPeriodFixture, Handlers);

TYPED_TEST(DecisionPeriodFixture, LaterChangesOfItsOwnAttributeSetThePeriod) {
  EXPECT_EQ(this->requester->DecisionPeriod(), 7) << "the value held when enabled is not applied";
  this->sibling->SetValue(12);
  EXPECT_EQ(this->requester->DecisionPeriod(), 7) << "the sibling attribute drives another requester";

  this->own->SetValue(10);
  EXPECT_EQ(this->requester->DecisionPeriod(), 10);
  // Moves the period away by hand; if setting 10 again were announced, it would jump back from 3
  // to 10.
  this->requester->SetDecisionPeriod(3);
  this->own->SetValue(10);
  EXPECT_EQ(this->requester->DecisionPeriod(), 3) << "an unchanged value announces nothing";

  // Zero cannot serve as a period, so it is raised to 1.
  this->own->SetValue(0);
  EXPECT_EQ(this->requester->DecisionPeriod(), 1) << "an unset difficulty decides every step";
}

TYPED_TEST(DecisionPeriodFixture, OnlyWhileEnabledAndOnceAfterReenabling) {
  int changes = 0;
  this->own->OnValueChanged.Subscribe([&](std::int32_t) { ++changes; });
  this->handler->SetEnabled(false);
  this->own->SetValue(9);
  EXPECT_EQ(this->requester->DecisionPeriod(), 7);

  this->handler->SetEnabled(true);
  // Switching off and on once more would leave two handler subscriptions if disabling did not
  // remove the first.
  this->handler->SetEnabled(false);
  this->handler->SetEnabled(true);
  this->handler->Deactivate();
  this->own->SetValue(4);
  EXPECT_EQ(this->requester->DecisionPeriod(), 4) << "a deactivated handler still follows the fight's values";
  EXPECT_EQ(this->own->OnValueChanged.Count(), 2u) << "ours and the handler's single subscription";
  // The test's own listener hears 9 and 4, though the handler missed the 9 while disabled.
  EXPECT_EQ(changes, 2);
}

TYPED_TEST(DecisionPeriodFixture, ADestroyedRequesterIsLeftAlone) {
  Destroy(this->requester->GetGameObject());
  // Lets the destruction finish before the value changes, so the handler has to notice that its
  // requester is gone while it stays bound to the attribute.
  this->Tick();
  this->own->SetValue(11);  // must not reach freed memory
  EXPECT_EQ(this->handler->BoundAttribute(), this->own);
}

}  // namespace
}  // namespace ragduel::testing
