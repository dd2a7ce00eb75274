#pragma once
// Animator (component): runs an AnimatorController for one object and publishes the resulting
// pose, animated property values and clip events.
//
// One step, in order: every layer's clocks advance (the current state, and the state being
// faded out) -> each layer, lowest first, checks its transitions (so a trigger two layers use
// goes to the lower one) -> the pose is sampled and layers are stacked -> bound float properties
// receive their values -> OnPoseEvaluated -> events passed during the step are raised, in time
// order per clip. Callbacks run after the step, so they may set parameters or swap sets freely.
//
// Steps run at the physics step by default (AnimatorUpdateMode::Fixed): the active ragdoll follows
// the pose and the input handlers write parameters there. Screens that animate while the game is
// paused use UnscaledFrame; Frame steps with the scaled frame time.
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationPose.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Result.h"

namespace ragduel::engine::animation {

namespace detail {
struct CompiledController;
struct CompiledCondition;
struct CompiledTransition;
struct ChannelPose;
struct AnimatorChannels;
}  // namespace detail

enum class AnimatorUpdateMode { Fixed, Frame, UnscaledFrame };

class Animator : public Component, public IAnimationPoseSource {
 public:
  Animator();
  ~Animator() override;

  // Checks the controller, resets every parameter to its default and enters each layer's default
  // state. A faulty controller is refused (the animator keeps what it had) with a message naming
  // the layer, state, transition or parameter. Not owned alone: the controller is shared data.
  Status SetController(std::shared_ptr<const AnimatorController> controller);
  bool HasController() const { return _compiled != nullptr; }

  // Swaps the clips the states play (null: the controller's own). Playing states keep their
  // normalized time, so a weapon change mid-swing continues the new swing at the same phase.
  void SetAnimationSet(std::shared_ptr<const AnimationSet> set);
  const AnimationSet* CurrentAnimationSet() const { return _set.get(); }

  // Parameters by name. An unknown name or a name of another type changes nothing and logs one
  // error per name for the life of the controller; getters then return 0 / false.
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  // Stays set until a transition that names it fires (which clears it) or ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const;
  bool IsTriggerSet(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Multiplies every state's speed; negative and non-finite values count as 0.
  void SetSpeed(float speed) { _speed = std::isfinite(speed) && speed > 0.0f ? speed : 0.0f; }
  float Speed() const { return _speed; }
  // Layer 0 always weighs 1; other layers take weights in [0, 1].
  void SetLayerWeight(int layer, float weight);
  float LayerWeight(int layer) const;
  void SetUpdateMode(AnimatorUpdateMode mode) { _updateMode = mode; }
  AnimatorUpdateMode UpdateMode() const { return _updateMode; }

  // Routes an animated float (a clip's float track of that name) to a setter, called each step
  // the property is animated. With an owner the binding lapses once the owner is destroyed (the
  // setter is then never called again); without one the caller unbinds before the target goes.
  // Binding a name again replaces the earlier setter.
  void BindFloat(std::string property, std::function<void(float)> setter, Object* owner = nullptr);
  void UnbindFloat(std::string_view property);

  // Callbacks for clip events by name; each pass of a clip over an event calls them once.
  SubscriptionId SubscribeEvent(const std::string& name, std::function<void(const AnimationEvent&)> callback);
  void UnsubscribeEvent(const std::string& name, SubscriptionId id);
  Event<const AnimationEvent&> OnAnimationEvent;  // every event, before the named callbacks
  Event<const AnimationPose&> OnPoseEvaluated;

  // Advances by `deltaTime` seconds (times the speed) and publishes the result. The update hooks
  // call it; tools and tests may drive it directly.
  void Step(float deltaTime);

  const AnimationPose& CurrentPose() const override { return _pose; }
  // Grows whenever the current pose's maps gain or lose entries. While it stays the same, a
  // reference to an entry stays valid and reads each evaluation's value (readers that look bones
  // up by name once per change, not every step).
  std::uint64_t PoseEntriesVersion() const;
  int LayerCount() const;
  // Name of the state the layer plays (the destination while a cross-fade runs).
  std::string_view CurrentStateName(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  // Passes of the current state's motion since it was entered (1 = once through).
  double NormalizedTime(int layer = 0) const;

 protected:
  void FixedUpdate() override;
  void Update() override;

 private:
  struct Parameter {
    float floatValue = 0.0f;
    int intValue = 0;
    bool boolValue = false;  // bools and triggers
  };
  struct PlayingState {
    int state = -1;
    double normalizedTime = 0.0;
    double previousNormalizedTime = 0.0;
    bool fresh = true;           // not advanced yet: its first step includes events at time 0
    int returnTo = -1;           // for a one-shot: the state it goes back to
    std::vector<float> weights;  // per clip slot of the motion, as of the last advance
  };
  struct LayerRuntime {
    PlayingState current;
    std::optional<PlayingState> fadingFrom;
    float fadeElapsed = 0.0f;   // seconds
    float fadeDuration = 0.0f;  // seconds
    float weight = 1.0f;
  };
  struct FloatBinding {
    std::function<void(float)> setter;
    Ref<Object> owner;
    bool owned = false;
  };

  Parameter* Find(std::string_view name, AnimatorParameterType type, const char* use);
  const Parameter* Find(std::string_view name, AnimatorParameterType type, const char* use) const;
  void ReportOnce(std::string key, const std::string& text) const;

  void Enter(LayerRuntime& layer, int state, int returnTo, float duration);
  void UpdateWeights(int layer, PlayingState& playing) const;
  double MotionLength(int layer, const PlayingState& playing) const;
  float StateSpeed(int layer, const PlayingState& playing) const;
  bool MotionLoops(int layer, int state) const;
  void Advance(int layer, PlayingState& playing, float deltaTime, std::vector<AnimationEvent>& events);
  bool Holds(const detail::CompiledCondition& condition) const;
  bool CanFire(int layer, const PlayingState& playing, const detail::CompiledTransition& transition) const;
  void Fire(int layer, const detail::CompiledTransition& transition);
  void CheckTransitions(int layer);
  void SampleState(int layer, const PlayingState& playing, float weight, detail::ChannelPose& mix) const;
  void Evaluate();
  void ApplyBindings();
  void ResolveClips();
  void ApplySet();  // the set's clips over the controller's

  std::shared_ptr<const AnimatorController> _controller;
  std::shared_ptr<const detail::CompiledController> _compiled;
  std::shared_ptr<const AnimationSet> _set;
  std::vector<std::shared_ptr<const AnimationClip>> _clips;  // per clip slot, after the set
  std::vector<Parameter> _parameters;
  std::vector<LayerRuntime> _layers;
  AnimationPose _pose;
  std::unique_ptr<detail::AnimatorChannels> _channels;  // the clips' channels, set with the clips
  float _speed = 1.0f;
  AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Fixed;
  std::map<std::string, FloatBinding, std::less<>> _bindings;
  std::map<std::string, std::unique_ptr<Event<const AnimationEvent&>>, std::less<>> _eventCallbacks;
  mutable std::set<std::string, std::less<>> _reported;  // faults already logged once
};

}  // namespace ragduel::engine::animation
