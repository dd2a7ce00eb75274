#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"

namespace ragduel::engine::render {

namespace {

Result<std::unique_ptr<Window>> Fail(const std::string& what) {
  return Error{"window: " + what + ": " + SDL_GetError()};
}

}  // namespace

Result<std::unique_ptr<Window>> Window::Create(const WindowSettings& settings, bool allowOffscreen) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (!allowOffscreen) return Fail("could not start SDL video");
    Log::Info("render", std::string("No display (") + SDL_GetError() + "): using the offscreen video driver");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail("could not start SDL video (offscreen)");
  }
  std::unique_ptr<Window> window(new Window());
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window->_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     settings.width, settings.height, flags);
  if (!window->_window) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return Fail("could not create the window");
  }
  window->_fullscreen = settings.fullscreen;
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
  if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning("render", std::string("Fullscreen could not be switched: ") + SDL_GetError());
    return;
  }
  _fullscreen = fullscreen;
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(_window); }

std::uint32_t Window::Id() const { return SDL_GetWindowID(_window); }

std::string Window::VideoDriver() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver ? driver : "";
}

}  // namespace ragduel::engine::render
