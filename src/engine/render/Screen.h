#pragma once
// Screen: the size of the drawable area in pixels. One per thread, like Application: the window
// (or a headless test) creates it and it becomes the thread's current screen until it goes;
// cameras and canvases read Screen::Size(), which is 1920×1080 while no screen exists.
// Screen coordinates: pixels, origin at the top-left corner, x to the right, y downwards (the
// convention of window and touch events), so a pointer position needs no conversion.
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace ragduel::engine::render {

class Screen {
 public:
  static constexpr Vec2 DefaultSize{1920.0f, 1080.0f};

  explicit Screen(Vec2 size = DefaultSize);
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  static Screen* TryCurrent();
  // The current screen's size, or DefaultSize.
  static Vec2 Size();

  Vec2 GetSize() const { return _size; }
  // Sizes below one pixel are raised to one: nothing downstream has to divide by zero.
  void Resize(Vec2 size);

  Event<Vec2> OnResized;

 private:
  Vec2 _size;
  Screen* _previous;  // restored as current when this one goes
};

}  // namespace ragduel::engine::render
