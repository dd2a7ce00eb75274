#pragma once
// DeveloperUi: the desktop side of a developer overlay. It owns Dear ImGui on the host's window
// (ImGui's SDL2 and OpenGL3 backends), toggles on F1, takes the events ImGui wants, gathers the
// right-button drag of a free-look camera, and answers which keys are held, so the overlay itself
// draws with ImGui's core API alone and never sees SDL.
//   F1                      → visible on/off (the drag is dropped)
//   while visible: events   → ImGui; mouse and keys it wants are not passed on to the game
//   right button held       → Looking(); its motion adds up until TakeLook()
//   OnDraw                  → raised inside an ImGui frame on the host's overlay pass, while visible
#include "engine/core/Event.h"
#include "engine/core/Math.h"

union SDL_Event;

namespace ragduel::engine::platform {

class DesktopHost;

// The keys a developer overlay reads; named here so the overlay needs no SDL header.
enum class DeveloperKey { I, J, K, L, U, O, Control, Up, Down, Left, Right };

class DeveloperUi {
 public:
  // Not owned; must outlive this. Needs the host's GL context current. Installs the host's event
  // filter and subscribes to its renderer's overlay pass; both are withdrawn by the destructor.
  explicit DeveloperUi(DesktopHost& host);
  ~DeveloperUi();
  DeveloperUi(const DeveloperUi&) = delete;
  DeveloperUi& operator=(const DeveloperUi&) = delete;

  bool Visible() const { return _visible; }
  bool WantsKeyboard() const;  // an ImGui text field or window has the keyboard
  bool Looking() const { return _looking; }
  bool KeyHeld(DeveloperKey key) const;
  // Right-button motion since the last call, in pixels (x right, y down).
  Vec2 TakeLook();

  Event<> OnDraw;

 private:
  bool Filter(const SDL_Event& event);
  void Draw();

  DesktopHost* _host;  // not owned
  bool _visible = false;
  bool _looking = false;
  Vec2 _look{0.0f};  // pixels not yet taken
};

}  // namespace ragduel::engine::platform
