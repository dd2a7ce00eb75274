#pragma once
// Window: the desktop window with an OpenGL 3.3 core context (SDL2; GL entry points through
// libepoxy). Only the desktop run creates one: headless runs never touch SDL video or GL.
//
// Sizes. The window size is in screen points (what the desktop calls the window's size); the
// drawable size is in pixels and larger on high-DPI displays. Everything the game lays out uses
// the drawable size (render::Screen), and pointer positions are converted to it.
// Fullscreen is borderless (the desktop's resolution, no mode switch).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Result.h"

struct SDL_Window;

namespace ragduel::engine::render {

struct WindowSettings {
  std::string title = "Ragduel";
  int width = 1280;  // screen points
  int height = 720;  // screen points
  bool fullscreen = false;
  bool hidden = false;  // never shown (screenshots)
  bool vsync = true;
};

class Window {
 public:
  // Starts SDL video and creates the window and its context, made current on this thread. When no
  // display can be reached and `allowOffscreen` is set, retries with SDL's "offscreen" driver.
  static Result<std::unique_ptr<Window>> Create(const WindowSettings& settings, bool allowOffscreen = false);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  Vec2 DrawableSize() const;  // pixels
  Vec2 WindowSize() const;    // screen points
  // Pixels per screen point along x and y (1 without high DPI).
  Vec2 PixelScale() const;

  bool IsFullscreen() const { return _fullscreen; }
  void SetFullscreen(bool fullscreen);
  void ToggleFullscreen() { SetFullscreen(!_fullscreen); }

  void SwapBuffers();
  std::uint32_t Id() const;
  SDL_Window* Handle() const { return _window; }
  void* GlContext() const { return _context; }
  std::string VideoDriver() const;

 private:
  Window() = default;

  SDL_Window* _window = nullptr;  // owned
  void* _context = nullptr;       // SDL_GLContext, owned
  bool _fullscreen = false;
};

}  // namespace ragduel::engine::render
