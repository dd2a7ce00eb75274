// The desktop host's keys and focus as a game meets them: Escape and the gamepad's Start go "back"
// and focus loss goes to the game when it handles them (never a quit, never the host's own pause);
// without handlers Escape ends the run and focus loss stops game time. Hidden window on SDL's
// offscreen driver.
#include <gtest/gtest.h>

#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/core/Time.h"
#include "engine/platform/DesktopHost.h"
#include "support/Fixtures.h"

namespace ragduel::engine::platform {
namespace {

// Mesa's EGL driver leaks a few bytes at window teardown from code it has unloaded by then, which
// leak checking can neither attribute nor suppress: what the driver allocates while the host is
// made and destroyed is left out of it (the host's own code stays checked in between).
struct DriverAllocations {
#if defined(__SANITIZE_ADDRESS__)
  __lsan::ScopedDisabler disabler;
#endif
};

class DesktopHostTest : public testing::AppFixture {
 protected:
  void SetUp() override {
    const DriverAllocations driver;
    auto created = DesktopHost::Create(
        *app, DesktopSettings{.window = {.hidden = true, .vsync = false}, .renderer = {}, .fixedSize = std::nullopt});
    ASSERT_TRUE(created.Ok()) << created.ErrorMessage();
    host = std::move(created).Value();
  }
  void TearDown() override {
    const DriverAllocations driver;
    host.reset();
    AppFixture::TearDown();
  }
  void Push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    host->PreFrame();
  }
  static SDL_Event Key(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    return event;
  }
  static SDL_Event Start() {
    SDL_Event event{};
    event.type = SDL_CONTROLLERBUTTONDOWN;
    event.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    return event;
  }
  SDL_Event FocusLost() const {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = host->GetWindow().Id();
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return event;
  }

  std::unique_ptr<DesktopHost> host;
};

TEST_F(DesktopHostTest, EscapeStartAndFocusLossGoToTheGame) {
  int backs = 0, focusLosses = 0;
  host->SetBackHandler([&] { ++backs; });
  host->SetFocusLostHandler([&] { ++focusLosses; });
  Push(Key(SDLK_ESCAPE));
  Push(Start());
  Push(FocusLost());
  EXPECT_EQ(backs, 2);
  EXPECT_EQ(focusLosses, 1);
  EXPECT_FALSE(app->QuitRequested());
  EXPECT_EQ(Time::TimeScale(), 1.0f) << "the game pauses itself";
}

TEST_F(DesktopHostTest, WithoutHandlersFocusLossStopsTimeAndEscapeEndsTheRun) {
  Push(FocusLost());
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  EXPECT_FALSE(app->QuitRequested());
  Push(Key(SDLK_ESCAPE));
  EXPECT_TRUE(app->QuitRequested());
}

}  // namespace
}  // namespace ragduel::engine::platform
