/*
 * Derives phase and delta by comparing each new sample with the finger's stored state, then lists
 * the sample and raises it through the owner. BeginFrame must precede the frame's Add calls and
 * EndFrame must follow them, since held fingers are filled in from what is still unsampled.
 */
#include "engine/platform/PointerTracker.h"

#include "engine/core/Assert.h"

namespace ragduel::engine::platform {

void PointerTracker::BeginFrame(double now) {
  _now = now;
  _samples.clear();
  for (Finger& finger : _fingers) finger.sampledThisFrame = false;
}

void PointerTracker::EndFrame() {
  for (int id = 0; id < MaxFingers; ++id) {
    Finger& finger = _fingers[static_cast<std::size_t>(id)];
    if (!finger.contact || finger.sampledThisFrame) continue;
    PointerSample sample{id, finger.position, Vec2(0.0f), true, std::nullopt, PointerPhase::Stationary, _now};
    _samples.push_back(sample);
    _owner->OnPointerSample.Invoke(sample);
  }
}

void PointerTracker::Add(int fingerId, Vec2 position, bool contact, std::optional<float> pressure) {
  RAGDUEL_ASSERT(fingerId >= 0 && fingerId < MaxFingers, "finger ids are 0..9");
  Finger& finger = _fingers[static_cast<std::size_t>(fingerId)];
  PointerSample sample;
  sample.fingerId = fingerId;
  sample.position = position;
  sample.delta = finger.known ? position - finger.position : Vec2(0.0f);
  sample.contact = contact;
  if (pressure && *pressure > 0.0f) sample.pressure = pressure;
  // Down then down is Moved, up then down Began, down then up Ended, up then up a hover.
  sample.phase = contact ? (finger.contact ? PointerPhase::Moved : PointerPhase::Began)
                         : (finger.contact ? PointerPhase::Ended : PointerPhase::Moved);
  sample.time = _now;
  // Stored before the event is raised, so a subscriber asking IsDown gets the new contact.
  finger.known = true;
  finger.contact = contact;
  finger.position = position;
  finger.sampledThisFrame = true;
  _samples.push_back(sample);
  _owner->OnPointerSample.Invoke(sample);
}

// Reusing the last position makes each Ended sample's delta zero.
void PointerTracker::CancelAll() {
  for (int id = 0; id < MaxFingers; ++id)
    if (_fingers[static_cast<std::size_t>(id)].contact) Add(id, _fingers[static_cast<std::size_t>(id)].position, false);
}

}  // namespace ragduel::engine::platform
