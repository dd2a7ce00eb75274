#pragma once
// Touch: what the game knows of one finger, updated by every sample of it. Owned by the
// InputManager for the whole run (one per finger id 0..9), shared with the InputData it hands out.
//
//   sample          state before   event     positions
//   contact         up             Press     current = initial = final = sample; travel (0, 0)
//   contact         down           Hold      current = sample; travel = current - initial
//   no contact      either         Release   current = final = sample; travel = current - initial
// Every sample without contact is a Release, also one of a finger already up (a mouse hovering
// with its button released); the lift alone is the InputManager's OnPointerUp.
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "input/Pointer.h"

namespace ragduel::input {

class Touch {
 public:
  void Update(const Pointer& pointer);

  bool Contact() const { return _contact; }
  engine::Vec2 CurrentPosition() const { return _currentPosition; }
  engine::Vec2 InitPosition() const { return _initPosition; }
  engine::Vec2 FinalPosition() const { return _finalPosition; }
  engine::Vec2 Delta() const { return _delta; }
  // Travel since the finger came down: current - initial position, pixels.
  engine::Vec2 AbsoluteDelta() const { return _absoluteDelta; }
  std::optional<float> Pressure() const { return _pressure; }

  engine::Event<const Touch&> Press;
  engine::Event<const Touch&> Hold;
  engine::Event<const Touch&> Release;

 private:
  bool _contact = false;
  engine::Vec2 _currentPosition{0.0f};  // pixels
  engine::Vec2 _initPosition{0.0f};     // where the finger came down
  engine::Vec2 _finalPosition{0.0f};    // where it came down, then where its last sample without contact was
  engine::Vec2 _delta{0.0f};
  engine::Vec2 _absoluteDelta{0.0f};
  std::optional<float> _pressure;
};

}  // namespace ragduel::input
