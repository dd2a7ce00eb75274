// The desktop's device sticks: the keyboard's directions and slide, and a game controller plugged
// in and out through SDL's virtual joystick API (no device needed).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/DesktopSticks.h"
#include "engine/platform/KeyboardSticks.h"
#include "support/VirtualGamepad.h"

namespace ragduel::engine::platform {
namespace {

constexpr float Diagonal = 0.70710677f;

struct KeysCase {
  const char* keys;  // W A S D and + for Shift
  Vec2 expected;
};
void PrintTo(const KeysCase& c, std::ostream* os) { *os << c.keys; }

class KeyDirectionTest : public ::testing::TestWithParam<KeysCase> {};

TEST_P(KeyDirectionTest, EightDirectionsAtFullLengthAndHalfWithShift) {
  const std::string keys = GetParam().keys;
  auto has = [&](char key) { return keys.find(key) != std::string::npos; };
  const Vec2 direction = KeyDirection(has('W'), has('A'), has('S'), has('D'), has('+'));
  EXPECT_NEAR(direction.x, GetParam().expected.x, 1e-6f);
  EXPECT_NEAR(direction.y, GetParam().expected.y, 1e-6f);
  EXPECT_LE(glm::length(direction), 1.0f) << "never past the rim";
}

// Names: the keys held, "Shift" for +.
std::string CaseName(const ::testing::TestParamInfo<KeysCase>& info) {
  std::string name;
  for (char c : std::string(info.param.keys)) name += c == '+' ? std::string("Shift") : std::string(1, c);
  return name.empty() ? "None" : name;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDirectionTest,
    ::testing::Values(KeysCase{"", {0, 0}}, KeysCase{"W", {0, 1}}, KeysCase{"A", {-1, 0}}, KeysCase{"S", {0, -1}},
                      KeysCase{"D", {1, 0}}, KeysCase{"WD", {Diagonal, Diagonal}}, KeysCase{"WA", {-Diagonal, Diagonal}},
                      KeysCase{"SA", {-Diagonal, -Diagonal}}, KeysCase{"SD", {Diagonal, -Diagonal}},
                      KeysCase{"WS", {0, 0}}, KeysCase{"AD", {0, 0}}, KeysCase{"WAD", {0, 1}}, KeysCase{"WASD", {0, 0}},
                      KeysCase{"+", {0, 0}}, KeysCase{"W+", {0, 0.5f}},
                      KeysCase{"SD+", {0.5f * Diagonal, -0.5f * Diagonal}}),
    CaseName);

SDL_Event Key(bool down, SDL_Scancode scancode, bool repeat = false) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.scancode = scancode;
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

class KeyboardSticksTest : public ::testing::Test {
 protected:
  const DeviceStick& Frame(std::initializer_list<SDL_Event> events, float seconds = 1.0f / 60.0f) {
    keys.BeginFrame();
    for (const SDL_Event& event : events) keys.HandleEvent(event);
    keys.EndFrame(seconds);
    return keys.Stick(0);
  }
  KeyboardSticks keys;
};

TEST_F(KeyboardSticksTest, APressSlidesOutALiftLetsGoAndQAndEStep) {
  // W: the stick slides up at 8 lengths per second, not a jump to the rim.
  EXPECT_NEAR(Frame({Key(true, SDL_SCANCODE_W)}).deflection.y, 8.0f / 60.0f, 1e-5f);
  EXPECT_EQ(Frame({}, 0.2f).deflection, Vec2(0, 1));
  // Adding D turns it toward the diagonal, again by sliding.
  const Vec2 turning = Frame({Key(true, SDL_SCANCODE_D)}, 0.05f).deflection;
  EXPECT_GT(turning.x, 0.0f);
  EXPECT_LT(turning.x, Diagonal);
  EXPECT_NEAR(glm::length(Frame({}, 0.1f).deflection - Vec2(Diagonal, Diagonal)), 0.0f, 1e-6f);
  // Shift halves it; releasing every direction key lets go at once.
  EXPECT_NEAR(glm::length(Frame({Key(true, SDL_SCANCODE_LSHIFT)}, 0.1f).deflection), 0.5f, 1e-6f);
  EXPECT_FALSE(Frame({Key(false, SDL_SCANCODE_W), Key(false, SDL_SCANCODE_D)}).Held());
  // Q steps back, E steps in; a held key's repeats do not step again.
  Frame({Key(true, SDL_SCANCODE_Q), Key(true, SDL_SCANCODE_Q, true), Key(true, SDL_SCANCODE_E)});
  EXPECT_EQ(keys.Stick(0).steps, 1);
  EXPECT_EQ(keys.Stick(1).steps, 1);
  Frame({});
  EXPECT_EQ(keys.Stick(0).steps, 0);
  // A lost focus forgets held keys, whose releases never come.
  Frame({Key(true, SDL_SCANCODE_A)}, 1.0f);
  keys.ReleaseAll();
  EXPECT_FALSE(Frame({}).Held());
  EXPECT_FALSE(keys.Stick(1).Held()) << "the keys play the left stick only";
}

class GamepadSticksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!pad.Started()) GTEST_SKIP() << "SDL's game controller subsystem is not available: " << SDL_GetError();
  }
  testing::VirtualGamepad pad;  // declared first: it outlives the sticks that use it
  DesktopSticks sticks;
};

TEST_F(GamepadSticksTest, APluggedControllersSticksAndButtonsUntilItIsUnplugged) {
  int raised = 0;
  sticks.OnSticks.Subscribe([&] { ++raised; });
  testing::VirtualGamepad::Frame(sticks);
  EXPECT_FALSE(sticks.Gamepad().Connected());

  pad.Plug();
  testing::VirtualGamepad::Frame(sticks);
  ASSERT_TRUE(sticks.Gamepad().Connected());
  // Half right on the left stick, full up on the right one (SDL's y is down).
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 16384);
  pad.Axis(SDL_CONTROLLER_AXIS_RIGHTY, -32768);
  testing::VirtualGamepad::Frame(sticks);
  EXPECT_NEAR(sticks.Stick(0).deflection.x, 0.5f, 1e-4f);
  EXPECT_EQ(sticks.Stick(0).deflection.y, 0.0f);
  EXPECT_EQ(sticks.Stick(1).deflection, Vec2(0, 1));
  // A corner is limited to the rim; a stick barely off centre is at rest.
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
  pad.Axis(SDL_CONTROLLER_AXIS_RIGHTY, 2000);
  testing::VirtualGamepad::Frame(sticks);
  EXPECT_NEAR(sticks.Stick(0).deflection.x, Diagonal, 1e-5f);
  EXPECT_NEAR(sticks.Stick(0).deflection.y, -Diagonal, 1e-5f);
  EXPECT_FALSE(sticks.Stick(1).Held());

  // Stick clicks and shoulder buttons step: left side back, right side in.
  pad.Click(SDL_CONTROLLER_BUTTON_LEFTSTICK);
  pad.Click(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  pad.Click(SDL_CONTROLLER_BUTTON_A);
  testing::VirtualGamepad::Frame(sticks);
  EXPECT_EQ(sticks.Stick(0).steps, 1);
  EXPECT_EQ(sticks.Stick(1).steps, 1);

  // Unplugged while pushed: both sticks are at rest at once.
  pad.Unplug();
  testing::VirtualGamepad::Frame(sticks);
  EXPECT_FALSE(sticks.Gamepad().Connected());
  EXPECT_FALSE(sticks.AnyHeld());
  EXPECT_EQ(raised, 6) << "once per frame";
}

}  // namespace
}  // namespace ragduel::engine::platform
