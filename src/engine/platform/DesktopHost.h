#pragma once
// DesktopHost: the desktop side of a run — the window, the screen size, the GL renderer, the
// pointer source and the UI event routing — plugged into an Application as a frame system.
// PreFrame pumps SDL's events:
//   window close, Escape           → Application::RequestQuit
//   F11                            → borderless fullscreen on/off
//   resize, DPI change             → render::Screen follows the drawable size
//   focus lost / gained            → game time paused / resumed (FocusPause); held fingers lift
//   mouse and touch                → SdlPointerSource → UiPointerRouter → uikit::EventSystem
//   game controllers (hot-plugged), W/A/S/D, Shift, Q/E → DesktopSticks (OnSticks after the samples)
//   typed text, Backspace, Enter   → the focused input field (uikit::EventSystem)
// Every event is first offered to the filter (the developer overlay takes what it uses) and then
// raised on OnEvent; key releases reach the device sticks even when filtered, so no key sticks.
// Headless runs never create a host.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/core/Result.h"
#include "engine/platform/DesktopSticks.h"
#include "engine/platform/FocusPause.h"
#include "engine/platform/IDisplay.h"
#include "engine/platform/SdlPointerSource.h"
#include "engine/platform/UiPointerRouter.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/uikit/EventSystem.h"

namespace ragduel::engine::platform {

struct DesktopSettings {
  render::WindowSettings window;
  render::GlRendererSettings renderer;
  // A fixed drawable size (screenshots): the frame is rendered at exactly this size whatever the
  // window's drawable size is, and the window is hidden.
  std::optional<Vec2> fixedSize;
};

struct DesktopRunOptions {
  std::optional<std::int64_t> frames;       // stop after this many frames
  float fixedFrameDelta = 0.0f;             // seconds; 0: measure real frame time
  const std::atomic<bool>* stop = nullptr;  // polled once per frame; not owned
  // Called after the last frame is rendered, before it is presented (screenshots).
  std::function<void()> afterLastFrame;
};

class DesktopHost : public IFrameSystem, public IDisplay {
 public:
  // Not owned: `application` must outlive the host. Fails when no window or GL 3.3 context can be
  // made, or the renderer cannot start; nothing is left running then.
  static Result<std::unique_ptr<DesktopHost>> Create(Application& application, const DesktopSettings& settings);
  ~DesktopHost() override;

  void PreFrame() override;
  // Ticks frames until quit is requested, the stop flag is set or the frame count is reached.
  std::int64_t Run(const DesktopRunOptions& options);

  // The window as the game's settings see it. A screenshot's hidden window keeps its size and
  // never goes fullscreen.
  bool IsFullscreen() const override { return _window->IsFullscreen(); }
  void SetFullscreen(bool fullscreen) override;
  Resolution WindowSize() const override;
  void SetWindowSize(Resolution size) override;
  std::vector<Resolution> DisplaySizes() const override;

  render::Window& GetWindow() { return *_window; }
  render::GlRenderer& Renderer() { return *_renderer; }
  SdlPointerSource& Pointers() { return _pointers; }
  // Shared so that scene objects driven by it can tell when the host is gone.
  std::shared_ptr<DesktopSticks> Sticks() { return _sticks; }
  uikit::EventSystem& Events() { return _events; }
  // On by default; the game turns it off when its input manager routes the fingers to the
  // toolkit itself (one route, so a button is never clicked twice).
  void SetUiPointerRouting(bool enabled) { _router.SetEnabled(enabled); }

  // Escape and the gamepad's Start: "back" (pause a fight, leave a screen). Without a handler they
  // end the run, as tools that show a bare scene expect.
  void SetBackHandler(std::function<void()> handler) { _back = std::move(handler); }
  // Losing the window's focus: with a handler the game pauses itself (its pause screen stays up on
  // return); without one the host stops game time until the focus is back (FocusPause).
  void SetFocusLostHandler(std::function<void()> handler) { _focusLost = std::move(handler); }

  // Returns true for an event it consumed: the game then never sees it. One filter at a time.
  void SetEventFilter(std::function<bool(const SDL_Event&)> filter) { _filter = std::move(filter); }
  Event<const SDL_Event&> OnEvent;

 private:
  DesktopHost(Application& application, const DesktopSettings& settings, std::unique_ptr<render::Window> window);
  void Handle(const SDL_Event& event);
  void Back();
  void SyncSize();

  Application* _application;  // not owned
  DesktopSettings _settings;
  std::unique_ptr<render::Window> _window;  // declared before the renderer: the context outlives it
  render::Screen _screen;
  std::unique_ptr<render::GlRenderer> _renderer;
  SdlPointerSource _pointers;
  std::shared_ptr<DesktopSticks> _sticks = std::make_shared<DesktopSticks>();
  bool _controllers = false;  // SDL's game controller subsystem started by this host
  uikit::EventSystem _events;
  UiPointerRouter _router{_pointers, _events};
  FocusPause _focus;
  std::function<bool(const SDL_Event&)> _filter;
  std::function<void()> _back;
  std::function<void()> _focusLost;
};

}  // namespace ragduel::engine::platform
