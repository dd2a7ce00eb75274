#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/SdlPointerSource.h"

namespace ragduel::engine::platform {
namespace {

SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.which = which;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.which = which;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, float pressure = 1.0f) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = 7;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  event.tfinger.pressure = pressure;
  return event;
}

// A 1000×500-point window drawn at 2000×1000 pixels (high DPI).
class SdlPointerSourceTest : public ::testing::Test {
 protected:
  SdlPointerSourceTest() {
    source.SetSurface({1000, 500}, {2000, 1000});
    source.OnPointerSample.Subscribe([this](const PointerSample& sample) { raised.push_back(sample); });
  }
  // One frame of input: the events, then the frame's samples.
  const std::vector<PointerSample>& Frame(std::initializer_list<SDL_Event> events, double now = 1.0) {
    source.BeginFrame(now);
    for (const SDL_Event& event : events) source.HandleEvent(event);
    source.EndFrame();
    return source.FrameSamples();
  }

  SdlPointerSource source;
  std::vector<PointerSample> raised;
};

TEST_F(SdlPointerSourceTest, MouseIsFingerZeroInDrawablePixels) {
  const auto& samples = Frame({MouseMotion(10, 20), MouseButton(true, 10, 20), MouseMotion(30, 25),
                               MouseButton(false, 30, 25), MouseMotion(40, 25)},
                              2.5);
  struct Expected {
    PointerPhase phase;
    bool contact;
    Vec2 position, delta;
  };
  const Expected expected[] = {
      {PointerPhase::Moved, false, {20, 40}, {0, 0}},  // hovering
      {PointerPhase::Began, true, {20, 40}, {0, 0}},  {PointerPhase::Moved, true, {60, 50}, {40, 10}},
      {PointerPhase::Ended, false, {60, 50}, {0, 0}}, {PointerPhase::Moved, false, {80, 50}, {20, 0}},
  };
  ASSERT_EQ(samples.size(), std::size(expected));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(samples[i].fingerId, 0);
    EXPECT_EQ(samples[i].phase, expected[i].phase);
    EXPECT_EQ(samples[i].contact, expected[i].contact);
    EXPECT_EQ(samples[i].position, expected[i].position);
    EXPECT_EQ(samples[i].delta, expected[i].delta);
    EXPECT_EQ(samples[i].time, 2.5);
  }
  EXPECT_EQ(raised.size(), samples.size());  // the event sees every sample, in the same order
}

TEST_F(SdlPointerSourceTest, ATouchCountsOnceThoughSdlAlsoReportsItAsAMouse) {
  // What SDL delivers for one tap: the finger and a synthetic mouse copy of it.
  const auto& samples = Frame({Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f), MouseButton(true, 500, 250, SDL_TOUCH_MOUSEID),
                               Finger(SDL_FINGERMOTION, 42, 0.6f, 0.5f), MouseMotion(600, 250, SDL_TOUCH_MOUSEID),
                               Finger(SDL_FINGERUP, 42, 0.6f, 0.5f), MouseButton(false, 600, 250, SDL_TOUCH_MOUSEID)});
  ASSERT_EQ(samples.size(), 3u);
  EXPECT_EQ(samples[0].phase, PointerPhase::Began);
  // The other way round: a mouse click SDL also reports as a touch of its mouse "touch device".
  SDL_Event mouseTouch = Finger(SDL_FINGERDOWN, 0, 0.2f, 0.2f);
  mouseTouch.tfinger.touchId = SDL_MOUSE_TOUCHID;
  EXPECT_TRUE(source.HandleEvent(mouseTouch));
  EXPECT_EQ(source.FrameSamples().size(), 3u);
  EXPECT_EQ(samples[0].position, Vec2(1000, 500));  // normalised touch × drawable size
  EXPECT_EQ(samples[1].phase, PointerPhase::Moved);
  EXPECT_EQ(samples[1].delta, Vec2(200, 0));
  EXPECT_EQ(samples[2].phase, PointerPhase::Ended);
  for (const PointerSample& sample : samples) EXPECT_EQ(sample.fingerId, 0);
}

TEST_F(SdlPointerSourceTest, TouchFingersTakeTheLowestFreeIdUpToTen) {
  std::vector<SDL_Event> downs;
  for (int finger = 0; finger < 11; ++finger) downs.push_back(Finger(SDL_FINGERDOWN, 100 + finger, 0.1f, 0.1f));
  source.BeginFrame(0);
  for (const SDL_Event& event : downs) source.HandleEvent(event);
  source.EndFrame();
  ASSERT_EQ(source.FrameSamples().size(), 10u);  // the eleventh finger is ignored
  for (int id = 0; id < 10; ++id) EXPECT_EQ(source.FrameSamples()[static_cast<std::size_t>(id)].fingerId, id);

  // Finger 3 lifts; the next new finger takes id 3; the ignored one never reports.
  const auto& next = Frame({Finger(SDL_FINGERUP, 103, 0.1f, 0.1f), Finger(SDL_FINGERDOWN, 200, 0.2f, 0.2f),
                            Finger(SDL_FINGERMOTION, 110, 0.3f, 0.3f)});
  std::vector<std::pair<int, PointerPhase>> seen;
  for (const PointerSample& sample : next) seen.emplace_back(sample.fingerId, sample.phase);
  std::vector<std::pair<int, PointerPhase>> expected{{3, PointerPhase::Ended}, {3, PointerPhase::Began}};
  // The nine other held fingers did not move: each reports Stationary.
  for (int id : {0, 1, 2, 4, 5, 6, 7, 8, 9}) expected.emplace_back(id, PointerPhase::Stationary);
  EXPECT_EQ(seen, expected);
}

TEST_F(SdlPointerSourceTest, PressureIsReportedOnlyAboveZero) {
  const auto& samples =
      Frame({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, 0.0f), Finger(SDL_FINGERMOTION, 1, 0.5f, 0.6f, 0.4f)});
  ASSERT_EQ(samples.size(), 2u);
  EXPECT_FALSE(samples[0].pressure.has_value());
  ASSERT_TRUE(samples[1].pressure.has_value());
  EXPECT_FLOAT_EQ(*samples[1].pressure, 0.4f);
}

TEST_F(SdlPointerSourceTest, OtherButtonsAndRepeatsAreNoContactAndCancelLiftsHeldFingers) {
  const auto& first = Frame({MouseButton(true, 5, 5, 0, SDL_BUTTON_RIGHT), MouseButton(true, 5, 5),
                             MouseButton(true, 5, 5), Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f)});
  ASSERT_EQ(first.size(), 2u);  // the right button and the repeated press add nothing
  EXPECT_EQ(first[0].fingerId, 0);
  EXPECT_EQ(first[1].fingerId, 1);  // id 0 is the held mouse

  // Focus lost while both are down: their button-up and finger-up may never come.
  source.BeginFrame(2.0);
  source.CancelAll();
  source.EndFrame();
  ASSERT_EQ(source.FrameSamples().size(), 2u);
  for (const PointerSample& sample : source.FrameSamples()) {
    EXPECT_EQ(sample.phase, PointerPhase::Ended);
    EXPECT_FALSE(sample.contact);
  }
  // After the cancel the mouse presses again normally.
  const auto& again = Frame({MouseButton(true, 5, 5)});
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].phase, PointerPhase::Began);
}

}  // namespace
}  // namespace ragduel::engine::platform
