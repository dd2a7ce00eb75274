#pragma once
// Window: the desktop window with an OpenGL 3.3 core context (SDL2; GL entry points through
// libepoxy). Only the desktop run creates one: headless runs never touch SDL video or GL.
//
// Sizes. The window size is in screen points (what the desktop calls the window's size); the
// drawable size is in pixels and larger on high-DPI displays. Everything the game lays out uses
// the drawable size (render::Screen), and pointer positions are converted to it.
// Fullscreen is borderless (the desktop's resolution, no mode switch), also without a window
// manager. A shown window never
// starts larger than the display's usable area: it is reduced to fit (an info line says so).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/render/Rect.h"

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

// Where a window of `width`×`height` screen points goes inside `usable`, the display's usable
// area (without task bars and docks; `decorations` is what the window's frame adds, points per
// axis): as asked when it fits; otherwise scaled down, keeping its shape, to the largest size that
// fits. Centred in the area either way.
struct WindowPlacement {
  int x = 0, y = 0;              // top-left corner of the window's inside, screen points
  int width = 0, height = 0;     // screen points
  bool reduced = false;
};
WindowPlacement FitWindow(int width, int height, const Rect& usable, Vec2 decorations = Vec2(0.0f));

class Window {
 public:
  // Starts SDL video and creates the window and its context, made current on this thread. When no
  // display can be reached and `allowOffscreen` is set, retries with SDL's "offscreen" driver;
  // without it, a driver that shows nothing (offscreen, dummy) fails unless SDL_VIDEODRIVER asks for it.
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
  // The size the window has, or comes back to when fullscreen, in screen points.
  Vec2 WindowedSize() const;
  // Reduced to fit the display's usable area like a new window, and centred; while fullscreen it
  // becomes the size the window comes back to.
  void SetWindowedSize(int width, int height);
  // The distinct sizes of the modes of the window's display (pixels), smallest first; empty when
  // SDL cannot tell.
  std::vector<glm::ivec2> DisplayModeSizes() const;

  void SwapBuffers();
  std::uint32_t Id() const;
  SDL_Window* Handle() const { return _window; }
  void* GlContext() const { return _context; }
  std::string VideoDriver() const;

 private:
  Window() = default;
  // Reduces the window (asked `width`×`height` points) to the display's usable area, frame
  // included, logging the reduction; nothing when it fits or SDL cannot tell the area.
  void FitToDisplay(int width, int height);

  SDL_Window* _window = nullptr;  // owned
  void* _context = nullptr;       // SDL_GLContext, owned
  bool _fullscreen = false;
  struct {
    int x = 0, y = 0, w = 0, h = 0;
  } _windowed;                 // the window's place before it went fullscreen, screen points
  bool _coveredByHand = false;  // fullscreen without a window manager: the window covers the display itself
};

}  // namespace ragduel::engine::render
