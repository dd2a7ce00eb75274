#pragma once
// Profile: where a run's time goes, by system, without a profiler (`ragduel --simulate --profile`).
// Off unless enabled on the thread; then each scope reads the steady clock at both ends. Times are
// self times: a scope opened inside another (the blade sweeps inside the physics step) is taken
// out of the outer one. Per thread, like the application each thread runs.
#include <array>
#include <chrono>
#include <cstdint>

namespace ragduel::engine {

enum class ProfileSystem { Physics, BladeSweeps, InputAndUi, Animation, Agents, Audio, SceneBuilding, Count };
inline constexpr int ProfileSystemCount = static_cast<int>(ProfileSystem::Count);

// "physics", "blade sweeps", "input and UI", "animation", "agents", "audio", "scene building".
const char* ProfileSystemName(ProfileSystem system);

class Profile {
 public:
  using Seconds = std::array<double, ProfileSystemCount>;

  // Enabling clears what was measured before.
  static void Enable(bool enabled);
  static bool Enabled();
  static const Seconds& SelfSeconds();

  class Scope {
   public:
    explicit Scope(ProfileSystem system);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    ProfileSystem _system;
    bool _active;
    std::chrono::steady_clock::time_point _started;
    double _inner = 0.0;  // seconds of the scopes opened inside this one
    Scope* _outer = nullptr;
  };
};

}  // namespace ragduel::engine
