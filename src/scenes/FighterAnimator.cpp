#include "scenes/FighterAnimator.h"

#include <string>
#include <vector>

#include "scenes/FighterParameters.h"

namespace ragduel::scenes {

namespace {

using namespace engine::animation;
namespace P = FighterParameters;

constexpr float AttackFade = 0.06f;  // seconds into an attack: short, so a swing starts at once
constexpr float ReturnFade = 0.15f;  // seconds back to the stance as a one-shot ends
constexpr float StunDropFade = 0.6f;  // seconds for the arms to sink as a stun begins
// Seconds back to the stance as it ends. No attack starts during the fade, and the stamina runs
// again half a second into it: a fighter just out of a stun rests its arms a moment first.
constexpr float StunRiseFade = 1.2f;

AnimatorParameterDef Parameter(std::string_view name, AnimatorParameterType type) {
  return {.name = std::string(name), .type = type};
}

BlendTree ArmTree(const std::string& prefix, std::string_view x, std::string_view y) {
  return {.type = BlendTreeType::FreeformCartesian2D,
          .parameterX = std::string(x),
          .parameterY = std::string(y),
          .children = {{.clip = prefix + "center", .position = {0.0f, 0.0f}},
                       {.clip = prefix + "left", .position = {-1.0f, 0.0f}},
                       {.clip = prefix + "right", .position = {1.0f, 0.0f}},
                       {.clip = prefix + "up", .position = {0.0f, 1.0f}},
                       {.clip = prefix + "down", .position = {0.0f, -1.0f}}}};
}

AnimatorTransition OnTrigger(std::string to, std::string_view trigger, float duration) {
  return {.to = std::move(to), .conditions = {{.parameter = std::string(trigger)}}, .duration = duration};
}

AnimatorState OneShot(std::string name, std::string clip) {
  return {.name = std::move(name), .clip = std::move(clip), .oneShot = true, .returnDuration = ReturnFade};
}

// While Weakness is 1 an arm hangs: each arm layer leaves whatever it plays for its stunned pose,
// which follows no stick and starts no attack. The drop is slow, so a sinking blade never moves
// fast enough to hurt; an attack asked for meanwhile is used up there, not saved for later. The
// rise back is slower still (see StunRiseFade).
AnimatorCondition Weak() {
  return {.parameter = std::string(P::Weakness), .mode = ConditionMode::Equals, .threshold = 1.0f};
}
AnimatorCondition Recovered() { return {.parameter = std::string(P::Weakness), .mode = ConditionMode::Equals}; }

void AddStun(AnimatorLayer& layer, const std::string& guard, std::string clip, std::vector<std::string_view> triggers) {
  const std::string stunned = layer.name + "Stunned";
  AnimatorState state{.name = stunned, .clip = std::move(clip)};
  state.transitions = {{.to = guard, .conditions = {Recovered()}, .duration = StunRiseFade}};
  layer.states.push_back(std::move(state));
  layer.anyStateTransitions.insert(layer.anyStateTransitions.begin(),
                                   {.to = stunned, .conditions = {Weak()}, .duration = StunDropFade});
  for (std::string_view trigger : triggers)
    layer.anyStateTransitions.push_back({.to = stunned,
                                         .conditions = {Weak(), {.parameter = std::string(trigger)}},
                                         .duration = 0.0f,
                                         .canTransitionToSelf = true});
}

constexpr float VictoryFade = 0.4f;  // seconds into the victory pose

// Once won, the layer leaves whatever it plays for its victory pose and keeps it; a stunned
// winner first comes out of its stun.
void AddVictory(AnimatorLayer& layer, std::string state, std::string clip) {
  layer.states.push_back({.name = state, .clip = std::move(clip)});
  layer.anyStateTransitions.push_back(
      {.to = std::move(state),
       .conditions = {{.parameter = std::string(P::Victory), .mode = ConditionMode::Equals, .threshold = 1.0f},
                      Recovered()},
       .duration = VictoryFade});
}

AnimatorLayer ArmLayer(const char* side, std::string_view x, std::string_view y, std::string_view trigger,
                       std::string_view type) {
  const std::string lower = side[0] == 'L' ? "left" : "right";
  AnimatorLayer layer{.name = std::string(side) + "Arm", .weight = 1.0f};
  layer.states.push_back({.name = layer.name, .blendTree = ArmTree("arm_" + lower + "_", x, y)});
  for (int n = 1; n <= P::AttackTypes; ++n) {
    const std::string state = std::string(side) + "Attack" + std::to_string(n);
    layer.states.push_back(OneShot(state, "attack_" + lower + "_" + std::to_string(n)));
    AnimatorTransition transition = OnTrigger(state, trigger, AttackFade);
    transition.conditions.push_back(
        {.parameter = std::string(type), .mode = ConditionMode::Equals, .threshold = static_cast<float>(n)});
    transition.conditions.push_back(Recovered());
    // A new attack may interrupt a running one (of another type or the same).
    transition.canTransitionToSelf = true;
    layer.anyStateTransitions.push_back(std::move(transition));
  }
  AddStun(layer, layer.name, "arm_" + lower + "_stunned", {trigger});
  AddVictory(layer, layer.name + "Victory", "arm_" + lower + "_victory");
  return layer;
}

AnimatorLayer BaseLayer() {
  AnimatorLayer base{.name = "Base", .weight = 1.0f, .defaultState = "Guard"};
  const AnimatorCondition weak = Weak();
  const AnimatorCondition recovered = Recovered();
  AnimatorState guard{.name = "Guard",
                      .blendTree = BlendTree{.type = BlendTreeType::Simple1D,
                                             .parameterX = std::string(P::Motion),
                                             .children = {{.clip = "lean_left", .threshold = -1.41f},
                                                          {.clip = "idle", .threshold = 0.0f},
                                                          {.clip = "lean_right", .threshold = 1.41f}}}};
  guard.transitions = {{.to = "Stunned", .conditions = {weak}, .duration = 0.2f},
                       OnTrigger("Hurt", P::Damaged, 0.05f),
                       OnTrigger("StepBack", P::BackLocomotion, 0.05f),
                       OnTrigger("StepForward", P::FrontLocomotion, 0.05f)};
  base.states.push_back(std::move(guard));
  base.states.push_back(OneShot("StepBack", "step_back"));
  base.states.push_back(OneShot("StepForward", "step_forward"));
  base.states.push_back(OneShot("Hurt", "hurt"));
  AnimatorState stunned{.name = "Stunned", .clip = "stunned"};
  stunned.transitions = {{.to = "Guard", .conditions = {recovered}, .duration = 0.3f},
                         OnTrigger("Hurt", P::Damaged, 0.05f)};
  base.states.push_back(std::move(stunned));
  base.states.push_back({.name = "Death", .clip = "death"});
  base.states.push_back({.name = "DummyDeath", .clip = "dummy_death"});
  // Only death is reachable from anywhere; its states have no way out.
  base.anyStateTransitions = {OnTrigger("Death", P::Dead, 0.1f), OnTrigger("DummyDeath", P::DummyDeath, 0.1f)};
  AddVictory(base, "Victory", "victory");
  return base;
}

}  // namespace

engine::Result<std::shared_ptr<const AnimatorController>> BuildFighterController(const ClipLibrary& clips,
                                                                                 const std::string& folderName) {
  auto controller = std::make_shared<AnimatorController>();
  using T = AnimatorParameterType;
  for (std::string_view name : {P::LeftHorizontal, P::LeftVertical, P::RightHorizontal, P::RightVertical,
                                P::TwohandedHorizontal, P::TwohandedVertical, P::Motion})
    controller->parameters.push_back(Parameter(name, T::Float));
  for (std::string_view name : {P::LeftwardAttack, P::RightwardAttack, P::BackLocomotion, P::FrontLocomotion,
                                P::Damaged, P::Dead, P::DummyDeath})
    controller->parameters.push_back(Parameter(name, T::Trigger));
  for (std::string_view name : {P::LeftwardAttackType, P::RightwardAttackType, P::Weakness, P::Victory})
    controller->parameters.push_back(Parameter(name, T::Int));

  controller->layers.push_back(BaseLayer());
  controller->layers.push_back(
      ArmLayer("Left", P::LeftHorizontal, P::LeftVertical, P::LeftwardAttack, P::LeftwardAttackType));
  controller->layers.push_back(
      ArmLayer("Right", P::RightHorizontal, P::RightVertical, P::RightwardAttack, P::RightwardAttackType));
  AnimatorLayer twohanded{.name = "Twohanded", .weight = 0.0f};
  twohanded.states.push_back(
      {.name = "TwohandedArms", .blendTree = ArmTree("arms_twohanded_", P::TwohandedHorizontal, P::TwohandedVertical)});
  AddStun(twohanded, "TwohandedArms", "arms_twohanded_stunned", {});
  AddVictory(twohanded, "TwohandedVictory", "arms_twohanded_victory");
  controller->layers.push_back(std::move(twohanded));

  // Every clip a state or tree names must exist; the rest of the folder comes along for sets.
  controller->clips = clips;
  for (const AnimatorLayer& layer : controller->layers)
    for (const AnimatorState& state : layer.states) {
      std::vector<std::string> names;
      if (!state.clip.empty()) names.push_back(state.clip);
      if (state.blendTree)
        for (const BlendChild& child : state.blendTree->children) names.push_back(child.clip);
      for (const std::string& name : names)
        if (!clips.contains(name))
          return engine::Error{folderName + ": layer \"" + layer.name + "\", state \"" + state.name +
                               "\": expected a clip named \"" + name + "\""};
    }
  return std::shared_ptr<const AnimatorController>(std::move(controller));
}

}  // namespace ragduel::scenes
