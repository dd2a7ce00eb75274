/*
 * Sets up an animator from a controller, gives access to its parameters by name, passes animated
 * floats to bound setters and steps from the update hooks. SetController compiles the controller
 * into indexed tables; parameters, layers and clip slots are then parallel vectors addressed by
 * those indices. The clips in use are the controller's own with the animation set laid over them,
 * rebuilt whenever either changes. Faults met by name go through one shared set of keys, so a call
 * repeated every step does not flood the log.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/detail/CompiledController.h"
#include "engine/animation/detail/PoseMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Profile.h"
#include "engine/core/Time.h"

namespace ragduel::engine::animation {

namespace {

constexpr const char* LogTag = "animation";

}  // namespace

Animator::Animator() : _channels(std::make_unique<detail::AnimatorChannels>()) {}
// Defined here, where AnimatorChannels is a complete type, because the unique_ptr in the header
// must be able to delete it.
Animator::~Animator() = default;

Status Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  RAGDUEL_ASSERT(controller != nullptr, "SetController needs a controller");
  // Compiling comes before any member is changed, so a refused controller leaves the running one,
  // its parameters and its layers untouched.
  auto compiled = detail::Compile(*controller);
  if (!compiled) return compiled.GetError();
  _controller = std::move(controller);
  _compiled = std::move(compiled).Value();
  // Faults are remembered per controller, so one that still applies to the new controller is
  // logged again.
  _reported.clear();
  _parameters.clear();
  // Entries follow the order of the compiled definitions, since Find uses one index for both. A
  // trigger starts unset even if its definition has a default of true.
  for (const AnimatorParameterDef& def : _compiled->parameters)
    _parameters.push_back(
        {def.defaultFloat, def.defaultInt, def.defaultBool && def.type == AnimatorParameterType::Bool});
  _layers.assign(_compiled->layers.size(), LayerRuntime{});
  for (std::size_t i = 0; i < _layers.size(); ++i) {
    _layers[i].weight = _compiled->layers[i].weight;
    // The -1 means there is no state to go back to.
    Enter(_layers[i], _compiled->layers[i].defaultState, -1, 0.0f);
  }
  // Has to follow the assignment of _compiled, whose base clips it copies. A set given before any
  // controller takes effect here.
  ResolveClips();
  // No step has run yet, so the clip weights of each default state are worked out here before
  // Evaluate samples them.
  for (std::size_t i = 0; i < _layers.size(); ++i) UpdateWeights(static_cast<int>(i), _layers[i].current);
  Evaluate();
  return Success();
}

// Layers are left alone, so states keep their clocks; the pose is not evaluated again here.
// Without a controller the set is only stored.
void Animator::SetAnimationSet(std::shared_ptr<const AnimationSet> set) {
  _set = std::move(set);
  ResolveClips();
}

void Animator::ResolveClips() {
  if (!_compiled) return;
  // Starting again from the base clips drops the overrides of the previous set. If the old set
  // replaced "idle" and the new one does not, "idle" returns to the controller's clip.
  _clips = _compiled->baseClips;
  if (_set) ApplySet();
  // The channel layout is derived from the clips, so it must be rebuilt each time they change.
  _channels->layout = detail::LayoutOf(_clips);
  _channels->publisher.Invalidate();
}

std::uint64_t Animator::PoseEntriesVersion() const { return _channels->publisher.Version(); }

// Needs both _compiled and _set, which ResolveClips checks. The position of a name in
// clipSlotNames is also its index in _clips: with slots "idle" and "swing", an override for
// "swing" replaces _clips[1]. An unknown name or a null clip leaves the slot as it was.
void Animator::ApplySet() {
  for (const auto& [name, clip] : _set->overrides) {
    const auto& slots = _compiled->clipSlotNames;
    auto found = std::find(slots.begin(), slots.end(), name);
    if (found == slots.end() || !clip) {
      ReportOnce("set:" + _set->name + ":" + name,
                 "Animation set \"" + _set->name + "\": clip \"" + name + "\" is not played by the controller");
      continue;
    }
    _clips[found - slots.begin()] = clip;
  }
}

// ---- Parameters -------------------------------------------------------------------------------

void Animator::ReportOnce(std::string key, const std::string& text) const {
  // insert reports true only for a key not yet in the set, so the text is logged the first time
  // only.
  if (_reported.insert(std::move(key)).second) Log::Error(LogTag, text);
}

// Returns the live value, or null after reporting the fault. The pointer goes into _parameters and
// must not be kept across SetController, which refills that vector. A wrong type is reported
// separately for "set" and "get", a missing name once for both; with no controller every name
// counts as missing.
const Animator::Parameter* Animator::Find(std::string_view name, AnimatorParameterType type, const char* use) const {
  if (_compiled) {
    auto found = _compiled->parameterIndex.find(name);
    if (found != _compiled->parameterIndex.end()) {
      const AnimatorParameterType actual = _compiled->parameters[found->second].type;
      if (actual == type) return &_parameters[found->second];
      ReportOnce(std::string("type:") + use + ":" + std::string(name),
                 "Animator parameter \"" + std::string(name) + "\" is of type " + ParameterTypeName(actual) + ", not " +
                     ParameterTypeName(type));
      return nullptr;
    }
  }
  ReportOnce("missing:" + std::string(name), "Animator parameter \"" + std::string(name) + "\" does not exist");
  return nullptr;
}

Animator::Parameter* Animator::Find(std::string_view name, AnimatorParameterType type, const char* use) {
  // Casting const away is allowed because this overload runs only on a non-const Animator.
  return const_cast<Parameter*>(std::as_const(*this).Find(name, type, use));
}

void Animator::SetFloat(std::string_view name, float value) {
  if (Parameter* p = Find(name, AnimatorParameterType::Float, "set")) p->floatValue = value;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (Parameter* p = Find(name, AnimatorParameterType::Int, "set")) p->intValue = value;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (Parameter* p = Find(name, AnimatorParameterType::Bool, "set")) p->boolValue = value;
}
void Animator::SetTrigger(std::string_view name) {
  // Triggers share boolValue with bools; the type check in Find keeps SetBool from touching them.
  if (Parameter* p = Find(name, AnimatorParameterType::Trigger, "set")) p->boolValue = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (Parameter* p = Find(name, AnimatorParameterType::Trigger, "set")) p->boolValue = false;
}
float Animator::GetFloat(std::string_view name) const {
  const Parameter* p = Find(name, AnimatorParameterType::Float, "get");
  return p ? p->floatValue : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
  const Parameter* p = Find(name, AnimatorParameterType::Int, "get");
  return p ? p->intValue : 0;
}
bool Animator::GetBool(std::string_view name) const {
  const Parameter* p = Find(name, AnimatorParameterType::Bool, "get");
  return p && p->boolValue;
}
bool Animator::IsTriggerSet(std::string_view name) const {
  const Parameter* p = Find(name, AnimatorParameterType::Trigger, "get");
  return p && p->boolValue;
}
bool Animator::HasParameter(std::string_view name) const {
  // Asks without logging and ignores the type, so it suits probing for optional parameters.
  return _compiled && _compiled->parameterIndex.contains(name);
}

void Animator::SetLayerWeight(int layer, float weight) {
  RAGDUEL_ASSERT(layer >= 0 && layer < LayerCount(), "SetLayerWeight: no such layer");
  // The base layer keeps its compiled weight; the call is ignored rather than treated as an error.
  if (layer == 0) return;
  _layers[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::LayerWeight(int layer) const {
  RAGDUEL_ASSERT(layer >= 0 && layer < LayerCount(), "LayerWeight: no such layer");
  return _layers[layer].weight;
}

int Animator::LayerCount() const { return static_cast<int>(_layers.size()); }

std::string_view Animator::CurrentStateName(int layer) const {
  RAGDUEL_ASSERT(layer >= 0 && layer < LayerCount(), "CurrentStateName: no such layer");
  return _compiled->layers[layer].states[_layers[layer].current.state].name;
}

bool Animator::IsInTransition(int layer) const {
  RAGDUEL_ASSERT(layer >= 0 && layer < LayerCount(), "IsInTransition: no such layer");
  return _layers[layer].fadingFrom.has_value();
}

double Animator::NormalizedTime(int layer) const {
  RAGDUEL_ASSERT(layer >= 0 && layer < LayerCount(), "NormalizedTime: no such layer");
  return _layers[layer].current.normalizedTime;
}

// ---- Bindings and events ----------------------------------------------------------------------

void Animator::BindFloat(std::string property, std::function<void(float)> setter, Object* owner) {
  RAGDUEL_ASSERT(setter != nullptr, "BindFloat needs a setter");
  Ref<Object> watched(owner);
  RAGDUEL_ASSERT(owner == nullptr || watched, "BindFloat: the owner must be a live scene object");
  // The last field records that an owner was given, because an empty Ref alone cannot tell "no
  // owner" from "owner destroyed".
  _bindings.insert_or_assign(std::move(property), FloatBinding{std::move(setter), watched, owner != nullptr});
}

void Animator::UnbindFloat(std::string_view property) {
  // Found first and erased by iterator, since erasing a map entry by a string_view key needs
  // C++23.
  if (auto found = _bindings.find(property); found != _bindings.end()) _bindings.erase(found);
}

SubscriptionId Animator::SubscribeEvent(const std::string& name, std::function<void(const AnimationEvent&)> callback) {
  auto& event = _eventCallbacks[name];
  if (!event) event = std::make_unique<Event<const AnimationEvent&>>();
  return event->Subscribe(std::move(callback));
}

void Animator::UnsubscribeEvent(const std::string& name, SubscriptionId id) {
  // An id belongs to the event of one name, so the name must be the one used to subscribe.
  if (auto found = _eventCallbacks.find(name); found != _eventCallbacks.end()) found->second->Unsubscribe(id);
}

void Animator::ApplyBindings() {
  // Setters run after the walk: one may bind, unbind or even replace the controller.
  std::vector<std::pair<std::function<void(float)>, float>> calls;
  for (const auto& [property, value] : _pose.floats) {
    auto found = _bindings.find(property);
    if (found == _bindings.end()) {
      // Warned once: a clip set may animate properties a fighter's setup does not have.
      if (_reported.insert("unbound:" + property).second)
        Log::Warning(LogTag, "Animated property \"" + property + "\" has no binding");
      continue;
    }
    // Lapsed bindings are removed here, when their property is next animated. Erasing is fine
    // during this loop because it walks the pose's floats, not _bindings.
    if (found->second.owned && !found->second.owner) {
      _bindings.erase(found);
      continue;
    }
    // The setter and value are copied, so a setter that replaces its own binding does not destroy
    // the function being run.
    calls.emplace_back(found->second.setter, value);
  }
  for (auto& [setter, value] : calls) setter(value);
}

// ---- Hooks ------------------------------------------------------------------------------------

void Animator::FixedUpdate() {
  const Profile::Scope profile(ProfileSystem::Animation);
  // Each mode is handled by just one of the two hooks, so the clocks are not advanced twice.
  if (_updateMode == AnimatorUpdateMode::Fixed) Step(Time::DeltaTime());
}

void Animator::Update() {
  const Profile::Scope profile(ProfileSystem::Animation);
  if (_updateMode == AnimatorUpdateMode::Frame)
    Step(Time::DeltaTime());
  else if (_updateMode == AnimatorUpdateMode::UnscaledFrame)
    Step(Time::UnscaledDeltaTime());
}

}  // namespace ragduel::engine::animation
