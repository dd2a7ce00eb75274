#pragma once
// DeveloperOverlay: the developer tools of a windowed run, drawn with Dear ImGui over the frame
// (never into screenshots) and toggled with F1:
//   - frame rate, frame times, draw calls and triangles;
//   - free-look camera: hold the right mouse button to turn the main camera, I/J/K/L to fly, U/O
//     down and up, Ctrl for speed (real time: it works while the game is paused); W/A/S/D, Shift
//     and Q/E belong to the fighter's stick;
//   - character mover: pick a root object and walk it over the floor with the arrow keys,
//     relative to where the camera looks.
// While shown, events ImGui wants (the pointer over its windows, typing) are kept from the game.
// Its panel sits where no UI of the game is (PlaceClear), so the HUD stays in sight.
#include <string>

#include "diagnostics/FrameRateCounter.h"
#include "diagnostics/OverlayPlacement.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/platform/DeveloperUi.h"


namespace ragduel::diagnostics {

class DeveloperOverlay : public engine::IFrameSystem {
 public:
  // Neither is owned; both must outlive the overlay. Needs the host's GL context current.
  DeveloperOverlay(engine::Application& application, engine::platform::DesktopHost& host);
  ~DeveloperOverlay() override;
  DeveloperOverlay(const DeveloperOverlay&) = delete;
  DeveloperOverlay& operator=(const DeveloperOverlay&) = delete;

  void PreFrame() override;
  bool Visible() const { return _ui.Visible(); }
  engine::platform::DeveloperUi& Ui() { return _ui; }

 private:
  void Draw();
  void FreeLook(float seconds);
  void MoveCharacter(float seconds);

  engine::Application* _application;     // not owned
  engine::platform::DesktopHost* _host;  // not owned
  engine::platform::DeveloperUi _ui;
  FrameRateCounter _frameRate;
  engine::Ref<engine::Transform> _moved;  // the character mover's object
  std::string _movedName;
  static constexpr int PlacementFrames = 30;  // frames between two placements of the panel
  int _placeIn = 0;                           // frames until the next placement
  engine::Vec2 _panelAt{OverlayMargin};       // top-left corner, window points
  engine::Vec2 _panelSize{260.0f, 220.0f};    // window points; measured from the first frame on
};

}  // namespace ragduel::diagnostics
