// The duel played from a desktop: a game controller's stick clicks step the player's fighter (the
// left one back, the right one in), through the HUD's sticks as their double taps would.
#include "ScenesFixture.h"
#include "scenes/Duel.h"
#include "support/VirtualGamepad.h"

namespace ragduel::testing {
namespace {

using namespace engine;

class DuelDevicesTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    if (!pad.Started()) GTEST_SKIP() << "SDL's game controller subsystem is not available";
    pad.Plug();
  }
  // Frames of 0.02 s, each with the devices' input step first, as in a window.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      VirtualGamepad::Frame(*sticks, 0.02f);
      Step();
    }
  }
  float PlayerX(const scenes::Duel& duel) const { return duel.Player()->GetGameObject().GetTransform().Position().x; }

  VirtualGamepad pad;  // outlives the sticks
  std::shared_ptr<platform::DesktopSticks> sticks = std::make_shared<platform::DesktopSticks>();
};

TEST_F(DuelDevicesTest, StickClicksStepThePlayerBackAndIn) {
  auto built = scenes::BuildDuel(*scene, *fighterTemplate,
                                 {.contentRoot = ContentRoot, .timeLimitSeconds = 60.0f, .pointerSource = nullptr,
                                  .stickSource = sticks, .inject = {}, .level = nullptr});
  ASSERT_TRUE(built.Ok()) << built.ErrorMessage();
  scenes::Duel& duel = *built.Value();
  Frames(25);
  const float stepSize = fighterTemplate->config.combat.locomotion.stepSize;
  // The player stands at -x facing +x: back is -x.
  const float start = PlayerX(duel);
  pad.Click(SDL_CONTROLLER_BUTTON_LEFTSTICK);
  Frames(30);
  const float afterBack = PlayerX(duel);
  EXPECT_NEAR(afterBack - start, -stepSize, 0.05f);
  pad.Click(SDL_CONTROLLER_BUTTON_RIGHTSTICK);
  Frames(30);
  EXPECT_NEAR(PlayerX(duel) - afterBack, stepSize, 0.05f);
}

}  // namespace
}  // namespace ragduel::testing
