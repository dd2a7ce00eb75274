#pragma once
// FocusPause: stops game time while the window is not focused. Losing focus remembers the time
// scale and sets it to 0; regaining focus puts the remembered scale back. Repeated losses keep the
// first remembered scale (a second loss must not remember the 0 set by the first). When the game
// sets a time scale of its own while unfocused (not 0), that choice stands on return.
namespace ragduel::engine::platform {

class FocusPause {
 public:
  void FocusLost();
  void FocusGained();
  bool Paused() const { return _paused; }

 private:
  bool _paused = false;
  float _remembered = 1.0f;
};

}  // namespace ragduel::engine::platform
