/*
 * Charges elapsed time to systems through a per-thread stack of scopes, linked by their outer
 * pointers. A scope becomes the innermost when constructed; its destructor books its own share and
 * hands its full time to the enclosing scope. Scopes must therefore end in reverse order of
 * opening, on the thread that opened them.
 */
#include "engine/core/Profile.h"

namespace ragduel::engine {

namespace {

struct ThreadProfile {
  bool enabled = false;
  Profile::Seconds seconds{};
  Profile::Scope* innermost = nullptr;
};
thread_local ThreadProfile profile;

}  // namespace

const char* ProfileSystemName(ProfileSystem system) {
  switch (system) {
    case ProfileSystem::Physics:
      return "physics";
    case ProfileSystem::BladeSweeps:
      return "blade sweeps";
    case ProfileSystem::InputAndUi:
      return "input and UI";
    case ProfileSystem::Animation:
      return "animation";
    case ProfileSystem::Agents:
      return "agents";
    case ProfileSystem::Audio:
      return "audio";
    case ProfileSystem::SceneBuilding:
      return "scene building";
    case ProfileSystem::Count:
      break;
  }
  return "?";
}

void Profile::Enable(bool enabled) {
  profile.enabled = enabled;
  // Disabling clears the totals too, so read SelfSeconds() before switching off.
  profile.seconds = {};
}

bool Profile::Enabled() { return profile.enabled; }

const Profile::Seconds& Profile::SelfSeconds() { return profile.seconds; }

// The enabled flag is copied so that the destructor pops only what was pushed, even if Enable() is
// called in between.
Profile::Scope::Scope(ProfileSystem system) : _system(system), _active(profile.enabled) {
  if (!_active) return;
  _outer = profile.innermost;
  profile.innermost = this;
  _started = std::chrono::steady_clock::now();
}

Profile::Scope::~Scope() {
  if (!_active) return;
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - _started).count();
  profile.seconds[static_cast<std::size_t>(_system)] += elapsed - _inner;
  // The outer scope receives the full time, nested scopes included. For 5 ms of physics holding 2
  // ms of sweeps, sweeps book 2 and physics books 5 - 2 = 3.
  if (_outer) _outer->_inner += elapsed;
  profile.innermost = _outer;
}

}  // namespace ragduel::engine
