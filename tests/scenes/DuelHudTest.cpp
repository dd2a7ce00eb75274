// The duel's HUD, headless on a 1280×720 screen (canvas scale 2/3): the sticks sit where the HUD
// says and take fingers routed by the InputManager; the bars follow the fighters' Bodies.
#include <gtest/gtest.h>

#include "attributes/CustomizationAttributes.h"
#include "combat/CombatFixture.h"
#include "diagnostics/OverlayPlacement.h"
#include "engine/platform/ScriptedPointerSource.h"
#include "engine/render/Screen.h"
#include "engine/uikit/UiKit.h"
#include "input/ChangeLog.h"
#include "input/InputManager.h"
#include "input/Interactable.h"
#include "scenes/DuelHud.h"
#include "support/Fixtures.h"
#include "support/VirtualGamepad.h"

namespace ragduel::scenes {
namespace {

using namespace attributes;
using engine::Vec2;
using testing::Authored;

struct Vitals {
  Body* body = nullptr;
  std::shared_ptr<HealthAttribute> health;
  std::shared_ptr<StaminaAttribute> stamina;
};

// The Interactable the InputManager routes a finger on `object` to: the nearest one above it.
input::Interactable* NearestInteractable(const engine::GameObject& object) {
  for (const engine::Transform* at = &object.GetTransform(); at; at = at->Parent())
    if (auto* found = at->GetGameObject().GetComponent<input::Interactable>()) return found;
  return nullptr;
}

class DuelHudTest : public testing::AppFixture {
 protected:
  Vitals MakeFighter(const char* name, float health) {
    Vitals vitals;
    vitals.body = &Create(name).AddComponent<Body>(std::make_unique<Brain>());
    vitals.health = std::make_shared<Authored<HealthAttribute>>(0.0f, 100.0f, health);
    auto stamina = std::make_shared<Authored<StaminaAttribute>>(0.0f, 100.0f, 0.0f);
    stamina->SetActualValue(100.0f);
    vitals.stamina = stamina;
    vitals.body->AddAttribute<CharacteristicsTag, HealthAttribute>(nullptr, vitals.health);
    vitals.body->AddAttribute<CharacteristicsTag, StaminaAttribute>(nullptr, vitals.stamina);
    return vitals;
  }

  engine::render::Screen screen{{1280.0f, 720.0f}};
  Vitals player = MakeFighter("Player", 70.0f);
  Vitals opponent = MakeFighter("Opponent", 100.0f);
  DuelHud hud = BuildDuelHud(*scene, *player.body, *opponent.body);
};

TEST_F(DuelHudTest, EachStickSitsInItsLowerCornerWhereTheHitTestFindsIt) {
  Tick();
  for (bool front : {false, true}) {
    SCOPED_TRACE(front ? "front" : "back");
    const input::CustomJoystick* stick = (front ? hud.frontStick : hud.backStick).Get();
    ASSERT_NE(stick, nullptr);
    const Vec2 centre = hud.StickCentre(front);
    EXPECT_EQ(centre.x > 640.0f, front);
    EXPECT_GT(centre.y, 360.0f);
    EXPECT_FLOAT_EQ(hud.StickRadius(), 100.0f);  // 300 units across at 2/3 px per unit
    // The rim too is the stick's: a finger on the edge of the disc still drives it.
    for (Vec2 point : {centre, centre + Vec2(-0.95f, 0.95f) * hud.StickRadius()}) {
      const auto graphics = engine::uikit::UiHitTest(point);
      ASSERT_FALSE(graphics.empty());
      ASSERT_NE(stick->GetInteractable(), nullptr);
      EXPECT_EQ(NearestInteractable(graphics.front()->GetGameObject()), stick->GetInteractable());
    }
  }
}

TEST_F(DuelHudTest, AFingerDraggedRightOnTheBackStickPushesItRight) {
  engine::platform::ScriptedPointerSource pointers;
  app->AddSystem(pointers);
  input::InputManager input;
  input.Connect(pointers);
  input::CustomJoystick& back = *hud.backStick.Get();
  const engine::GameObject& rest = back.GetGameObject().GetTransform().Find("Rest")->GetGameObject();
  Tick();
  const Vec2 centre = hud.StickCentre(false);

  pointers.Down(0, centre);
  Tick();
  EXPECT_FALSE(rest.ActiveSelf()) << "the kit's base replaces the resting disc under the finger";
  pointers.Move(0, centre + Vec2(0.5f * hud.StickRadius(), 0.0f));
  Tick();
  EXPECT_NEAR(back.Horizontal(), 0.5f, 1e-3f);
  EXPECT_NEAR(back.Vertical(), 0.0f, 1e-3f);
  EXPECT_EQ(hud.frontStick->Horizontal(), 0.0f);

  pointers.Up(0, centre);
  Tick();
  EXPECT_EQ(back.Horizontal(), 0.0f);
  EXPECT_TRUE(rest.ActiveSelf());
  input.Disconnect();
}

// A game controller (SDL's virtual one: no device) moves both sticks as two thumbs would: the
// same values and change events as two fingers dragged to the same points, the knobs where its
// sticks are; a stick click or a shoulder button is its stick's double tap.
TEST_F(DuelHudTest, AGameControllerMovesBothSticksLikeTwoFingers) {
  testing::VirtualGamepad pad;
  if (!pad.Started()) GTEST_SKIP() << "SDL's game controller subsystem is not available";
  auto sticks = std::make_shared<engine::platform::DesktopSticks>();
  engine::platform::ScriptedPointerSource pointers;
  app->AddSystem(pointers);
  input::InputManager input;
  input.Connect(pointers);
  input::CustomJoystick& back = *hud.backStick.Get();
  input::CustomJoystick& front = *hud.frontStick.Get();
  input::ChangeLog backChanges(back), frontChanges(front);
  Tick();
  const float r = hud.StickRadius();
  const Vec2 backCentre = hud.StickCentre(false), frontCentre = hud.StickCentre(true);
  // Screen offsets, y down: the back stick half right and a quarter up, the front one left and up.
  const Vec2 backOffset{0.5f * r, -0.25f * r}, frontOffset{-0.3f * r, -0.6f * r};

  pointers.Down(0, backCentre);
  pointers.Down(1, frontCentre);
  Tick();
  pointers.Move(0, backCentre + backOffset);
  pointers.Move(1, frontCentre + frontOffset);
  Tick(3);
  const std::string byFingers = backChanges.text + "| " + frontChanges.text;
  ASSERT_EQ(byFingers, "H0.50 D(0.50,0.25) V0.25 D(0.50,0.25) | H-0.30 D(-0.30,0.60) V0.60 D(-0.30,0.60) ");
  const Vec2 fingerKnobs[] = {back.Handle()->AnchoredPosition(), front.Handle()->AnchoredPosition()};
  pointers.Up(0, backCentre);
  pointers.Up(1, frontCentre);
  Tick(3);
  input.Disconnect();
  backChanges.text.clear();
  frontChanges.text.clear();

  hud.ConnectDevices(sticks);
  pad.Plug();
  auto frame = [&](int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      testing::VirtualGamepad::Frame(*sticks);
      Tick();
    }
  };
  frame();
  std::string steps;
  back.OnDoubleTap().Subscribe([&] { steps += "back "; });
  front.OnDoubleTap().Subscribe([&] { steps += "front "; });
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 16384);
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -8192);
  pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, -9830);
  pad.Axis(SDL_CONTROLLER_AXIS_RIGHTY, -19661);
  frame(3);
  EXPECT_EQ(backChanges.text + "| " + frontChanges.text, byFingers);
  EXPECT_LT(glm::length(back.Handle()->AnchoredPosition() - fingerKnobs[0]), 0.05f);
  EXPECT_LT(glm::length(front.Handle()->AnchoredPosition() - fingerKnobs[1]), 0.05f);
  EXPECT_TRUE(sticks->AnyHeld()) << "the smoothing sees a thumb on a stick";
  EXPECT_EQ(steps, "") << "moving the sticks is no tap";

  pad.Click(SDL_CONTROLLER_BUTTON_LEFTSTICK);
  frame();
  pad.Click(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  frame();
  EXPECT_EQ(steps, "back front ");
  // Back at rest, the sticks lift as fingers would.
  for (auto axis : {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, SDL_CONTROLLER_AXIS_RIGHTX,
                    SDL_CONTROLLER_AXIS_RIGHTY})
    pad.Axis(axis, 0);
  frame(2);
  EXPECT_EQ(back.Direction(), Vec2(0, 0));
  EXPECT_EQ(front.Direction(), Vec2(0, 0));
  EXPECT_FALSE(back.IsDrivenByDevice());
  sticks.reset();  // the host goes first: the HUD's driver lets go of it quietly
  Tick();
}

// The developer overlay's panel (about 260 × 220 pixels of short lines) finds a place where it
// hides nothing of the HUD on the usual window sizes: with the end-of-fight banner on wide
// screens; on a 4:3 screen during the fight (there the banner leaves no room; the panel then
// covers as little as it can).
TEST_F(DuelHudTest, TheDeveloperPanelHidesNothingOfTheHud) {
  const Vec2 panel{300.0f, 240.0f};
  for (Vec2 size : {Vec2(1280, 720), Vec2(1920, 1080), Vec2(1366, 768), Vec2(1280, 800), Vec2(2560, 1080),
                    Vec2(1024, 768)}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    if (size.x / size.y > 1.5f)
      hud.ShowBanner("Victory");
    else
      hud.HideBanner();
    screen.Resize(size);
    Tick();
    const auto rects = diagnostics::DrawnUiRects(app->Scenes());
    ASSERT_GT(rects.size(), 10u);
    const Vec2 at = diagnostics::PlaceClear(size, panel, rects);
    const engine::render::Rect placed{at.x, at.y, panel.x, panel.y};
    EXPECT_GE(at.x, 0.0f);
    EXPECT_GE(at.y, 0.0f);
    EXPECT_LE(placed.Max().x, size.x);
    EXPECT_LE(placed.Max().y, size.y);
    for (const engine::render::Rect& rect : rects)
      EXPECT_FALSE(placed.Min().x < rect.Max().x && rect.Min().x < placed.Max().x && placed.Min().y < rect.Max().y &&
                   rect.Min().y < placed.Max().y)
          << "covers the UI rect at " << rect.x << ", " << rect.y << " (" << rect.width << " x " << rect.height << ")";
  }
}

// Where every spot is taken, the panel goes where it covers the least.
TEST(OverlayPlacementTest, FallsBackToTheLeastCoveredSpot) {
  const Vec2 screen{1000, 600};
  const Vec2 panel{200, 100};
  // Everything covered once, the left 700 pixels twice: the first spot on the right side wins.
  const std::vector<engine::render::Rect> occupied{{0, 0, 1000, 600}, {0, 0, 700, 600}};
  const Vec2 at = diagnostics::PlaceClear(screen, panel, occupied);
  EXPECT_EQ(at, Vec2(1000 - 200 - diagnostics::OverlayMargin, 250));
  EXPECT_EQ(diagnostics::PlaceClear(screen, panel, {}), Vec2(400, 600 - 100 - diagnostics::OverlayMargin))
      << "free screen: bottom centre";
}

TEST_F(DuelHudTest, BarsFollowTheirOwnFightersVitals) {
  const workshop::HealthBar& playerHealth = *hud.healthBars[0].Get();
  const workshop::HealthBar& opponentHealth = *hud.healthBars[1].Get();
  const workshop::StaminaBar& playerStamina = *hud.staminaBars[0].Get();
  EXPECT_FLOAT_EQ(playerHealth.ForegroundImage()->FillAmount(), 0.7f) << "shown from the start";

  player.health->SetValue(40.0f);
  player.stamina->SetActualValue(60.0f);
  player.stamina->DecreaseValue(20.0f);
  EXPECT_FLOAT_EQ(playerHealth.ForegroundImage()->FillAmount(), 0.4f);
  EXPECT_FLOAT_EQ(opponentHealth.ForegroundImage()->FillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(playerStamina.ForegroundImage()->FillAmount(), 0.4f);
  EXPECT_FLOAT_EQ(playerStamina.ExtraForegroundImage()->FillAmount(), 0.4f);
  EXPECT_GT(playerStamina.ThresholdTransform()->AnchoredPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(hud.staminaBars[1]->ForegroundImage()->FillAmount(), 1.0f);
}

TEST_F(DuelHudTest, BannerAndHintAreHiddenUntilShown) {
  EXPECT_FALSE(hud.banner->GetGameObject().ActiveInHierarchy());
  EXPECT_FALSE(hud.hint->GetGameObject().ActiveInHierarchy());
  hud.ShowBanner("Victory");
  EXPECT_EQ(hud.banner->GetText(), "Victory");
  EXPECT_TRUE(hud.banner->GetGameObject().ActiveInHierarchy());
  EXPECT_TRUE(hud.hint->GetGameObject().ActiveInHierarchy());
  hud.HideBanner();
  EXPECT_FALSE(hud.hint->GetGameObject().ActiveInHierarchy());
}

// Over each bar the fighter's name as its Body holds it: the template's at first, then the
// player's saved name (the customization sets it) and the level's name for the opponent; a
// fighter without one keeps the side's word. The level shows once the duel knows it.
TEST_F(DuelHudTest, NamesFollowEachFightersBodyAndTheLevelShowsOnceTold) {
  auto named = [this](const char* object, const char* value) {
    Vitals vitals = MakeFighter(object, 100.0f);
    auto name = std::make_shared<NameAttribute>();
    name->SetValue(value);
    vitals.body->AddAttribute<CustomizationTag, NameAttribute>(nullptr, name);
    return std::pair{vitals, name};
  };
  auto [mine, myName] = named("Named Player", "Fighter");
  auto [theirs, theirName] = named("Named Opponent", "Fighter");
  Vitals nameless = MakeFighter("Nameless", 100.0f);
  DuelHud both = BuildDuelHud(*scene, *mine.body, *theirs.body);
  DuelHud plain = BuildDuelHud(*scene, *mine.body, *nameless.body);
  EXPECT_EQ(both.names[0]->GetText(), "Fighter");
  EXPECT_EQ(both.names[1]->GetText(), "Fighter");
  EXPECT_EQ(plain.names[1]->GetText(), "OPPONENT");

  myName->SetValue("Ayla");
  auto levelName = std::make_shared<NameAttribute>();
  levelName->SetValue("Shepherd Bram");
  theirName->SetInstance(levelName.get());
  EXPECT_EQ(both.names[0]->GetText(), "Ayla");
  EXPECT_EQ(plain.names[0]->GetText(), "Ayla");
  EXPECT_EQ(both.names[1]->GetText(), "Shepherd Bram");

  EXPECT_FALSE(both.levelNumber->GetGameObject().ActiveInHierarchy());
  EXPECT_FALSE(both.levelName->GetGameObject().ActiveInHierarchy());
  both.ShowLevel(17, "Ashen Monastery");
  EXPECT_EQ(both.levelNumber->GetText(), "LEVEL 17");
  EXPECT_EQ(both.levelName->GetText(), "Ashen Monastery");
  EXPECT_TRUE(both.levelName->GetGameObject().ActiveInHierarchy());
}

}  // namespace
}  // namespace ragduel::scenes
