/*
 * Drives the animator's state machine through small controllers and checks which state is current,
 * when a trigger is used up, what a fade does to the pose and which controllers are refused. The
 * usual course is to build a controller, install it with Use, set parameters and then step, since
 * transitions are taken in the step and not in the call that sets a parameter. Every clip holds
 * one fixed angle, so the arm angle tells which states the pose comes from. Three tests share the
 * attack controller, whose attacks return by themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AnimatorFixture.h"

namespace ragduel::engine::animation {
namespace {

using namespace testing;
using Type = AnimatorParameterType;
using Mode = ConditionMode;

class AnimatorStateMachine : public AnimatorFixture {};

// Idle -> Run on one condition; the row says whether the set value lets it through.
TEST_F(AnimatorStateMachine, ConditionsGateTransitions) {
  struct Row {
    const char* name;
    Type type;
    Mode mode;
    float threshold;
    float initial;  // the default, chosen so that it does not pass by itself
    std::function<void(Animator&)> set;
    bool fires;
  };
  // Comparisons are strict: 0.5 is not greater than 0.5. Int parameters are compared with a float
  // threshold, 3 against 3.0. Where 0 would already pass, the row starts from another value, such
  // as 2 for "float <" and 3 for "int !=".
  const std::vector<Row> rows = {
      {"float > passes", Type::Float, Mode::Greater, 0.5f, 0, [](Animator& a) { a.SetFloat("p", 0.6f); }, true},
      {"float > at threshold", Type::Float, Mode::Greater, 0.5f, 0, [](Animator& a) { a.SetFloat("p", 0.5f); }, false},
      {"float < passes", Type::Float, Mode::Less, 0.5f, 2, [](Animator& a) { a.SetFloat("p", 0.4f); }, true},
      {"float == passes", Type::Float, Mode::Equals, 2.0f, 0, [](Animator& a) { a.SetFloat("p", 2.0f); }, true},
      {"float == fails", Type::Float, Mode::Equals, 2.0f, 0, [](Animator& a) { a.SetFloat("p", 2.5f); }, false},
      {"float != passes", Type::Float, Mode::NotEqual, 2.0f, 2, [](Animator& a) { a.SetFloat("p", 1.0f); }, true},
      {"float != fails", Type::Float, Mode::NotEqual, 2.0f, 2, [](Animator& a) { a.SetFloat("p", 2.0f); }, false},
      {"int == passes", Type::Int, Mode::Equals, 3.0f, 0, [](Animator& a) { a.SetInteger("p", 3); }, true},
      {"int == fails", Type::Int, Mode::Equals, 3.0f, 0, [](Animator& a) { a.SetInteger("p", 4); }, false},
      {"int > at threshold", Type::Int, Mode::Greater, 3.0f, 0, [](Animator& a) { a.SetInteger("p", 3); }, false},
      {"int > passes", Type::Int, Mode::Greater, 3.0f, 0, [](Animator& a) { a.SetInteger("p", 4); }, true},
      {"int < passes", Type::Int, Mode::Less, 3.0f, 3, [](Animator& a) { a.SetInteger("p", 2); }, true},
      {"int != passes", Type::Int, Mode::NotEqual, 3.0f, 3, [](Animator& a) { a.SetInteger("p", 0); }, true},
      {"int != fails", Type::Int, Mode::NotEqual, 3.0f, 3, [](Animator& a) { a.SetInteger("p", 3); }, false},
      {"bool true passes", Type::Bool, Mode::If, 0, 0, [](Animator& a) { a.SetBool("p", true); }, true},
      {"bool true fails", Type::Bool, Mode::If, 0, 0, [](Animator& a) { a.SetBool("p", false); }, false},
      {"bool false passes", Type::Bool, Mode::IfNot, 0, 1, [](Animator& a) { a.SetBool("p", false); }, true},
      {"bool false fails", Type::Bool, Mode::IfNot, 0, 1, [](Animator& a) { a.SetBool("p", true); }, false},
      {"trigger passes", Type::Trigger, Mode::If, 0, 0, [](Animator& a) { a.SetTrigger("p"); }, true},
      {"trigger unset", Type::Trigger, Mode::If, 0, 0, [](Animator&) {}, false},
  };
  for (const Row& row : rows) {
    AnimatorController controller;
    controller.parameters = {Param("p", row.type)};
    // The initial value goes into all three defaults and the parameter's type decides which one
    // counts; 2 gives the float 2, the int 2 and true.
    controller.parameters[0].defaultFloat = row.initial;
    controller.parameters[0].defaultInt = static_cast<int>(row.initial);
    controller.parameters[0].defaultBool = row.initial != 0.0f;
    controller.clips = {{"idle", PoseClip("idle", 0)}, {"run", PoseClip("run", 30)}};
    controller.layers = {{"Base", 1, "", {State("Idle", "idle"), State("Run", "run")}, {}}};
    // No exit time and a fade of 0 s: the switch is complete within one step, so the arm shows 30
    // degrees at once.
    controller.layers[0].states[0].transitions = {{"Run", {When("p", row.mode, row.threshold)}, {}, 0.0f}};
    Use(controller);
    animator.Step(0.1f);
    ASSERT_EQ(animator.CurrentStateName(), "Idle") << row.name << ": fired on the default value";
    row.set(animator);
    animator.Step(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), row.fires ? "Run" : "Idle") << row.name;
    EXPECT_FLOAT_EQ(ArmDegrees(), row.fires ? 30.0f : 0.0f) << row.name;
  }
}

TEST_F(AnimatorStateMachine, ExitTimeWaitsForTheSourceToPlayThrough) {
  AnimatorController controller;
  controller.clips = {{"once", PoseClip("once", 0, 1.0f, false)}, {"next", PoseClip("next", 30)}};
  controller.layers = {{"Base", 1, "", {State("Once", "once"), State("Next", "next")}, {}}};
  // With no conditions the exit time alone lets the transition through. It counts passes of the
  // source clip, so 1.0 is the end of the 1 s clip. Steps of 0.25 add up without rounding: three
  // give 0.75, too early, and the fourth lands exactly on 1.0.
  controller.layers[0].states[0].transitions = {{"Next", {}, 1.0f, 0.0f}};
  Use(controller);
  Steps(3, 0.25f);
  EXPECT_EQ(animator.CurrentStateName(), "Once");
  animator.Step(0.25f);
  EXPECT_EQ(animator.CurrentStateName(), "Next");
}

// On a looping state an exit time below 1 is a moment of each pass: conditions that become true
// just after it wait for the same moment of the next pass.
TEST_F(AnimatorStateMachine, ExitTimeOfALoopIsCheckedOncePerPass) {
  AnimatorController controller;
  controller.parameters = {Param("go", Type::Bool)};
  controller.clips = {{"loop", PoseClip("loop", 0)}, {"next", PoseClip("next", 30)}};
  controller.layers = {{"Base", 1, "", {State("Loop", "loop"), State("Next", "next")}, {}}};
  // Both must hold in one step: "go" is set and the step passes the middle of a pass. The second
  // step, from 0.3 to 0.6, passes it too early; the next chance is 1.5, reached by the fifth step.
  controller.layers[0].states[0].transitions = {{"Next", {When("go", Mode::If)}, 0.5f, 0.0f}};
  Use(controller);
  Steps(2, 0.3f);  // passes 0.5 with "go" false
  animator.SetBool("go", true);
  Steps(2, 0.3f);  // 0.9, 1.2: no exit moment
  EXPECT_EQ(animator.CurrentStateName(), "Loop");
  animator.Step(0.3f);  // 1.5
  EXPECT_EQ(animator.CurrentStateName(), "Next");
}

// Idle and Guard stances; attacks 1..8 from any state on trigger "attack" + int "type".
AnimatorController AttackController() {
  AnimatorController controller;
  controller.parameters = {Param("attack", Type::Trigger), Param("type", Type::Int), Param("guard", Type::Bool)};
  controller.clips = {{"idle", PoseClip("idle", 0)}, {"guard", PoseClip("guard", -20)}};
  AnimatorLayer layer{"Base", 1, "Idle", {State("Idle", "idle"), State("Guard", "guard")}, {}};
  layer.states[0].transitions = {{"Guard", {When("guard", Mode::If)}, {}, 0.0f}};
  for (int type = 1; type <= 8; ++type) {
    const std::string name = "attack" + std::to_string(type);
    // Each attack gets its own angle, 10 to 80 degrees, apart from the 0 of Idle and the -20 of
    // Guard. The key must be the name that the state refers to.
    controller.clips[name] = PoseClip(name, 10.0f * type, 0.5f, false);
    AnimatorState attack = State("Attack" + std::to_string(type), name);
    // A one-shot goes back by itself to the stance it interrupted, so no attack needs a transition
    // of its own.
    attack.oneShot = true;
    attack.returnDuration = 0.1f;
    layer.states.push_back(attack);
    // Both conditions must hold, so one trigger serves all eight attacks and the number picks one.
    // Being from any state, these also let one attack interrupt another.
    layer.anyStateTransitions.push_back(
        {attack.name, {When("attack", Mode::If), When("type", Mode::Equals, float(type))}, {}, 0.0f});
  }
  // The layer is copied here, so it has to be complete first; states added to it later would not
  // reach the controller.
  controller.layers = {layer};
  return controller;
}

TEST_F(AnimatorStateMachine, TriggerWaitsForItsTransitionAndIsUsedOnce) {
  Use(AttackController());
  animator.SetInteger("type", 0);  // no attack of type 0: the trigger stays pending
  animator.SetTrigger("attack");
  // A transition that fails on one condition must not use up the trigger that its other condition
  // found set.
  Steps(3, 0.1f);
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
  EXPECT_TRUE(animator.IsTriggerSet("attack"));
  animator.SetInteger("type", 2);
  animator.Step(0.1f);
  EXPECT_EQ(animator.CurrentStateName(), "Attack2");
  EXPECT_FALSE(animator.IsTriggerSet("attack"));
  Steps(20, 0.1f);  // the attack ends; with the trigger used up, it does not play again
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
  EXPECT_FLOAT_EQ(ArmDegrees(), 0.0f);
}

TEST_F(AnimatorStateMachine, AttackTypeSelectsTheOneShotWhichReturnsToTheStanceItInterrupted) {
  Use(AttackController());
  for (int type = 1; type <= 8; ++type) {
    const std::string attack = "Attack" + std::to_string(type);
    // From the second round on, "type" still holds the previous number when the trigger is set.
    // The step must see both new values together; a choice made inside SetTrigger would start the
    // wrong attack.
    animator.SetTrigger("attack");
    animator.SetInteger("type", type);
    animator.Step(0.1f);
    ASSERT_EQ(animator.CurrentStateName(), attack);
    EXPECT_FLOAT_EQ(ArmDegrees(), 10.0f * type);
    // 0.5 s clip, 0.1 s return: the fade back starts at 0.4 s and ends with the clip.
    Steps(3, 0.1f);
    EXPECT_EQ(animator.CurrentStateName(), attack) << "returned early";
    // The current state is already the target while the fade back runs, so only IsInTransition
    // tells a running return from a finished one.
    animator.Step(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_TRUE(animator.IsInTransition());
    animator.Step(0.1f);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_FLOAT_EQ(ArmDegrees(), 0.0f);
  }
}

TEST_F(AnimatorStateMachine, ChainedAttacksReturnToTheFirstStance) {
  Use(AttackController());
  animator.SetBool("guard", true);
  animator.Step(0.1f);
  ASSERT_EQ(animator.CurrentStateName(), "Guard");
  animator.SetTrigger("attack");
  animator.SetInteger("type", 1);
  Steps(2, 0.1f);
  ASSERT_EQ(animator.CurrentStateName(), "Attack1");
  animator.SetTrigger("attack");
  animator.SetInteger("type", 5);
  // Attack5 interrupts Attack1, yet the stance to return to stays the one the first attack left,
  // Guard. The six steps that follow take the 0.5 s clip past its end and its fade.
  animator.Step(0.1f);
  ASSERT_EQ(animator.CurrentStateName(), "Attack5");
  Steps(6, 0.1f);
  EXPECT_EQ(animator.CurrentStateName(), "Guard");
  EXPECT_FLOAT_EQ(ArmDegrees(), -20.0f);
}

TEST_F(AnimatorStateMachine, CrossFadeBlendsFromTheOldStateToTheNew) {
  AnimatorController controller;
  controller.parameters = {Param("run", Type::Bool), Param("hit", Type::Trigger)};
  controller.clips = {{"idle", PoseClip("idle", 0)}, {"run", PoseClip("run", 40)}, {"flinch", PoseClip("flinch", -10)}};
  controller.layers = {{"Base", 1, "", {State("Idle", "idle"), State("Run", "run"), State("Flinch", "flinch")}, {}}};
  // Going from 0 to 40 degrees over 0.4 s, each 0.1 s step adds a quarter, 10 degrees. The step
  // that starts the fade adds nothing, so the angle is still 0 after it.
  controller.layers[0].states[0].transitions = {{"Run", {When("run", Mode::If)}, {}, 0.4f}};
  controller.layers[0].anyStateTransitions = {{"Flinch", {When("hit", Mode::If)}, {}, 0.0f}};
  Use(controller);
  animator.SetBool("run", true);
  animator.Step(0.1f);  // starts the fade
  EXPECT_TRUE(animator.IsInTransition());
  EXPECT_NEAR(ArmDegrees(), 0.0f, 1e-3f);
  animator.SetTrigger("hit");  // waits for the fade to end
  const std::vector<float> expected = {10.0f, 20.0f, 30.0f};
  for (float degrees : expected) {
    animator.Step(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Run");
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_NEAR(ArmDegrees(), degrees, 1e-3f);
  }
  // The fourth step after the start completes the 0.4 s. The trigger set during the fade was kept,
  // and its transition, with a fade of 0, is both taken and finished in this step.
  animator.Step(0.1f);  // the fade ends, then the pending trigger is taken
  EXPECT_EQ(animator.CurrentStateName(), "Flinch");
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_NEAR(ArmDegrees(), -10.0f, 1e-3f);
}

TEST_F(AnimatorStateMachine, BlendTreeStateMixesClipsAndPacesByTheirWeightedLength) {
  AnimatorController controller;
  controller.parameters = {Param("motion", Type::Float)};
  controller.clips = {{"back", PoseClip("back", 0, 1.0f)}, {"front", PoseClip("front", 60, 3.0f)}};
  AnimatorState move = State("Move", "");
  // The thresholds -1 and 1 place the clips along "motion". At 0.5 the front weight is (0.5 + 1) /
  // 2 = 0.75, and the angle is 0.25 * 0 + 0.75 * 60 = 45.
  move.blendTree = BlendTree{BlendTreeType::Simple1D, "motion", "", {{"back", -1.0f}, {"front", 1.0f}}};
  controller.layers = {{"Base", 1, "", {move}, {}}};
  Use(controller);
  animator.SetFloat("motion", 0.5f);  // weights 0.25 back, 0.75 front
  animator.Step(1.25f);               // one pass lasts 0.25 * 1 + 0.75 * 3 = 2.5 s
  EXPECT_NEAR(ArmDegrees(), 45.0f, 1e-3f);
  EXPECT_NEAR(animator.NormalizedTime(), 0.5, 1e-6);
}

TEST_F(AnimatorStateMachine, RefusesFaultyControllersAndKeepsTheOldOne) {
  struct Row {
    const char* name;
    // Puts one fault into a copy of the good controller. It reaches items by index, so Idle has to
    // stay the first state, Run the second, and Idle's transition to Run must keep its condition.
    std::function<void(AnimatorController&)> spoil;
    std::string message;
  };
  const std::vector<Row> rows = {
      {"no layers", [](AnimatorController& c) { c.layers.clear(); }, "expected at least one layer"},
      {"unknown state", [](AnimatorController& c) { c.layers[0].states[0].transitions[0].to = "Fly"; },
       "layer \"Base\": state \"Idle\": transition to \"Fly\": no such state"},
      {"unknown parameter",
       [](AnimatorController& c) { c.layers[0].states[0].transitions[0].conditions[0].parameter = "jump"; },
       "layer \"Base\": state \"Idle\": transition to \"Run\": parameter \"jump\" does not exist"},
      {"comparison on a bool",
       [](AnimatorController& c) { c.layers[0].states[0].transitions[0].conditions[0].mode = Mode::Greater; },
       "layer \"Base\": state \"Idle\": transition to \"Run\": condition on \"run\" does not suit a bool parameter"},
      {"missing clip", [](AnimatorController& c) { c.layers[0].states[1].clip = "sprint"; },
       "layer \"Base\": state \"Run\": clip \"sprint\" is not among the controller's clips"},
      {"transition that always fires",
       [](AnimatorController& c) { c.layers[0].states[0].transitions[0].conditions.clear(); },
       "layer \"Base\": state \"Idle\": transition to \"Run\": expected a condition or an exit time"},
      {"blend tree on a bool",
       [](AnimatorController& c) {
         c.layers[0].states[0].clip.clear();
         c.layers[0].states[0].blendTree = BlendTree{BlendTreeType::Simple1D, "run", "", {{"idle", 0.0f}}};
       },
       "layer \"Base\": state \"Idle\": blend tree: parameter \"run\" must be a float"},
      {"parameter twice", [](AnimatorController& c) { c.parameters.push_back(Param("run", Type::Float)); },
       "parameter \"run\" is declared twice"},
  };
  AnimatorController good;
  good.parameters = {Param("run", Type::Bool)};
  good.clips = {{"idle", PoseClip("idle", 0)}, {"run", PoseClip("run", 40)}};
  good.layers = {{"Base", 1, "Run", {State("Idle", "idle"), State("Run", "run")}, {}}};
  good.layers[0].states[0].transitions = {{"Run", {When("run", Mode::If)}, {}, 0.0f}};
  Use(good);
  for (const Row& row : rows) {
    // A fresh copy for each row keeps one fault from leaking into the next. The copies share the
    // clips through their pointers, so a row may change names and lists but not the clips
    // themselves.
    AnimatorController spoiled = good;
    row.spoil(spoiled);
    // Called directly because Use asserts that the controller is accepted. After the refusal the
    // good controller must still be running, in its entry state Run.
    auto status = animator.SetController(std::make_shared<const AnimatorController>(spoiled));
    ASSERT_FALSE(status.Ok()) << row.name;
    EXPECT_EQ(status.ErrorMessage(), "animator controller: " + row.message) << row.name;
    EXPECT_EQ(animator.CurrentStateName(), "Run") << row.name;
  }
}

}  // namespace
}  // namespace ragduel::engine::animation
