// The workshop's training agent: what it observes, the reward of one action step by rule, the
// rewards and episode ends of hits and trigger contacts, which events it follows while enabled,
// and the placement and refills of an episode start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/DecisionFixture.h"
#include "workshop/EnemyAgent.h"

namespace ragduel::testing {
namespace {

using namespace engine;
using workshop::EnemyAgent;
using workshop::EnemyAgentDef;

// Records the reward and kind of every episode end as well.
class EndRecordingPolicy : public ScriptedPolicy {
 public:
  struct End {
    float reward;
    agents::EpisodeEndKind kind;
  };
  // Kept in the order the episodes ended, so a test can check how many there were as well as what
  // each one paid.
  std::vector<End> ends;

  // Stores the reward and kind from the event itself. Once an episode has ended, the agent's
  // running total no longer tells what that episode earned, so the tests of ends read this record.
  void OnEpisodeEnd(const agents::EpisodeEnd& end) override { ends.push_back({end.reward, end.kind}); }
};

// Band [2, 4] m, preferred 2.5 m; the target stands at the origin and the agent, once its first
// episode has begun (at 4 m along +x), faces it along -x.
class EnemyAgentFixture : public DecisionFixture {
 protected:
  // Builds both fighters, the blades and the chest, wires them into `def`, and ticks once so the
  // first episode has begun on return. That start places the agent and refills values, so a test
  // sets its own distance, health and stamina after this call. Whatever the caller put in the
  // wired fields is overwritten; other fields, such as `puppet`, pass through.
  EnemyAgent& Agent(EnemyAgentDef def = {}, const FighterDef& own = {}) {
    target = MakeFighter({}, &Create("Target"));
    enemy = MakeFighter(own, &Create("Enemy"));
    enemy.object->GetTransform().SetRotation(glm::angleAxis(glm::radians(-90.0f), Axis::Up));
    animator = &AttackAnimator();
    leftBlade = &Create("LeftBlade").AddComponent<combat::DamageProvider>();
    rightBlade = &Create("RightBlade").AddComponent<combat::DamageProvider>();
    chest = &Create("Chest").AddComponent<combat::DamageReceiver>();
    // Ties the chest to the enemy's body, so a hit on the chest counts against the enemy's own
    // health. The fatal "taken" row relies on this.
    chest->SetBody(enemy.body);
    def.animator = animator;
    def.locomotionHandler = &Create("Locomotion").AddComponent<RecordingSteps>(steps);
    def.targetBody = target.body;
    def.targetTransform = &target.object->GetTransform();
    def.minDistance = 2.0f;
    def.maxDistance = 4.0f;
    def.prefDistance = 2.5f;
    def.leftDamageProvider = leftBlade;
    // With `oneBlade` set, both hand fields name the same provider. The flag is read here, so
    // changing it after this call has no effect.
    def.rightDamageProvider = oneBlade ? leftBlade : rightBlade;
    def.body = enemy.body;
    def.damageReceivers = {chest};
    // The same object is reached through two pointers: the fixture scripts actions through
    // `policy`, and the tests read observations and episode ends through `recorder`.
    policy = recorder;
    EnemyAgent& agent = AddAgent<EnemyAgent>(*enemy.object, EnemyAgent::Behaviour(), std::move(def));
    Tick();  // Start: initialised, the first episode begun
    return agent;
  }

  // The agent `distance` metres along +x from the target.
  void At(float distance) { Place(*enemy.object, Vec3(distance, 0.0f, 0.0f)); }

  // Runs one decision with the given actions and returns only what that step added to the running
  // total. Earlier steps of the same episode therefore do not leak into the result, which lets a
  // row play preparatory steps first.
  float StepReward(EnemyAgent& agent, std::vector<int> actions) {
    policy->actions = std::move(actions);
    const float before = agent.CumulativeReward();
    agent.RequestDecision();
    return agent.CumulativeReward() - before;
  }

  // The attack type of each hand that swung since the last call (0: no swing); takes triggers.
  std::pair<int, int> Swings() {
    // The type integer stays in the animator after a swing, so it is read only when the trigger
    // was set. Taking the trigger also clears it, which stops one swing from being reported by two
    // calls.
    auto typeIf = [&](const char* trigger, const char* type) {
      return TakeTrigger(*animator, trigger) ? animator->GetInteger(type) : 0;
    };
    // Braces evaluate left to right, so the left hand's trigger is taken first. A swing of type 0
    // would look like no swing, which is why the rows expecting a swing use types above 0.
    return {typeIf("LeftwardAttack", "LeftwardAttackType"), typeIf("RightwardAttack", "RightwardAttackType")};
  }

  std::shared_ptr<EndRecordingPolicy> recorder = std::make_shared<EndRecordingPolicy>();
  Fighter target;
  Fighter enemy;
  animation::Animator* animator = nullptr;
  combat::DamageProvider* leftBlade = nullptr;
  combat::DamageProvider* rightBlade = nullptr;
  combat::DamageReceiver* chest = nullptr;
  // Has to be set before `Agent()` runs, since the providers are wired there.
  bool oneBlade = false;  // the left blade is authored for both hands
  // Filled by the step recorder with one letter per step, in call order.
  std::string steps;
};

// The five expected values are distance over the band's far edge, the near edge over distance,
// then the health, stamina and target health fractions. At 3 m with 80, 25 and 50 of 100 that
// gives 3/4 = 0.75, 2/3, 0.8, 0.25 and 0.5.
struct ObservationCase {
  const char* name;
  float distance;
  float health;
  float maxHealth;
  float stamina;
  float targetHealth;
  std::vector<float> expected;
};

class EnemyObservations : public EnemyAgentFixture, public ::testing::WithParamInterface<ObservationCase> {};

TEST_P(EnemyObservations, DistanceRatiosAndThreeFractionsInOrder) {
  const ObservationCase& row = GetParam();
  EnemyAgent& agent = Agent({}, {.maxHealth = row.maxHealth});
  // Placed after the first episode has begun, because that start would otherwise move the agent
  // back to 4 m. The same goes for the three values below.
  At(row.distance);
  enemy.health->SetValue(row.health);
  enemy.stamina->SetValue(row.stamina);
  target.health->SetValue(row.targetHealth);
  agent.RequestDecision();
  // Exactly one observation also shows that building the agent and its first tick asked for no
  // decision.
  ASSERT_EQ(recorder->observed.size(), 1u);
  // An assertion rather than an expectation, so a wrong size stops the test before the loop
  // indexes past the end.
  ASSERT_EQ(recorder->observed[0].size(), row.expected.size());
  for (std::size_t i = 0; i < row.expected.size(); ++i)
    EXPECT_NEAR(recorder->observed[0][i], row.expected[i], 1e-5f) << "observation " << i;
  EXPECT_NEAR(agent.CurrentDistance(), row.distance, 1e-5f);
}

// The near edge over the distance grows without bound as the fighters meet: 2/0 at the same spot.
// The overlapping row expects this cap in its place.
constexpr float Cap = EnemyAgent::MaxDistanceRatio;

INSTANTIATE_TEST_SUITE_P(
    Placements, EnemyObservations,
    ::testing::Values(
        ObservationCase{"InsideTheBand", 3.0f, 80.0f, 100.0f, 25.0f, 50.0f, {0.75f, 2.0f / 3.0f, 0.8f, 0.25f, 0.5f}},
        ObservationCase{"BeyondTheBand", 8.0f, 100.0f, 100.0f, 100.0f, 10.0f, {2.0f, 0.25f, 1.0f, 1.0f, 0.1f}},
        ObservationCase{
            "OverlappingCapsTheLowerRatio", 0.0f, 50.0f, 100.0f, 0.0f, 100.0f, {0.0f, Cap, 0.5f, 0.0f, 1.0f}},
        ObservationCase{
            "UnboundedHealthReadsZero", 3.0f, 30.0f, 0.0f, 50.0f, 100.0f, {0.75f, 2.0f / 3.0f, 0.0f, 0.5f, 1.0f}}),
    CaseName);

// The rows name their fields, and designated initialisers must follow the declaration order, so
// moving a member breaks the table. The defaults describe a calm step: half stamina, a target at
// full health, facing it, with no history.
struct RewardCase {
  const char* name;
  float distance;
  std::vector<int> actions;  // movement, left attack, right attack
  float expected;
  std::pair<int, int> swings{0, 0};  // attack types that swung, 0: none
  // Half full by default, because a full bar left unused costs reward of its own and would shift
  // every row.
  float stamina = 50.0f;
  float targetHealth = 100.0f;
  bool facesAway = false;
  std::vector<std::vector<int>> earlier{};  // steps taken first at the same place
  double stillSeconds = 0.0;                // Time::Now() runs on this long after it
  float nudge = 0.0f;                       // metres moved along z after that
};

class EnemyRewards : public EnemyAgentFixture, public ::testing::WithParamInterface<RewardCase> {};

// Every row pays the target health term, -0.01 at full health.
TEST_P(EnemyRewards, OneActionStep) {
  const RewardCase& row = GetParam();
  EnemyAgent& agent = Agent();
  // Set after `Agent()`, since an episode start refills stamina and the target's health.
  enemy.stamina->SetValue(row.stamina);
  target.health->SetValue(row.targetHealth);
  At(row.distance);
  if (row.facesAway) enemy.object->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), Axis::Up));
  // Their rewards are dropped. They matter for what the agent remembers from them: whether it has
  // already entered the band, and where and when it last stood.
  for (const std::vector<int>& earlier : row.earlier) StepReward(agent, earlier);
  // Moves the clock directly instead of ticking, so no frame or physics step runs in between and
  // the agent stays exactly where it was.
  Time::State().realtime += row.stillSeconds;
  // Sideways along z, so the distance hardly changes: 0.2 m at 3 m gives about 3.007 m, still
  // inside the band and beyond the preferred distance.
  Place(*enemy.object, enemy.object->GetTransform().Position() + Vec3(0.0f, 0.0f, row.nudge));
  // Drops the triggers left by the earlier steps, so the check at the end sees the swings of the
  // measured step alone.
  Swings();

  EXPECT_NEAR(StepReward(agent, row.actions), row.expected, 1e-5f);
  EXPECT_EQ(Swings(), row.swings);
}

// Each expectation adds to the health term of -0.01. Standing within 2.5 m adds 0.1, so 2.2 m
// gives 0.09; outside the band costs 1; facing away costs 10; more than ten seconds on one spot
// costs 0.1. One swing costs 0.5 and two cost 1, asked for or done, as the row without stamina
// pays 1 though nothing swings. Full stamina with no swing costs 1. At 40 of 100 target health the
// base term shrinks to -0.004.
INSTANTIATE_TEST_SUITE_P(
    Rules, EnemyRewards,
    ::testing::Values(
        RewardCase{.name = "IdleInsideTheBandBeyondPref", .distance = 3.0f, .actions = {0, 0, 0}, .expected = -0.01f},
        RewardCase{.name = "IdleWithinPref", .distance = 2.2f, .actions = {0, 0, 0}, .expected = 0.09f},
        RewardCase{.name = "IdleBeyondTheBand", .distance = 4.5f, .actions = {0, 0, 0}, .expected = -1.01f},
        RewardCase{.name = "IdleTooClose", .distance = 1.5f, .actions = {0, 0, 0}, .expected = -1.01f},
        RewardCase{.name = "StepInsideTheBandEntersIt", .distance = 3.0f, .actions = {1, 0, 0}, .expected = -0.01f},
        RewardCase{.name = "StepOutsideTheBand", .distance = 5.0f, .actions = {2, 0, 0}, .expected = -1.01f},
        RewardCase{.name = "StepAfterAnEntryEarnsNothing",
                   .distance = 3.0f,
                   .actions = {2, 0, 0},
                   .expected = -1.01f,
                   .earlier = {{1, 0, 0}}},
        RewardCase{.name = "ThirdStepEntersAgain",
                   .distance = 3.0f,
                   .actions = {1, 0, 0},
                   .expected = -0.01f,
                   .earlier = {{1, 0, 0}, {2, 0, 0}}},
        RewardCase{
            .name = "FacingAway", .distance = 3.0f, .actions = {0, 0, 0}, .expected = -10.01f, .facesAway = true},
        RewardCase{.name = "StillForMoreThanTenSeconds",
                   .distance = 3.0f,
                   .actions = {0, 0, 0},
                   .expected = -0.11f,
                   .earlier = {{0, 0, 0}},
                   .stillSeconds = 10.5},
        RewardCase{.name = "StillForLessThanTenSeconds",
                   .distance = 3.0f,
                   .actions = {0, 0, 0},
                   .expected = -0.01f,
                   .earlier = {{0, 0, 0}},
                   .stillSeconds = 9.5},
        RewardCase{.name = "MovedAfterTenSeconds",
                   .distance = 3.0f,
                   .actions = {0, 0, 0},
                   .expected = -0.01f,
                   .earlier = {{0, 0, 0}},
                   .stillSeconds = 11.0,
                   .nudge = 0.2f},
        RewardCase{.name = "NudgedLessThanATenthAfterTenSeconds",
                   .distance = 3.0f,
                   .actions = {0, 0, 0},
                   .expected = -0.11f,
                   .earlier = {{0, 0, 0}},
                   .stillSeconds = 11.0,
                   .nudge = 0.05f},
        RewardCase{.name = "LeftSwing", .distance = 3.0f, .actions = {0, 3, 0}, .expected = -0.51f, .swings = {3, 0}},
        RewardCase{.name = "BothSwing", .distance = 3.0f, .actions = {0, 8, 1}, .expected = -1.01f, .swings = {8, 1}},
        RewardCase{
            .name = "FullStaminaUnused", .distance = 3.0f, .actions = {0, 0, 0}, .expected = -1.01f, .stamina = 100.0f},
        RewardCase{.name = "FullStaminaSwingPaysOncePerHand",
                   .distance = 3.0f,
                   .actions = {0, 2, 0},
                   .expected = -1.01f,
                   .swings = {2, 0},
                   .stamina = 100.0f},
        RewardCase{
            .name = "NoStaminaNoSwing", .distance = 3.0f, .actions = {0, 3, 8}, .expected = -1.01f, .stamina = 0.0f},
        RewardCase{
            .name = "TargetHurt", .distance = 3.0f, .actions = {0, 0, 0}, .expected = -0.004f, .targetHealth = 40.0f}),
    CaseName);

TEST_F(EnemyAgentFixture, MovementValuesAskTheLocomotionForReversedSteps) {
  EnemyAgent& agent = Agent();
  // Value 0 comes first and must add no letter, so the two letters expected below belong to values
  // 1 and 2 in that order.
  for (int movement : {0, 1, 2}) StepReward(agent, {movement, 0, 0});
  EXPECT_EQ(steps, "FB");
}

// The idle clock of a new episode starts at its start, even where the last one stood still.
TEST_F(EnemyAgentFixture, AnEpisodeStartRestartsTheIdleClock) {
  EnemyAgent& agent = Agent();
  StepReward(agent, {0, 0, 0});  // remembers the start place
  Time::State().realtime += 1000.0;
  // The next episode begins inside this call, at the same 4 m as before. The place alone therefore
  // cannot tell the agent that it moved, and only a reset of the clock keeps the 1000 seconds from
  // counting.
  agent.EndEpisode();
  enemy.stamina->SetValue(50.0f);  // spares the unused full stamina term
  // A clock carried over would give -0.11 here. The agent stands at 4 m, and the band's far edge
  // still counts as inside.
  EXPECT_NEAR(StepReward(agent, {0, 0, 0}), -0.01f, 1e-5f);
  // Past the ten seconds within the new episode, the 0.1 penalty applies again, so the clock was
  // restarted and not switched off.
  Time::State().realtime += 10.5;
  EXPECT_NEAR(StepReward(agent, {0, 0, 0}), -0.11f, 1e-5f);
}

// One hit, seen from either side. For a dealt hit `healthBefore` is the target's, for a taken one
// the agent's; `stamina` is the agent's in both.
struct HitCase {
  const char* name;
  bool dealt;  // by a blade, else taken by the chest
  float damage;
  float healthBefore;  // of whoever is hit
  float stamina;
  float expected;
  bool ends;
};

class EnemyHits : public EnemyAgentFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(EnemyHits, RewardAndEpisodeEnd) {
  const HitCase& row = GetParam();
  EnemyAgent& agent = Agent();
  enemy.stamina->SetValue(row.stamina);
  if (row.dealt) {
    target.health->SetValue(row.healthBefore);
    // Invoking the event below only announces a hit and wounds nobody. The health is taken off
    // first, so the agent finds the target already dead when it hears of a fatal hit.
    Damage(target, row.damage);
    rightBlade->OnDamageProvided().Invoke(row.damage);
  } else {
    enemy.health->SetValue(row.healthBefore);
    // Needs no separate wound step, unlike the dealt branch: receiving damage both lowers the
    // health and raises the event.
    chest->ReceiveDamage(row.damage);
  }
  if (row.ends) {
    // An ended episode is judged by the recorded reward, as the agent is already in its next one.
    // A hit that ends nothing is judged by the running total.
    ASSERT_EQ(recorder->ends.size(), 1u);
    EXPECT_EQ(recorder->ends[0].kind, agents::EpisodeEndKind::Terminated);
    EXPECT_NEAR(recorder->ends[0].reward, row.expected, 1e-5f);
  } else {
    EXPECT_TRUE(recorder->ends.empty());
    EXPECT_NEAR(agent.CumulativeReward(), row.expected, 1e-5f);
  }
}

// A hit is worth a tenth of its damage: 20 gives 2 when dealt and -2 when taken. A kill adds 5 at
// 60 stamina, 1 at 30 and nothing at 100, giving 7, 3 and 2. Being killed costs 50 more, -52. No
// decision is requested in this test, so no per-step term is mixed in.
INSTANTIATE_TEST_SUITE_P(Events, EnemyHits,
                         ::testing::Values(HitCase{"DealtWounds", true, 20.0f, 100.0f, 60.0f, 2.0f, false},
                                           HitCase{"DealtKillsWithStamina", true, 20.0f, 15.0f, 60.0f, 7.0f, true},
                                           HitCase{"DealtKillsTired", true, 20.0f, 15.0f, 30.0f, 3.0f, true},
                                           HitCase{"DealtKillsAtFullStamina", true, 20.0f, 15.0f, 100.0f, 2.0f, true},
                                           HitCase{"TakenWounds", false, 20.0f, 100.0f, 60.0f, -2.0f, false},
                                           HitCase{"TakenKills", false, 20.0f, 15.0f, 60.0f, -52.0f, true}),
                         CaseName);

TEST_F(EnemyAgentFixture, FollowsProvidersAndReceiversOnlyWhileEnabled) {
  EnemyAgent& agent = Agent();
  // Reads the subscriber counts afresh on each call. It goes through `leftBlade`, so it must not
  // be used once that blade is destroyed; the end of the test asks the other two directly.
  auto counts = [&] {
    return std::vector<std::size_t>{leftBlade->OnDamageProvided().Count(), rightBlade->OnDamageProvided().Count(),
                                    chest->OnDamageReceived().Count()};
  };
  EXPECT_EQ(counts(), (std::vector<std::size_t>{1, 1, 1}));
  agent.SetEnabled(false);
  EXPECT_EQ(counts(), (std::vector<std::size_t>{0, 0, 0}));
  agent.SetEnabled(true);
  EXPECT_EQ(counts(), (std::vector<std::size_t>{1, 1, 1})) << "re-enabling subscribes once";

  // A blade destroyed first is left out when the agent goes; the others are still left.
  Destroy(leftBlade->GetGameObject());
  // Lets the destruction take effect before the agent itself is destroyed, so the agent has to
  // leave with one of its providers already gone.
  Tick();
  Destroy(agent.GetGameObject());
  Tick();
  EXPECT_EQ(rightBlade->OnDamageProvided().Count(), 0u);
  EXPECT_EQ(chest->OnDamageReceived().Count(), 0u);
}

TEST_F(EnemyAgentFixture, OneBladeForBothHandsCountsEachHitOnce) {
  // Has to come before `Agent()`, which wires the hands.
  oneBlade = true;
  EnemyAgent& agent = Agent();
  leftBlade->OnDamageProvided().Invoke(20.0f);
  // A second subscription to the shared blade would pay the same hit twice and give 4.
  EXPECT_NEAR(agent.CumulativeReward(), 2.0f, 1e-5f);
}

// No floor: a trigger lying in it would report that contact too.
TEST_F(EnemyAgentFixture, ATriggerContactEndsTheEpisode) {
  EnemyAgent& agent = Agent();
  // The trigger box sits on the agent's own object and reaches half a metre from its centre, so a
  // ball starting 2 m up begins outside it and falls in.
  enemy.object->AddComponent<physics::Collider>(
      physics::ColliderDef{.type = physics::ShapeType::Box, .halfExtents = {0.5f, 0.5f, 0.5f}, .isTrigger = true});
  Ball("Ball", enemy.object->GetTransform().Position() + Vec3(0.0f, 2.0f, 0.0f), 0.1f, 1.0f);
  // Enough steps for the ball to reach the box. Just one end is expected, so the contact may be
  // paid only when it begins and not on every step it lasts.
  Step(60);
  ASSERT_EQ(recorder->ends.size(), 1u);
  EXPECT_NEAR(recorder->ends[0].reward, -5.0f, 1e-5f);
  // The episode begun at the start does not count as completed; only the one the contact ended
  // does.
  EXPECT_EQ(agent.CompletedEpisodes(), 1);
}

TEST_F(EnemyAgentFixture, EpisodeStartPlacesTheAgentAndItsPuppetAndRefills) {
  puppet::Puppet* ragdoll = Ragdoll("Ragdoll");
  ASSERT_NE(ragdoll, nullptr);
  EnemyAgent& agent = Agent({.puppet = ragdoll}, {.stamina = 80.0f});
  EXPECT_NEAR(glm::distance(enemy.object->GetTransform().Position(), Vec3(4.0f, 0.0f, 0.0f)), 0.0f, 1e-5f)
      << "the first episode begins at the start";

  // Moves the target away from the origin, so the new placement must follow it: 4 m along +x from
  // (1, 0, 2) is (5, 0, 2).
  Place(*target.object, Vec3(1.0f, 0.0f, 2.0f));
  target.health->SetValue(10.0f);
  enemy.health->SetValue(30.0f);
  enemy.stamina->SetValue(20.0f);
  // Gives every bone a speed, so that finding them at rest afterwards proves the episode start
  // cleared it.
  for (int muscle = 0; muscle < ragdoll->MuscleCount(); ++muscle)
    ragdoll->MuscleBody(muscle)->SetVelocity(Vec3(3.0f, 1.0f, 0.0f));
  agent.EndEpisode();

  const Transform& placed = enemy.object->GetTransform();
  EXPECT_NEAR(glm::distance(placed.Position(), Vec3(5.0f, 0.0f, 2.0f)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(ragdoll->GetTransform().Position(), placed.Position()), 0.0f, 1e-5f);
  // A quaternion and its negative are the same rotation, so the absolute value of the dot product
  // is compared with 1.
  EXPECT_NEAR(glm::abs(glm::dot(ragdoll->GetTransform().Rotation(), placed.Rotation())), 1.0f, 1e-5f);
  for (int muscle = 0; muscle < ragdoll->MuscleCount(); ++muscle) {
    physics::Rigidbody* body = ragdoll->MuscleBody(muscle);
    EXPECT_LT(glm::length(body->Velocity()), 1e-4f) << "bone " << muscle << " keeps no momentum";
    // Only the horizontal part is checked, since the bones stand at different heights. The 1 m
    // allowance leaves room for the pose around the root, yet bones left behind by a root-only
    // move would fail it.
    const Vec3 offset = body->GetTransform().Position() - placed.Position();
    EXPECT_LT(glm::length(Vec2(offset.x, offset.z)), 1.0f) << "bone " << muscle << " stands at the placement";
  }
  // The target is healed as well, from 10 back to 100, so the next episode does not begin against
  // a wounded opponent.
  EXPECT_EQ(target.health->Value(), 100.0f);
  EXPECT_EQ(enemy.health->Value(), 100.0f);
  EXPECT_EQ(enemy.stamina->Value(), 80.0f) << "grown by its maximum, stopped at its ceiling";
}

}  // namespace
}  // namespace ragduel::testing
