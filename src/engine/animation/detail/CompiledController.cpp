/*
 * Turns an authored controller, which refers to parameters, states and clips by name, into a form
 * that refers to them by index, so playback needs no name lookups for them. Parameters are
 * registered first, since layers look them up; each layer then indexes its state names before
 * compiling transitions, which may point to later states. Clips get slots shared by the whole
 * controller. Checking goes on after a fault, but only the first message is kept, and a controller
 * with any fault yields an error instead of a result.
 */
#include "engine/animation/detail/CompiledController.h"

#include <cmath>

namespace ragduel::engine::animation::detail {

namespace {

class Compiler {
 public:
  // Keeps a reference, so the source must outlive Run.
  explicit Compiler(const AnimatorController& source) : _source(source) {}

  Result<std::shared_ptr<const CompiledController>> Run() {
    auto out = std::make_shared<CompiledController>();
    // The helpers write through this raw pointer, while ownership stays with the local shared
    // pointer.
    _out = out.get();
    _out->parameters = _source.parameters;
    for (std::size_t i = 0; i < _source.parameters.size(); ++i) {
      const std::string& name = _source.parameters[i].name;
      if (name.empty()) Fail("parameters[" + std::to_string(i) + "]: expected a name");
      if (!_out->parameterIndex.emplace(name, static_cast<int>(i)).second)
        Fail("parameter \"" + name + "\" is declared twice");
    }
    if (_source.layers.empty()) Fail("expected at least one layer");
    for (const AnimatorLayer& layer : _source.layers) CompileLayer(layer);
    // Faults are tested once, at the end. Until then the output may hold placeholder indices such
    // as -1, and returning the error here keeps them from reaching playback.
    if (!_error.empty()) return Error{"animator controller: " + _error};
    return std::shared_ptr<const CompiledController>(std::move(out));
  }

 private:
  // Does not stop compilation: the caller must return or carry on with a harmless value.
  void Fail(std::string message) {
    if (_error.empty()) _error = std::move(message);  // the first fault is the one to fix
  }

  void CompileLayer(const AnimatorLayer& layer) {
    const std::string where = "layer \"" + layer.name + "\"";
    CompiledLayer& out = _out->layers.emplace_back();
    out.name = layer.name;
    // The new layer is already in the list, so a size of 1 means the base layer, whose authored
    // weight is ignored.
    out.weight = _out->layers.size() == 1 ? 1.0f : layer.weight;
    if (layer.states.empty()) return Fail(where + ": expected at least one state");
    // Complete before any transition is compiled, so a state can lead to one declared after it.
    // The indices match `out.states`, which is filled in the same order.
    std::map<std::string, int> stateIndex;
    for (std::size_t i = 0; i < layer.states.size(); ++i)
      if (!stateIndex.emplace(layer.states[i].name, static_cast<int>(i)).second)
        return Fail(where + ": state \"" + layer.states[i].name + "\" is declared twice");
    out.defaultState = 0;
    if (!layer.defaultState.empty()) {
      auto found = stateIndex.find(layer.defaultState);
      if (found == stateIndex.end())
        return Fail(where + ": default state \"" + layer.defaultState + "\" does not exist");
      out.defaultState = found->second;
    }
    for (const AnimatorState& state : layer.states) {
      const std::string at = where + ": state \"" + state.name + "\"";
      CompiledState& compiled = out.states.emplace_back();
      compiled.name = state.name;
      // Written as a negated comparison so that NaN is rejected too; the duration checks below do
      // the same.
      if (!(state.speed >= 0.0f)) Fail(at + ": speed must not be negative");
      compiled.speed = state.speed;
      if (!state.speedParameter.empty()) compiled.speedParameter = Parameter(at, state.speedParameter, true);
      compiled.oneShot = state.oneShot;
      if (!(state.returnDuration >= 0.0f)) Fail(at + ": return duration must not be negative");
      compiled.returnDuration = state.returnDuration;
      compiled.motion = Motion(at, state);
      for (const AnimatorTransition& transition : state.transitions)
        compiled.transitions.push_back(Transition(at, transition, stateIndex));
    }
    for (const AnimatorTransition& transition : layer.anyStateTransitions) {
      out.anyState.push_back(Transition(where + ": any state", transition, stateIndex));
    }
  }

  // Index of a parameter, which must be a float when `needFloat`.
  int Parameter(const std::string& at, const std::string& name, bool needFloat) {
    auto found = _out->parameterIndex.find(name);
    if (found == _out->parameterIndex.end()) {
      Fail(at + ": parameter \"" + name + "\" does not exist");
      return -1;
    }
    if (needFloat && _out->parameters[found->second].type != AnimatorParameterType::Float)
      Fail(at + ": parameter \"" + name + "\" must be a float");
    return found->second;
  }

  int ClipSlot(const std::string& at, const std::string& clip) {
    // A name mapped to a null clip is treated like a missing one, so `baseClips` receives no null
    // entry.
    if (!_source.clips.contains(clip) || !_source.clips.at(clip)) {
      Fail(at + ": clip \"" + clip + "\" is not among the controller's clips");
      return -1;
    }
    // One slot per clip name across all layers: a clip named by three states is stored once.
    // `clipSlotNames` and `baseClips` grow together, so one index serves both.
    for (std::size_t i = 0; i < _out->clipSlotNames.size(); ++i)
      if (_out->clipSlotNames[i] == clip) return static_cast<int>(i);
    _out->clipSlotNames.push_back(clip);
    _out->baseClips.push_back(_source.clips.at(clip));
    return static_cast<int>(_out->clipSlotNames.size() - 1);
  }

  CompiledMotion Motion(const std::string& at, const AnimatorState& state) {
    CompiledMotion motion;
    // The two sides are equal when both a clip and a tree are given, or neither, so exactly one
    // must be present.
    if (state.blendTree.has_value() == !state.clip.empty()) {
      Fail(at + ": expected either a clip or a blend tree");
      return motion;
    }
    if (!state.blendTree) {
      motion.clipSlots.push_back(ClipSlot(at, state.clip));
      return motion;
    }
    const BlendTree& tree = *state.blendTree;
    if (tree.children.empty()) Fail(at + ": blend tree has no children");
    motion.tree = tree;
    motion.parameterX = Parameter(at + ": blend tree", tree.parameterX, true);
    if (tree.type == BlendTreeType::FreeformCartesian2D)
      motion.parameterY = Parameter(at + ": blend tree", tree.parameterY, true);
    // Slots follow child order because BlendWeights returns weights in that order. Two children
    // naming the same clip get two entries with the same slot.
    for (const BlendChild& child : tree.children) motion.clipSlots.push_back(ClipSlot(at, child.clip));
    return motion;
  }

  CompiledTransition Transition(const std::string& at, const AnimatorTransition& transition,
                                const std::map<std::string, int>& stateIndex) {
    const std::string where = at + ": transition to \"" + transition.to + "\"";
    CompiledTransition out;
    auto found = stateIndex.find(transition.to);
    if (found == stateIndex.end())
      Fail(where + ": no such state");
    else
      out.to = found->second;
    if (!(transition.duration >= 0.0f)) Fail(where + ": duration must not be negative");
    out.duration = transition.duration;
    out.exitTime = transition.exitTime;
    out.canTransitionToSelf = transition.canTransitionToSelf;
    // With neither, CanFire would find nothing to refuse and the transition would fire at the
    // first check.
    if (!transition.exitTime && transition.conditions.empty()) Fail(where + ": expected a condition or an exit time");
    for (const AnimatorCondition& condition : transition.conditions) {
      CompiledCondition compiled;
      compiled.parameter = Parameter(where, condition.parameter, false);
      // The fault is already recorded, and -1 must not index the parameter list below.
      if (compiled.parameter < 0) continue;
      compiled.type = _out->parameters[compiled.parameter].type;
      compiled.mode = condition.mode;
      compiled.threshold = condition.threshold;
      // Rounds to nearest, halves away from zero: 1.6 becomes 2 and -2.5 becomes -3. Holds reads
      // this value for int parameters only.
      compiled.intThreshold = static_cast<int>(std::lround(condition.threshold));
      const bool comparison = condition.mode != ConditionMode::If && condition.mode != ConditionMode::IfNot;
      const bool numeric = compiled.type == AnimatorParameterType::Float || compiled.type == AnimatorParameterType::Int;
      const bool triggerIfNot =
          compiled.type == AnimatorParameterType::Trigger && condition.mode == ConditionMode::IfNot;
      // Comparisons must go with numeric parameters and If/IfNot with the rest. Greater on a bool
      // (true, false) and If on a float (false, true) both differ and fail. IfNot on a trigger
      // passes that test, so it is refused separately.
      if (comparison != numeric || triggerIfNot)
        Fail(where + ": condition on \"" + condition.parameter + "\" does not suit a " +
             ParameterTypeName(compiled.type) + " parameter");
      out.conditions.push_back(compiled);
    }
    return out;
  }

  const AnimatorController& _source;
  // Set by Run and valid only while it runs.
  CompiledController* _out = nullptr;
  std::string _error;
};

}  // namespace

// Each call uses a fresh Compiler, because the recorded error is never cleared.
Result<std::shared_ptr<const CompiledController>> Compile(const AnimatorController& controller) {
  return Compiler(controller).Run();
}

}  // namespace ragduel::engine::animation::detail
