#pragma once
// Time of the current application (one per thread). Scaled values follow the time scale; the
// fixed step is 0.02 s of scaled time. Now() is the real-time clock: the system's monotonic clock
// in a window, and in a headless run a clock advanced by the unscaled frame delta, so a seeded
// headless run repeats exactly.
#include <cstdint>

namespace ragduel::engine {

enum class RealtimeSource { Simulated, System };

struct TimeState {
  float deltaTime = 0.0f;           // seconds, scaled; the fixed delta inside FixedUpdate
  float unscaledDeltaTime = 0.0f;   // seconds
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;     // seconds of scaled time per physics step
  float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame counts as this long
  double time = 0.0;                // scaled seconds since start
  double unscaledTime = 0.0;
  double fixedTime = 0.0;           // scaled seconds of physics steps taken
  double realtime = 0.0;            // seconds; see RealtimeSource
  std::int64_t frameCount = 0;
  bool inFixedStep = false;
  RealtimeSource realtimeSource = RealtimeSource::Simulated;
};

class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float TimeScale();
  // Negative scales are refused (clamped to 0).
  static void SetTimeScale(float scale);
  static float FixedDeltaTime();
  static double GameTime();
  static double UnscaledTime();
  static std::int64_t FrameCount();
  static double Now();
  static bool InFixedStep();
  static TimeState& State();
};

}  // namespace ragduel::engine
