/*
 * Advances a game one frame at a time: Tick moves the clock, then runs systems, components, scene
 * requests and tasks in a fixed order. A thread-local pointer names the thread's current
 * application; the constructor takes it over and the destructor hands it back. RunHeadless calls
 * Tick in a loop until a limit, stop flag or quit request ends it.
 */
#include "engine/core/Application.h"

#include <algorithm>
#include <chrono>

namespace ragduel::engine {
namespace {
thread_local Application* current = nullptr;

double MonotonicSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Application::Application(ApplicationSettings settings)
    : _scenes(_runtime), _engineRandom(settings.seed), _shuffleRandom(settings.seed ^ 0x9E3779B97F4A7C15ull),
      _effectsRandom(settings.seed ^ 0xEFFEC75EFFEC75ull) {
  RAGDUEL_ASSERT(settings.fixedDeltaTime > 0.0f, "fixedDeltaTime must be positive");
  _time.fixedDeltaTime = settings.fixedDeltaTime;
  _time.realtimeSource = settings.realtime;
  if (_time.realtimeSource == RealtimeSource::System) _time.realtime = MonotonicSeconds();
  _previous = current;
  current = this;
  detail::SetCurrentFrameRegistry(&_frames);
}

Application::~Application() {
  // Scenes first (their hooks still see a working application), then suspended tasks.
  _scenes.UnloadAll();
  _runtime.FlushDestroyed();
  _tasks.Clear();
  // Applications on one thread nest, so they must be destroyed in reverse order of creation;
  // otherwise this could make an already destroyed one current.
  current = _previous;
  detail::SetCurrentFrameRegistry(_previous ? &_previous->_frames : nullptr);
  // _frames is destroyed last, after the members above: suspended frames end there.
}

Application& Application::Current() {
  RAGDUEL_ASSERT(current, "no Application on this thread");
  return *current;
}

Application* Application::TryCurrent() { return current; }

void Application::AddSystem(IFrameSystem& system) { _systems.push_back(&system); }

void Application::RemoveSystem(IFrameSystem& system) { std::erase(_systems, &system); }

void Application::Tick(float unscaledDelta) {
  RAGDUEL_ASSERT(current == this, "Tick on a thread that does not own this application");
  unscaledDelta = std::clamp(unscaledDelta, 0.0f, _time.maximumDeltaTime);
  _time.unscaledDeltaTime = unscaledDelta;
  _time.deltaTime = unscaledDelta * _time.timeScale;
  _time.time += _time.deltaTime;
  _time.unscaledTime += unscaledDelta;
  _time.realtime = _time.realtimeSource == RealtimeSource::System ? MonotonicSeconds() : _time.realtime + unscaledDelta;
  ++_time.frameCount;

  // Walking a copy lets a hook add or remove systems without breaking the loop. A system removed
  // during the pass is still called in it, so it must stay alive until the pass ends.
  auto systems = _systems;
  for (auto* system : systems) system->PreFrame();
  _runtime.RunPendingStarts();
  FixedSteps();
  _runtime.RunPendingStarts();
  _runtime.RunUpdate();
  _scenes.ProcessRequests();
  _tasks.ResumeFrame(_time.deltaTime);
  _runtime.RunLateUpdate();
  systems = _systems;
  for (auto* system : systems) system->Render();
  _runtime.FlushDestroyed();
}

// Carries leftover time between frames. With 1/60 s frames and 0.02 s steps, the first frame holds
// 0.0167 and takes no step; the second reaches 0.0333, takes one and keeps 0.0133. The time scale
// is tested again before each step, so setting it to 0 inside one stops the rest.
void Application::FixedSteps() {
  _accumulator += _time.deltaTime;
  const float frameDelta = _time.deltaTime;
  // A small tolerance keeps 0.02 s steps from slipping a frame through float rounding.
  while (_time.timeScale > 0.0f && _accumulator + 1e-7 >= _time.fixedDeltaTime) {
    _accumulator -= _time.fixedDeltaTime;
    _time.inFixedStep = true;
    // Code running inside the step reads the step length as deltaTime; the frame's own value is
    // put back afterwards for Update and tasks.
    _time.deltaTime = _time.fixedDeltaTime;
    _time.fixedTime += _time.fixedDeltaTime;
    _runtime.RunFixedUpdate();
    auto systems = _systems;
    for (auto* system : systems) system->FixedStep(_time.fixedDeltaTime);
    for (auto* system : systems) system->AfterFixedStep();
    _time.inFixedStep = false;
    _time.deltaTime = frameDelta;
    _runtime.RunPendingStarts();
  }
}

std::int64_t RunHeadless(Application& application, const HeadlessRunOptions& options) {
  std::int64_t ticked = 0;
  while (!options.frames || ticked < *options.frames) {
    // Both checks come before the tick, so a stop or quit already requested runs no frame.
    if (options.stop && options.stop->load()) break;
    if (application.QuitRequested()) break;
    application.Tick(options.frameDelta);
    ++ticked;
  }
  return ticked;
}

}  // namespace ragduel::engine
