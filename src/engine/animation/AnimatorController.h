#pragma once
// AnimatorController: the authored definition an Animator runs: parameters, layers of states and
// transitions, and the clips the states name. Shared and read-only once built (several animators
// may run one controller). AnimationSet: alternative clips for the same controller, by name.
//
// One layer's state machine, evaluated each animator step after the clocks advance:
//   state S --(transition: every condition holds [and exit time reached])--> state T
//   any state --(same)--> T            (checked before S's own transitions; not into T itself
//                                       unless canTransitionToSelf)
//   one-shot S --(clip end approaching: remaining time <= returnDuration)--> the state S came from
//   while a cross-fade runs no new transition starts; pending triggers wait for it to end.
// A transition that fires resets every trigger its conditions name (a trigger is used once).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/BlendTree.h"

namespace ragduel::engine::animation {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// "float", "int", "bool" or "trigger", for messages.
inline const char* ParameterTypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

struct AnimatorParameterDef {
  std::string name{};
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

// Greater/Less/Equals/NotEqual compare a float or int parameter with `threshold` (an int
// parameter compares with the threshold rounded to the nearest integer; float equality is
// exact). If/IfNot test a bool; If on a trigger means "the trigger is set".
enum class ConditionMode { Greater, Less, Equals, NotEqual, If, IfNot };

struct AnimatorCondition {
  std::string parameter{};
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  std::string to{};  // destination state of the same layer
  std::vector<AnimatorCondition> conditions{};
  // Normalized time of the source state (1 = one pass of its motion) from which the transition
  // may fire; on a looping state below 1 it is checked once per pass, as that fraction is passed.
  std::optional<float> exitTime{};
  float duration = 0.1f;             // cross-fade, seconds of animator time; 0 switches at once
  bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
  std::string name{};
  std::string clip{};                    // the motion, or
  std::optional<BlendTree> blendTree{};  // a blend of clips by parameters
  float speed = 1.0f;                    // multiplies the animator's speed; never negative
  std::string speedParameter{};          // optional float parameter multiplying `speed`
  // A one-shot plays its motion once and then cross-fades back, over `returnDuration` seconds
  // ending as the motion ends, to the state it was entered from (an attack entered by a trigger
  // and an attack-type integer returns to the stance it interrupted).
  bool oneShot = false;
  float returnDuration = 0.1f;
  std::vector<AnimatorTransition> transitions{};
};

// Layer 0 is the base and always has weight 1. A higher layer overrides the layers below for the
// bones and properties its motions animate, by its weight; other bones pass through.
struct AnimatorLayer {
  std::string name{};
  float weight = 1.0f;
  std::string defaultState{};  // empty: the first state
  std::vector<AnimatorState> states{};
  std::vector<AnimatorTransition> anyStateTransitions{};
};

struct AnimatorController {
  std::vector<AnimatorParameterDef> parameters{};
  std::vector<AnimatorLayer> layers{};
  ClipLibrary clips{};  // every clip a state or blend tree names
};

// Replacement clips keyed by the name of the controller clip they stand for (one-handed, shield,
// two-handed sword, spear sets over one controller). Names it does not list keep the base clip.
struct AnimationSet {
  std::string name{};
  ClipLibrary overrides{};
};

}  // namespace ragduel::engine::animation
