#pragma once
// An AnimatorController with every name resolved to an index, checked once when an animator takes
// it, so the per-step work never looks names up and never meets a dangling one.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Result.h"

namespace ragduel::engine::animation::detail {

struct CompiledCondition {
  int parameter = -1;
  AnimatorParameterType type = AnimatorParameterType::Float;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;
  int intThreshold = 0;  // threshold rounded, for int parameters
};

struct CompiledTransition {
  int to = -1;
  std::vector<CompiledCondition> conditions;
  std::optional<float> exitTime;
  float duration = 0.0f;
  bool canTransitionToSelf = false;
};

struct CompiledMotion {
  std::vector<int> clipSlots;  // one slot for a plain clip; one per child for a blend tree
  std::optional<BlendTree> tree;
  int parameterX = -1;
  int parameterY = -1;
};

struct CompiledState {
  std::string name;
  CompiledMotion motion;
  float speed = 1.0f;
  int speedParameter = -1;
  bool oneShot = false;
  float returnDuration = 0.0f;
  std::vector<CompiledTransition> transitions;
};

struct CompiledLayer {
  std::string name;
  float weight = 1.0f;
  int defaultState = 0;
  std::vector<CompiledState> states;
  std::vector<CompiledTransition> anyState;
};

struct CompiledController {
  std::vector<AnimatorParameterDef> parameters;
  std::map<std::string, int, std::less<>> parameterIndex;
  std::vector<CompiledLayer> layers;
  std::vector<std::string> clipSlotNames;                       // slot -> controller clip name
  std::vector<std::shared_ptr<const AnimationClip>> baseClips;  // slot -> clip
};

// Fails with a message naming the layer, state, transition or parameter at fault.
Result<std::shared_ptr<const CompiledController>> Compile(const AnimatorController& controller);

}  // namespace ragduel::engine::animation::detail
