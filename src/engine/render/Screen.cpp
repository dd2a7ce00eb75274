/*
 * Keeps a per-thread chain of screens: the constructor makes the new one current and remembers its
 * predecessor, the destructor restores that one, and the static readers use whichever is current.
 */
#include "engine/render/Screen.h"

#include "engine/core/Assert.h"

namespace ragduel::engine::render {

namespace {
thread_local Screen* currentScreen = nullptr;

Vec2 Sane(Vec2 size) { return glm::max(size, Vec2(1.0f)); }
}  // namespace

Screen::Screen(Vec2 size) : _size(Sane(size)), _previous(currentScreen) { currentScreen = this; }

Screen::~Screen() {
  RAGDUEL_ASSERT(currentScreen == this, "screens must go in reverse order of creation");
  currentScreen = _previous;
}

Screen* Screen::TryCurrent() { return currentScreen; }

Vec2 Screen::Size() { return currentScreen ? currentScreen->_size : DefaultSize; }

void Screen::Resize(Vec2 size) {
  const Vec2 sane = Sane(size);
  // Compared after clamping, so asking a 1×1 screen for 0×0 invokes nothing.
  if (sane == _size) return;
  _size = sane;
  OnResized.Invoke(_size);
}

}  // namespace ragduel::engine::render
