// The Animator's step: clocks, transitions, sampling and the publication of one step's results.
#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/animation/detail/CompiledController.h"
#include "engine/animation/detail/PoseMixer.h"

namespace ragduel::engine::animation {

// Moves the outgoing state into the single fade slot, or drops it when the duration is 0, so
// `fadingFrom` is set only together with a positive `fadeDuration`. The new state starts without
// blend weights, so callers run UpdateWeights next. References to `layer.current` see the new
// state afterwards; read anything needed from the old one before calling.
void Animator::Enter(LayerRuntime& layer, int state, int returnTo, float duration) {
  PlayingState next;
  next.state = state;
  next.returnTo = returnTo;
  if (duration > 0.0f) {
    layer.fadingFrom = std::move(layer.current);
    layer.fadeElapsed = 0.0f;
    layer.fadeDuration = duration;
  } else {
    layer.fadingFrom.reset();
  }
  layer.current = std::move(next);
}

// Keeps `weights` parallel to the motion's clip slots, which MotionLength, Advance and SampleState
// index together. A plain clip counts as a blend of one with weight 1.
void Animator::UpdateWeights(int layer, PlayingState& playing) const {
  const detail::CompiledMotion& motion = _compiled->layers[layer].states[playing.state].motion;
  if (!motion.tree) {
    playing.weights.assign(1, 1.0f);
    return;
  }
  const float x = _parameters[motion.parameterX].floatValue;
  const float y = motion.parameterY >= 0 ? _parameters[motion.parameterY].floatValue : 0.0f;
  playing.weights = BlendWeights(*motion.tree, x, y);
}

// Seconds of one pass: the clips' lengths weighted by their blend weights.
double Animator::MotionLength(int layer, const PlayingState& playing) const {
  // Weights 0.25 and 0.75 over clips of 1 s and 2 s give 1.75 s. The weights must already match
  // the state.
  const detail::CompiledMotion& motion = _compiled->layers[layer].states[playing.state].motion;
  double length = 0.0;
  for (std::size_t i = 0; i < motion.clipSlots.size(); ++i)
    length += playing.weights[i] * _clips[motion.clipSlots[i]]->length;
  // The floor keeps the divisions by this length in Advance and CheckTransitions finite when the
  // clips have zero length.
  return std::max(length, 1e-6);
}

// A single non-looping clip makes the whole blend count as non-looping, which changes how CanFire
// treats exit times.
bool Animator::MotionLoops(int layer, int state) const {
  for (int slot : _compiled->layers[layer].states[state].motion.clipSlots)
    if (!_clips[slot]->loop) return false;
  return true;
}

float Animator::StateSpeed(int layer, const PlayingState& playing) const {
  const detail::CompiledState& state = _compiled->layers[layer].states[playing.state];
  float speed = state.speed;
  if (state.speedParameter >= 0) {
    // A NaN or infinite pace would poison the state's clock for good; it counts as a stop.
    const float pace = _parameters[state.speedParameter].floatValue;
    // A negative pace also counts as a stop, so the parameter cannot run the clock backwards.
    speed *= std::isfinite(pace) && pace > 0.0f ? pace : 0.0f;
  }
  return speed;
}

void Animator::Advance(int layer, PlayingState& playing, float deltaTime, std::vector<AnimationEvent>& events) {
  const detail::CompiledState& state = _compiled->layers[layer].states[playing.state];
  // Weights come first because the pass length, and so the clock's rate, depends on them.
  UpdateWeights(layer, playing);
  const float speed = StateSpeed(layer, playing);
  const double before = playing.normalizedTime;
  playing.previousNormalizedTime = before;
  // Normalized time is not wrapped, so its whole part counts passes. A step of 0.1 s at speed 2
  // over a 1.6 s motion adds 0.125.
  playing.normalizedTime = before + deltaTime * speed / MotionLength(layer, playing);
  const auto collect = [&](const AnimationEvent& event) { events.push_back(event); };
  for (std::size_t i = 0; i < state.motion.clipSlots.size(); ++i) {
    if (!(playing.weights[i] > 0.0f)) continue;
    const AnimationClip& clip = *_clips[state.motion.clipSlots[i]];
    // Blended clips share the normalized range and so stay in phase: from 0.5 to 0.75 covers 0.5
    // to 0.75 s of a 1 s clip but 1.0 to 1.5 s of a 2 s clip.
    clip.CollectEvents(before * clip.length, playing.normalizedTime * clip.length, playing.fresh, collect);
  }
  playing.fresh = false;
}

namespace {

template <class T>
bool Compare(ConditionMode mode, T value, T threshold) {
  switch (mode) {
    case ConditionMode::Greater:
      return value > threshold;
    case ConditionMode::Less:
      return value < threshold;
    case ConditionMode::Equals:
      return value == threshold;
    case ConditionMode::NotEqual:
      return value != threshold;
    default:
      return false;
  }
}

}  // namespace

bool Animator::Holds(const detail::CompiledCondition& condition) const {
  const Parameter& p = _parameters[condition.parameter];
  switch (condition.type) {
    case AnimatorParameterType::Int:
      return Compare(condition.mode, p.intValue, condition.intThreshold);
    case AnimatorParameterType::Float:
      return Compare(condition.mode, p.floatValue, condition.threshold);
    default:
      // Triggers keep their set flag in `boolValue` just as bools do; the compiler rejects IfNot
      // on a trigger.
      return condition.mode == ConditionMode::If ? p.boolValue : !p.boolValue;
  }
}

bool Animator::CanFire(int layer, const PlayingState& playing, const detail::CompiledTransition& transition) const {
  if (transition.exitTime) {
    const double exit = *transition.exitTime;
    const double now = playing.normalizedTime;
    if (MotionLoops(layer, playing.state) && exit < 1.0) {
      // Once per pass, in the step that passes the fraction.
      if (!(std::floor(now - exit) > std::floor(playing.previousNormalizedTime - exit))) return false;
    } else if (now < exit) {
      return false;
    }
  }
  for (const detail::CompiledCondition& condition : transition.conditions)
    if (!Holds(condition)) return false;
  return true;
}

void Animator::Fire(int layer, const detail::CompiledTransition& transition) {
  // Layers are checked in order, so a trigger used here is already unset for the higher layers in
  // the same step.
  for (const detail::CompiledCondition& condition : transition.conditions)
    if (condition.type == AnimatorParameterType::Trigger) _parameters[condition.parameter].boolValue = false;
  LayerRuntime& runtime = _layers[layer];
  const detail::CompiledLayer& definition = _compiled->layers[layer];
  int returnTo = -1;
  if (definition.states[transition.to].oneShot) {
    // A one-shot entered from another one-shot returns to where the first one came from.
    const PlayingState& from = runtime.current;
    // Idle, then attack A, then attack B: B inherits A's `returnTo` and goes back to idle, so
    // chained one-shots cannot bounce between each other.
    returnTo = definition.states[from.state].oneShot ? from.returnTo : from.state;
  }
  Enter(runtime, transition.to, returnTo, transition.duration);
  // Evaluate samples the new state in this same step, before the next Advance would fill its
  // weights.
  UpdateWeights(layer, runtime.current);
}

void Animator::CheckTransitions(int layer) {
  LayerRuntime& runtime = _layers[layer];
  // There is room for one outgoing state only. Triggers are left set, so they can still fire once
  // the fade is over.
  if (runtime.fadingFrom) return;
  const detail::CompiledLayer& definition = _compiled->layers[layer];
  const PlayingState& playing = runtime.current;
  // Declaration order is priority: the first transition able to fire wins and ends the check for
  // this layer.
  for (const detail::CompiledTransition& transition : definition.anyState) {
    if (transition.to == playing.state && !transition.canTransitionToSelf) continue;
    if (CanFire(layer, playing, transition)) return Fire(layer, transition);
  }
  const detail::CompiledState& state = definition.states[playing.state];
  for (const detail::CompiledTransition& transition : state.transitions)
    if (CanFire(layer, playing, transition)) return Fire(layer, transition);
  if (state.oneShot) {
    const double length = MotionLength(layer, playing);
    // A 2 s motion with a 0.5 s return starts back at 0.75. A return longer than the motion clamps
    // to 0, so it starts at the first check.
    const double returnAt = std::max(0.0, 1.0 - state.returnDuration / length);
    if (playing.normalizedTime >= returnAt) {
      // `returnTo` is -1 when the one-shot was not entered from another state, for instance as the
      // layer's default.
      const int back = playing.returnTo >= 0 ? playing.returnTo : definition.defaultState;
      // Whatever is left of the clip is the fade, so the fade ends as the clip does.
      const float speed = StateSpeed(layer, playing);
      // At 0.8 of a 2 s motion running at speed 2, 0.4 s of motion is left, which is a 0.2 s fade.
      // A stopped state or one past its end gives 0 and switches at once.
      const double left = speed > 0.0f ? std::max(0.0, (1.0 - playing.normalizedTime) * length) / speed : 0.0;
      Enter(runtime, back, -1, static_cast<float>(left));
      UpdateWeights(layer, runtime.current);
    }
  }
}

void Animator::SampleState(int layer, const PlayingState& playing, float weight, detail::ChannelPose& mix) const {
  const detail::CompiledMotion& motion = _compiled->layers[layer].states[playing.state].motion;
  for (std::size_t i = 0; i < motion.clipSlots.size(); ++i) {
    // The fade share scales each blend weight: 0.25 in a state faded to 0.4 contributes 0.1.
    const float clipWeight = playing.weights[i] * weight;
    if (!(clipWeight > 0.0f)) continue;
    const int slot = motion.clipSlots[i];
    const AnimationClip& clip = *_clips[slot];
    detail::MixClip(mix, clip, _channels->layout.clips[slot], clip.LocalTime(playing.normalizedTime * clip.length),
                    clipWeight);
  }
}

void Animator::Evaluate() {
  detail::AnimatorChannels& channels = *_channels;
  for (int i = 0; i < LayerCount(); ++i) {
    const LayerRuntime& runtime = _layers[i];
    // The base layer mixes straight into the result. Higher layers share one scratch pose, hence
    // the reset per layer and the override before the next layer reuses it.
    detail::ChannelPose& mix = i == 0 ? channels.mixed : channels.layer;
    mix.Reset(channels.layout);
    if (runtime.fadingFrom) {
      // Enter sets `fadingFrom` only with a positive duration, so this never divides by zero.
      const float t = std::clamp(runtime.fadeElapsed / runtime.fadeDuration, 0.0f, 1.0f);
      SampleState(i, *runtime.fadingFrom, 1.0f - t, mix);
      SampleState(i, runtime.current, t, mix);
    } else {
      SampleState(i, runtime.current, 1.0f, mix);
    }
    if (i > 0) detail::OverridePose(channels.mixed, channels.layer, runtime.weight);
  }
  // Without layers the loop never resets the mix, and the previous contents would be published
  // again.
  if (LayerCount() == 0) channels.mixed.Reset(channels.layout);
  channels.publisher.Publish(channels.mixed, channels.layout, _pose);
}

// Every clock advances before any transition is checked, and the pose is evaluated after both, so
// it already includes states entered in this step. Events go out last, in layer order, with a
// fading state's before those of the state replacing it.
void Animator::Step(float deltaTime) {
  if (!_compiled) return;
  // A negative, NaN or infinite delta becomes a step of zero time: transitions, pose and bindings
  // are still processed.
  const float dt = std::isfinite(deltaTime) && deltaTime > 0.0f ? deltaTime * _speed : 0.0f;
  std::vector<AnimationEvent> events;
  for (int i = 0; i < LayerCount(); ++i) {
    LayerRuntime& runtime = _layers[i];
    if (runtime.fadingFrom) {
      Advance(i, *runtime.fadingFrom, dt, events);
      runtime.fadeElapsed += dt;
    }
    Advance(i, runtime.current, dt, events);
    // Ending the fade here, before the transition checks, lets a waiting trigger fire in the same
    // step.
    if (runtime.fadingFrom && runtime.fadeElapsed >= runtime.fadeDuration) runtime.fadingFrom.reset();
  }
  for (int i = 0; i < LayerCount(); ++i) CheckTransitions(i);
  Evaluate();
  ApplyBindings();
  OnPoseEvaluated(_pose);
  // The animator may be given a new controller by a callback; the events are already copied out.
  for (const AnimationEvent& event : events) {
    OnAnimationEvent(event);
    // The callback is looked up anew for each event, so one registered or removed by an earlier
    // callback counts at once.
    if (auto found = _eventCallbacks.find(event.name); found != _eventCallbacks.end()) found->second->Invoke(event);
  }
}

}  // namespace ragduel::engine::animation
