#pragma once
// DeveloperUi: the desktop side of a developer overlay. It owns Dear ImGui on the host's window
// (ImGui's SDL2 and OpenGL3 backends), toggles the overlay on F1 and a scene's own panel on F2
// (each on its own), takes the events ImGui wants, gathers the
// right-button drag of a free-look camera, and answers which keys are held, so the overlay itself
// draws with ImGui's core API alone and never sees SDL.
//   F1                      → visible on/off (the drag is dropped)
//   F2                      → panel visible on/off
//   while either is visible: events → ImGui; mouse and keys it wants are not passed on to the game
//   right button held       → Looking(); its motion adds up until TakeLook()
//   OnDraw                  → raised inside an ImGui frame on the host's overlay pass, while visible
//   OnPanelDraw             → the same, while the panel is visible (after OnDraw)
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
  bool PanelVisible() const { return _panelVisible; }
  void SetPanelVisible(bool visible) { _panelVisible = visible; }
  bool WantsKeyboard() const;  // an ImGui text field or window has the keyboard
  bool Looking() const { return _looking; }
  bool KeyHeld(DeveloperKey key) const;
  // Right-button motion since the last call, in pixels (x right, y down).
  Vec2 TakeLook();

  Event<> OnDraw;
  Event<> OnPanelDraw;

 private:
  bool Filter(const SDL_Event& event);
  void Draw();

  DesktopHost* _host;  // not owned
  bool _visible = false;
  bool _panelVisible = false;
  bool _looking = false;
  Vec2 _look{0.0f};  // pixels not yet taken
};

}  // namespace ragduel::engine::platform
