#pragma once
// Application: one per thread. Owns the scenes, time, the task scheduler and the random
// generators, and runs the frame loop. One Tick() is one frame:
//   systems' PreFrame (input)
//   pending Start calls
//   fixed steps: while the accumulator holds 0.02 s of scaled time (none at time scale 0):
//     FixedUpdate of every live component, systems' FixedStep (physics), systems' AfterFixedStep
//     (contact hooks)
//   pending Start calls, Update
//   scene loads and unloads, then task resumption
//   LateUpdate
//   systems' Render
//   deferred destruction
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRuntime.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"

namespace ragduel::engine {

// A part of the engine that takes part in the frame (physics, input, renderer, audio).
class IFrameSystem {
 public:
  virtual ~IFrameSystem() = default;
  virtual void PreFrame() {}
  virtual void FixedStep(float /*fixedDeltaTime*/) {}
  virtual void AfterFixedStep() {}
  virtual void Render() {}
};

struct ApplicationSettings {
  std::uint64_t seed = 0x5EEDu;
  float fixedDeltaTime = 0.02f;
  RealtimeSource realtime = RealtimeSource::Simulated;
};

class Application {
 public:
  explicit Application(ApplicationSettings settings = {});
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The application of this thread; asserts that one exists.
  static Application& Current();
  static Application* TryCurrent();

  // One frame of `unscaledDelta` seconds (capped at the maximum delta).
  void Tick(float unscaledDelta);

  TimeState& GetTime() { return _time; }
  SceneManager& Scenes() { return _scenes; }
  SceneRuntime& Runtime() { return _runtime; }
  TaskScheduler& Tasks() { return _tasks; }
  Random& EngineRandom() { return _engineRandom; }
  Random& ShuffleRandom() { return _shuffleRandom; }
  Random& EffectsRandom() { return _effectsRandom; }

  // Not owned; a system must be removed (or outlive the application).
  void AddSystem(IFrameSystem& system);
  void RemoveSystem(IFrameSystem& system);

  void RequestQuit() { _quit = true; }
  bool QuitRequested() const { return _quit; }

 private:
  void FixedSteps();

  detail::FrameRegistry _frames;  // destroyed last: frames may hold objects of the scenes
  TimeState _time;
  SceneRuntime _runtime;
  SceneManager _scenes;
  TaskScheduler _tasks;
  Random _engineRandom;
  Random _shuffleRandom;
  Random _effectsRandom;  // effects only: drawing from it never moves what the fight draws
  std::vector<IFrameSystem*> _systems;
  double _accumulator = 0.0;  // scaled seconds not yet stepped
  bool _quit = false;
  Application* _previous = nullptr;
};

struct HeadlessRunOptions {
  std::optional<std::int64_t> frames;  // run this many frames, or until a stop is requested
  float frameDelta = 1.0f / 60.0f;     // unscaled seconds per frame
  const std::atomic<bool>* stop = nullptr;  // polled once per frame; not owned
};

// Ticks as fast as it can with a fixed frame delta; nothing sleeps. Returns the frames ticked.
std::int64_t RunHeadless(Application& application, const HeadlessRunOptions& options);

}  // namespace ragduel::engine
