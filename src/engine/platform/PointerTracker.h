#pragma once
// PointerTracker: the bookkeeping every pointer source shares: per-finger last position and
// contact, deltas, the frame's list, Stationary samples for held fingers that did not move, and
// cancelling every held finger at once.
#include <array>
#include <optional>
#include <vector>

#include "engine/platform/IPointerSource.h"

namespace ragduel::engine::platform {

class PointerTracker {
 public:
  explicit PointerTracker(IPointerSource& owner) : _owner(&owner) {}

  // Starts a frame: clears the list; samples of this frame carry `now`.
  void BeginFrame(double now);
  // Adds a Stationary sample for every finger held down that had none this frame.
  void EndFrame();

  // Records and raises one sample; the phase follows from the finger's contact before and now.
  void Add(int fingerId, Vec2 position, bool contact, std::optional<float> pressure = std::nullopt);
  // Ends every finger still down where it last was (focus lost, device gone).
  void CancelAll();

  bool IsDown(int fingerId) const { return _fingers.at(static_cast<std::size_t>(fingerId)).contact; }
  const std::vector<PointerSample>& Samples() const { return _samples; }

 private:
  struct Finger {
    bool known = false;
    bool contact = false;
    bool sampledThisFrame = false;
    Vec2 position{0.0f};
  };
  IPointerSource* _owner;  // not owned: the source this tracker belongs to
  std::array<Finger, MaxFingers> _fingers{};
  std::vector<PointerSample> _samples;
  double _now = 0.0;
};

}  // namespace ragduel::engine::platform
