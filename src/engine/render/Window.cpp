#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace ragduel::engine::render {

namespace {

Result<std::unique_ptr<Window>> Fail(const std::string& what) {
  return Error{"window: " + what + ": " + SDL_GetError()};
}

}  // namespace

WindowPlacement FitWindow(int width, int height, const Rect& usable, Vec2 decorations) {
  WindowPlacement placement{.x = 0, .y = 0, .width = std::max(width, 1), .height = std::max(height, 1), .reduced = false};
  const Vec2 room = glm::max(usable.Size() - decorations, Vec2(1.0f));
  const float scale = std::min({1.0f, room.x / static_cast<float>(placement.width),
                                room.y / static_cast<float>(placement.height)});
  if (scale < 1.0f) {
    // Rounded down: the reduced window must still fit.
    placement.width = std::max(1, static_cast<int>(std::floor(static_cast<float>(placement.width) * scale)));
    placement.height = std::max(1, static_cast<int>(std::floor(static_cast<float>(placement.height) * scale)));
    placement.reduced = true;
  }
  const Vec2 inside = usable.Min() + decorations * 0.5f +
                      (room - Vec2(static_cast<float>(placement.width), static_cast<float>(placement.height))) * 0.5f;
  placement.x = static_cast<int>(std::lround(inside.x));
  placement.y = static_cast<int>(std::lround(inside.y));
  return placement;
}

namespace {

// The usable area of the display the window is on (or the first one), screen points; none when
// SDL cannot tell.
std::optional<Rect> UsableArea(SDL_Window* window) {
  const int display = window ? std::max(SDL_GetWindowDisplayIndex(window), 0) : 0;
  SDL_Rect bounds;
  if (SDL_GetDisplayUsableBounds(display, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) return std::nullopt;
  return Rect{static_cast<float>(bounds.x), static_cast<float>(bounds.y), static_cast<float>(bounds.w),
              static_cast<float>(bounds.h)};
}

}  // namespace

Result<std::unique_ptr<Window>> Window::Create(const WindowSettings& settings, bool allowOffscreen) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (!allowOffscreen) return Fail("could not start SDL video");
    Log::Info("render", std::string("No display (") + SDL_GetError() + "): using the offscreen video driver");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail("could not start SDL video (offscreen)");
  }
  // With no display SDL may settle on a driver that shows nothing (offscreen, dummy): a window
  // there is no window for a player, unless that driver was asked for.
  if (!allowOffscreen) {
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return Error{"window: no display to show a window on (SDL found only its \"" + driver + "\" video driver)"};
    }
  }
  std::unique_ptr<Window> window(new Window());
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  // A shown window fits the display (also the size F11 comes back to); a hidden one renders at
  // the size asked.
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, width = settings.width, height = settings.height;
  const std::optional<Rect> usable = settings.hidden ? std::nullopt : UsableArea(nullptr);
  if (usable) {
    const WindowPlacement placement = FitWindow(width, height, *usable);
    x = placement.x;
    y = placement.y;
    width = placement.width;
    height = placement.height;
  }
  window->_window = SDL_CreateWindow(settings.title.c_str(), x, y, width, height, flags);
  if (!window->_window) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return Fail("could not create the window");
  }
  if (usable) window->FitToDisplay(settings.width, settings.height);
  // Fullscreen is entered from the window, the same way as F11 (see SetFullscreen), once the
  // window manager (if any) has told its frame.
  if (settings.fullscreen) {
    SDL_PumpEvents();
    window->SetFullscreen(true);
  }
  window->_context = SDL_GL_CreateContext(window->_window);
  if (!window->_context) return Fail("could not create an OpenGL 3.3 core context");
  SDL_GL_MakeCurrent(window->_window, window->_context);
  // Adaptive vsync where the driver has it, else plain vsync; the offscreen driver has neither.
  if (settings.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!settings.vsync) SDL_GL_SetSwapInterval(0);
  return window;
}

Window::~Window() {
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) {
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

Vec2 Window::DrawableSize() const {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(_window, &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

Vec2 Window::WindowSize() const {
  int width = 0, height = 0;
  SDL_GetWindowSize(_window, &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

Vec2 Window::PixelScale() const {
  const Vec2 points = WindowSize();
  if (points.x <= 0.0f || points.y <= 0.0f) return Vec2(1.0f);
  return DrawableSize() / points;
}

void Window::SetFullscreen(bool fullscreen) {
  if (fullscreen == _fullscreen) return;
  if (fullscreen) {
    // A window manager frames its windows and handles the fullscreen request itself. Without one
    // (no frame) the request moves nothing, while SDL takes the window to be display-sized: the
    // window then covers the display by itself first, so what is drawn and what is shown agree.
    int top = 0, left = 0, bottom = 0, right = 0;
    const bool framed = SDL_GetWindowBordersSize(_window, &top, &left, &bottom, &right) == 0 &&
                        (top > 0 || left > 0 || bottom > 0 || right > 0);
    _coveredByHand = false;
    SDL_GetWindowPosition(_window, &_windowed.x, &_windowed.y);
    SDL_GetWindowSize(_window, &_windowed.w, &_windowed.h);
    SDL_Rect bounds;
    if (!framed && SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(_window), 0), &bounds) == 0) {
      SDL_SetWindowPosition(_window, bounds.x, bounds.y);
      SDL_SetWindowSize(_window, bounds.w, bounds.h);
      _coveredByHand = true;
    }
  }
  if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::Warning("render", std::string("Fullscreen could not be switched: ") + SDL_GetError());
  else
    _fullscreen = fullscreen;
  if (!_fullscreen && _coveredByHand) {
    // Back (or still) in a window: the place it had before it covered the display.
    SDL_SetWindowSize(_window, _windowed.w, _windowed.h);
    SDL_SetWindowPosition(_window, _windowed.x, _windowed.y);
    _coveredByHand = false;
  }
}

Vec2 Window::WindowedSize() const {
  if (_fullscreen) return {static_cast<float>(_windowed.w), static_cast<float>(_windowed.h)};
  return WindowSize();
}

void Window::SetWindowedSize(int width, int height) {
  const std::optional<Rect> usable = UsableArea(_window);
  WindowPlacement placement{.x = 0, .y = 0, .width = std::max(width, 1), .height = std::max(height, 1), .reduced = false};
  if (usable) {
    int top = 0, left = 0, bottom = 0, right = 0;
    Vec2 decorations(0.0f);
    if (SDL_GetWindowBordersSize(_window, &top, &left, &bottom, &right) == 0)
      decorations = Vec2(static_cast<float>(left + right), static_cast<float>(top + bottom));
    placement = FitWindow(width, height, *usable, decorations);
  }
  if (_fullscreen) {
    _windowed = {placement.x, placement.y, placement.width, placement.height};
    // Under a window manager SDL only records the size the window comes back to.
    if (!_coveredByHand) SDL_SetWindowSize(_window, placement.width, placement.height);
    return;
  }
  SDL_SetWindowSize(_window, placement.width, placement.height);
  if (usable) SDL_SetWindowPosition(_window, placement.x, placement.y);
}

std::vector<glm::ivec2> Window::DisplayModeSizes() const {
  const int display = std::max(SDL_GetWindowDisplayIndex(_window), 0);
  std::vector<glm::ivec2> sizes;
  const int modes = SDL_GetNumDisplayModes(display);
  for (int i = 0; i < modes; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(display, i, &mode) == 0 && mode.w > 0 && mode.h > 0) sizes.emplace_back(mode.w, mode.h);
  }
  std::sort(sizes.begin(), sizes.end(),
            [](glm::ivec2 a, glm::ivec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
  return sizes;
}

void Window::FitToDisplay(int width, int height) {
  const std::optional<Rect> usable = UsableArea(_window);
  if (!usable) return;
  // The frame the window manager adds (title bar, borders) is known once the window exists.
  int top = 0, left = 0, bottom = 0, right = 0;
  Vec2 decorations(0.0f);
  if (SDL_GetWindowBordersSize(_window, &top, &left, &bottom, &right) == 0)
    decorations = Vec2(static_cast<float>(left + right), static_cast<float>(top + bottom));
  const WindowPlacement placement = FitWindow(width, height, *usable, decorations);
  if (!placement.reduced) return;
  Log::Info("render", "Window " + std::to_string(width) + "x" + std::to_string(height) +
                          " is larger than the display's usable area " + std::to_string(static_cast<int>(usable->width)) +
                          "x" + std::to_string(static_cast<int>(usable->height)) + ": reduced to " +
                          std::to_string(placement.width) + "x" + std::to_string(placement.height));
  SDL_SetWindowSize(_window, placement.width, placement.height);
  SDL_SetWindowPosition(_window, placement.x, placement.y);
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(_window); }

std::uint32_t Window::Id() const { return SDL_GetWindowID(_window); }

std::string Window::VideoDriver() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver ? driver : "";
}

}  // namespace ragduel::engine::render
