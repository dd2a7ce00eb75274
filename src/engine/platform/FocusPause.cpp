/*
 * Pairs each pause with one resume through a flag, so a repeated focus event in either direction
 * changes nothing.
 */
#include "engine/platform/FocusPause.h"

#include "engine/core/Time.h"

namespace ragduel::engine::platform {

void FocusPause::FocusLost() {
  if (_paused) return;
  _paused = true;
  _remembered = Time::TimeScale();
  Time::SetTimeScale(0.0f);
}

void FocusPause::FocusGained() {
  if (!_paused) return;
  _paused = false;
  if (Time::TimeScale() == 0.0f) Time::SetTimeScale(_remembered);
}

}  // namespace ragduel::engine::platform
