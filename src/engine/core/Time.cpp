/*
 * Forwards each static Time call to the TimeState of whichever application is current at that
 * moment, so nothing is cached here.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Application.h"

namespace ragduel::engine {

TimeState& Time::State() { return Application::Current().GetTime(); }
float Time::DeltaTime() { return State().deltaTime; }
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::TimeScale() { return State().timeScale; }
// NaN is stored as 0 too, because the comparison inside std::max fails and its first argument
// wins.
void Time::SetTimeScale(float scale) { State().timeScale = std::max(0.0f, scale); }
float Time::FixedDeltaTime() { return State().fixedDeltaTime; }
double Time::GameTime() { return State().time; }
double Time::UnscaledTime() { return State().unscaledTime; }
std::int64_t Time::FrameCount() { return State().frameCount; }
double Time::Now() { return State().realtime; }
bool Time::InFixedStep() { return State().inFixedStep; }

}  // namespace ragduel::engine
