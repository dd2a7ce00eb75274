/*
 * Runs the game in an SDL window. Create makes the window, the host and the renderer in that order
 * and adds the last two to the application. Run then ticks the application and swaps buffers until
 * told to stop. In PreFrame, SDL's queue is drained through Handle between the begin and end calls
 * of the pointers and sticks, and the screen size is matched to the window afterwards.
 */
#include "engine/platform/DesktopHost.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace ragduel::engine::platform {

Result<std::unique_ptr<DesktopHost>> DesktopHost::Create(Application& application, const DesktopSettings& settings) {
  render::WindowSettings windowSettings = settings.window;
  if (settings.fixedSize) {
    windowSettings.hidden = true;
    windowSettings.fullscreen = false;
    windowSettings.vsync = false;
  }
  auto window = render::Window::Create(windowSettings, settings.fixedSize.has_value());
  if (!window) return window.GetError();
  // The constructor is private, so std::make_unique could not reach it.
  std::unique_ptr<DesktopHost> host(new DesktopHost(application, settings, std::move(window).Value()));
  auto renderer = render::GlRenderer::Create(application, settings.renderer);
  // Returning here destroys the host and its window; _renderer is still null, so the destructor
  // skips it.
  if (!renderer) return renderer.GetError();
  host->_renderer = std::move(renderer).Value();
  application.AddSystem(*host);
  application.AddSystem(*host->_renderer);
  // Game controllers are optional: without the subsystem the keys and the mouse still play.
  if (!settings.fixedSize) {
    // SDL returns 0 on success. The flag makes the destructor quit the subsystem only if this host
    // started it.
    host->_controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!host->_controllers) Log::Info("input", std::string("No game controller support: ") + SDL_GetError());
  }
  Log::Info("render", "Window " + std::to_string(static_cast<int>(host->_screen.GetSize().x)) + "x" +
                          std::to_string(static_cast<int>(host->_screen.GetSize().y)) + " on " +
                          host->_window->VideoDriver());
  return host;
}

// _window is declared before _screen, so it already holds the moved window when the drawable size
// is read.
DesktopHost::DesktopHost(Application& application, const DesktopSettings& settings,
                         std::unique_ptr<render::Window> window)
    : _application(&application),
      _settings(settings),
      _window(std::move(window)),
      _screen(settings.fixedSize.value_or(_window->DrawableSize())),
      _events(application.Scenes()) {
  SyncSize();
}

DesktopHost::~DesktopHost() {
  // The controller goes before its subsystem; the sticks themselves may outlive the host.
  _sticks->Gamepad().Close();
  if (_controllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  // The application must let go of both systems before the members behind them are destroyed.
  if (_renderer) _application->RemoveSystem(*_renderer);
  _application->RemoveSystem(*this);
  _focus.FocusGained();  // leave the time scale as the game had it
}

void DesktopHost::SetFullscreen(bool fullscreen) {
  if (!_settings.fixedSize) _window->SetFullscreen(fullscreen);
}

Resolution DesktopHost::WindowSize() const {
  const Vec2 size = _window->WindowedSize();
  return {static_cast<int>(size.x), static_cast<int>(size.y)};
}

void DesktopHost::SetWindowSize(Resolution size) {
  if (!_settings.fixedSize) _window->SetWindowedSize(size.width, size.height);
}

std::vector<Resolution> DesktopHost::DisplaySizes() const {
  std::vector<Resolution> sizes;
  for (const glm::ivec2 size : _window->DisplayModeSizes()) sizes.push_back({size.x, size.y});
  return sizes;
}

void DesktopHost::SyncSize() {
  const Vec2 drawable = _window->DrawableSize();
  // Window and drawable sizes differ on high-DPI displays: an 800x600 window may have a 1600x1200
  // drawable. A fixed size changes only the screen, not the pointer surface.
  _pointers.SetSurface(_window->WindowSize(), drawable);
  _screen.Resize(_settings.fixedSize.value_or(drawable));
}

void DesktopHost::PreFrame() {
  _pointers.BeginFrame(Time::Now());
  _sticks->BeginFrame();
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
  _pointers.EndFrame();
  _sticks->EndFrame(Time::UnscaledDeltaTime());
  // Asked after the sticks' EndFrame, so that it reflects the events of this frame.
  _pointers.SetHeldByDevices(_sticks->AnyHeld());
  SyncSize();  // cheap, and catches DPI changes no event reports
}

void DesktopHost::Handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    _application->RequestQuit();
    return;
  }
  if (event.type == SDL_WINDOWEVENT && event.window.windowID == _window->Id()) {
    switch (event.window.event) {
      case SDL_WINDOWEVENT_CLOSE:
        _application->RequestQuit();
        break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESIZED:
        SyncSize();
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        // Headless pictures run hidden and unfocused: their time must not stop.
        if (!_settings.fixedSize) {
          if (_focusLost)
            _focusLost();
          else
            _focus.FocusLost();
          // Releases made while another window has the focus may not arrive here, so whatever is
          // held is let go now.
          _pointers.CancelAll();
          _sticks->ReleaseKeys();
        }
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        _focus.FocusGained();
        break;
      default:
        break;
    }
  }
  // Key releases go to the sticks before the filter can consume them; the opposite test after the
  // filter keeps them from being delivered twice.
  if (event.type == SDL_KEYUP) _sticks->HandleEvent(event);
  if (_filter && _filter(event)) return;
  if (event.type != SDL_KEYUP) _sticks->HandleEvent(event);
  OnEvent.Invoke(event);
  // Ignoring key repeat makes a held Escape, F11 or Enter act once.
  if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
    if (event.key.keysym.sym == SDLK_ESCAPE) Back();
    if (event.key.keysym.sym == SDLK_F11 && !_settings.fixedSize) _window->ToggleFullscreen();
    if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) _events.Submit();
  }
  if (event.type == SDL_CONTROLLERBUTTONDOWN && event.cbutton.button == SDL_CONTROLLER_BUTTON_START) Back();
  // Typed text goes to the focused input field; Backspace repeats while held.
  if (event.type == SDL_TEXTINPUT) _events.TextInput(event.text.text);
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKSPACE) _events.Backspace();
  _pointers.HandleEvent(event);
}

void DesktopHost::Back() {
  if (_back)
    _back();
  else
    _application->RequestQuit();
}

std::int64_t DesktopHost::Run(const DesktopRunOptions& options) {
  std::int64_t frames = 0;
  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  // Checked before each frame, so a frame count of 0 runs none.
  while (!_application->QuitRequested() && !(options.stop && options.stop->load()) &&
         !(options.frames && frames >= *options.frames)) {
    float delta = options.fixedFrameDelta;
    if (delta <= 0.0f) {
      const Uint64 now = SDL_GetPerformanceCounter();
      // Ticks over ticks per second: 160,000 at 10,000,000 per second is 0.016 s. The first frame
      // measures only the time since Run began.
      delta = static_cast<float>(static_cast<double>(now - last) / frequency);
      last = now;
    }
    _application->Tick(delta);
    ++frames;
    // Runs before the swap because the back buffer's contents are undefined after it. A run that
    // quits or is stopped before reaching the count does not call it.
    if (options.frames && frames == *options.frames && options.afterLastFrame) options.afterLastFrame();
    _window->SwapBuffers();
  }
  return frames;
}

}  // namespace ragduel::engine::platform
