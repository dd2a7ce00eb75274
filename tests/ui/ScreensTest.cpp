// The screens as the game builds them: every control of every screen tapped by a finger through
// the input manager, a reused victory screen starting with its stars off, the levels page's
// background, the house ad's countdown and close control.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "attributes/ItemAttributes.h"
#include "attributes/ReferenceAttributes.h"
#include "attributes/StatusAttributes.h"
#include "attributes/Tags.h"
#include "customization/CustomizationDatas.h"
#include "economy/InventoryConfig.h"
#include "economy/InventoryManager.h"
#include "economy/ItemPrice.h"
#include "economy/ItemsConfig.h"
#include "economy/ItemsManager.h"
#include "economy/PriceAttribute.h"
#include "economy/PurchaseData.h"
#include "engine/json/ContentLoader.h"
#include "engine/platform/ScriptedPointerSource.h"
#include "engine/render/Screen.h"
#include "engine/uikit/UiKit.h"
#include "equipment/EquipmentsDatas.h"
#include "equipment/EquipmentsManagerInstaller.h"
#include "input/InputManager.h"
#include "input/InputManagerInstaller.h"
#include "levels/LevelsManagerInstaller.h"
#include "levels/Locations.h"
#include "levels/ProgressionManagerInstaller.h"
#include "persistence/DataManagerInstaller.h"
#include "persistence/DatabaseManager.h"
#include "ui/LobbyFlowFixture.h"
#include "ui/UiFixture.h"
#include "ui/screens/EquipmentScreen.h"
#include "ui/screens/PagedScreens.h"
#include "ui/screens/Screens.h"
#include "ui/style/LocationPictures.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/Indicators.h"

namespace ragduel::ui {
namespace {

using engine::GameObject;

// The levels page's picture behind its panel.
engine::uikit::Image* BackgroundOf(const LevelsScreen& levels) {
  // Gives null both when the child is missing and when it carries no image, so callers assert the
  // result before using it.
  engine::Transform* found = levels.GetGameObject().GetTransform().Find("Background");
  return found ? found->GetGameObject().GetComponent<engine::uikit::Image>() : nullptr;
}

// The game's screen templates under the persistent UI's layout: a canvas and the screens' layer,
// with the fingers of a scripted pointer source read by the input manager.
class ScreensTest : public testing::UiFixture {
 protected:
  // The member initializers have run before this body starts, so items, inventory and database are
  // ready to be registered as instances. The container then hands the screens the very objects
  // that the tests look at.
  ScreensTest() {
    for (const char* name : {"LobbyScreen", "LevelsScreen", "PauseScreen", "VictoryScreen", "DefeatScreen",
                             "RewardedAdScreen", "EquipmentScreen", "EquipmentsScreen", "CustomizationScreen"}) {
      AddTemplate(catalog, std::string("ui/") + name, name);
      config->SetContract(*UiElementTypes::Find(name),
                          std::make_shared<UiElementContract>(
                              services::assets::ComponentReference<UiElement>(std::string("ui/") + name)));
    }
    app->AddSystem(pointers);
    BuildUi([this](engine::di::ContainerBuilder& builder) {
      persistence::DataManagerInstaller().Install(builder);
      builder.RegisterInstance(items);
      builder.RegisterInstance(inventory);
      builder.RegisterInstance(database);
      levels::LevelsManagerInstaller(testing::AuthoredContent<levels::LevelsConfig>("levels.json")).Install(builder);
      levels::ProgressionManagerInstaller().Install(builder);
      equipment::EquipmentsManagerInstaller(testing::AuthoredContent<equipment::EquipmentsConfig>("equipment.json"))
          .Install(builder);
      // The pointer source belongs to the fixture, hence the empty deleter. It is also the object
      // added to the app above, so the finger that a test scripts is the one the input manager
      // reads.
      builder.RegisterInstance(std::shared_ptr<engine::platform::IPointerSource>(&pointers, [](auto*) {}));
      input::InputManagerInstaller().Install(builder);
    });
    BuildScreensLayer();
    input = container->Resolve<input::InputManager>();
  }

  void TearDown() override {
    // Released before the base tears down, so the fixture does not keep the input manager alive
    // beyond it.
    input.reset();
    UiFixture::TearDown();
  }

  // Shows the screen and lets its fade-in finish.
  std::shared_ptr<UiElement> ShowScreen(const std::string& name) {
    // Showing is a task that needs ticks to complete. If it never does, the failure is recorded
    // and null is returned, which callers catch with ASSERT. Callers also cast the result to the
    // concrete screen, and a wrong type gives null there too.
    auto task = uiManager->ShowUiElement<UiElement>(*UiElementTypes::Find(name));
    EXPECT_TRUE(TickUntilDone(task));
    Tick(20);
    return task.IsDone() ? task.Result() : nullptr;
  }

  void Tap(engine::Vec2 at) {
    // Ticks follow the press and the release separately, so the two are handled in different
    // frames as with a real finger.
    pointers.Down(0, at);
    Tick(2);
    pointers.Up(0, at);
    Tick(2);
  }

  static std::shared_ptr<economy::ItemsManager> AuthoredItems() {
    engine::json::ContentLoader content(RAGDUEL_SOURCE_DIR "/content");
    auto config = content.Load<economy::ItemsConfig>("items.json");
    EXPECT_TRUE(config) << config.ErrorMessage();
    return std::make_shared<economy::ItemsManager>(std::make_shared<economy::ItemsConfig>(std::move(config).Value()));
  }

  // 150 coins, on a save store of the test's own.
  std::shared_ptr<economy::InventoryManager> Inventory() {
    // The manager is made by hand instead of by its installer, so the order is up to this code:
    // Construct supplies the config, items and database, and only then does Initialize run.
    auto made = std::make_shared<economy::InventoryManager>();
    made->Construct(
        std::make_shared<economy::InventoryConfig>("Inventory", std::vector<economy::ItemParameters>{{"Coins", 150}}),
        items, database);
    made->Initialize();
    return made;
  }

  // Members are initialized in the order they are declared. The database needs the path of saves,
  // and Inventory() reads both items and database, so inventory has to stay below all three; moved
  // above them, it would read pointers that are not yet constructed.
  std::shared_ptr<economy::ItemsManager> items = AuthoredItems();
  engine::TemporaryDirectory saves{"ragduel-screens"};
  std::shared_ptr<persistence::DatabaseManager> database =
      std::make_shared<persistence::DatabaseManager>(engine::DataDirectory{saves.Path()});
  std::shared_ptr<economy::InventoryManager> inventory = Inventory();
  engine::render::Screen screen{{1920.0f, 1080.0f}};
  engine::platform::ScriptedPointerSource pointers;
  std::shared_ptr<input::InputManager> input;
};

// One screen and the buttons expected on it. The list is compared as a whole, so an extra,
// missing, renamed or reordered button fails the case.
struct ScreenCase {
  const char* name;
  std::vector<std::string> controls;  // every button, by object name, in hierarchy order
};

// Yields LevelButton1 to LevelButton10 and then the three page controls, 13 names in all.
std::vector<std::string> LevelsControls() {
  std::vector<std::string> names;
  for (int i = 1; i <= 10; ++i) names.push_back("LevelButton" + std::to_string(i));
  names.insert(names.end(), {"HideButton", "PreviousLevelsPageButton", "NextLevelsPageButton"});
  return names;
}

// The leading colons matter: inside ragduel, a plain testing finds ragduel::testing, which holds
// the fixtures, and not the GoogleTest namespace.
class EveryControlTest : public ScreensTest, public ::testing::WithParamInterface<ScreenCase> {};

// For each window size the screen is shown, its buttons are listed and counted, their positions
// are checked, and then each one is tapped in turn. The pass ends by undoing its subscriptions and
// hiding the screen, so the second size starts with fresh counters.
TEST_P(EveryControlTest, EachControlHearsItsOwnTapAtEverySize) {
  const ScreenCase& c = GetParam();
  for (const engine::Vec2 size : {engine::Vec2(1920.0f, 1080.0f), engine::Vec2(1440.0f, 1080.0f)}) {
    // The resize comes before the screen is shown, so positions are measured for this window:
    // first 16:9, then the narrower 4:3.
    screen.Resize(size);
    auto shown = ShowScreen(c.name);
    ASSERT_TRUE(shown);
    ASSERT_NE(shown->Container(), nullptr);
    const std::vector<Button*> buttons = shown->GetGameObject().GetComponentsInChildren<Button>();
    std::vector<std::string> names;
    std::map<Button*, int> clicks;
    std::vector<engine::SubscriptionId> subscriptions;
    for (Button* button : buttons) {
      names.push_back(button->GetGameObject().Name());
      clicks[button] = 0;
      // The handler keeps a reference to the local counters and its own copy of the button
      // pointer. The returned id is stored at the same index as the button, which the
      // unsubscribing loop relies on.
      subscriptions.push_back(button->OnPointerClick().Subscribe([&clicks, button] { ++clicks[button]; }));
    }
    EXPECT_EQ(names, c.controls);
    // Every touchable part (list slots too) sits inside the window.
    for (input::Interactable* part : shown->GetGameObject().GetComponentsInChildren<input::Interactable>()) {
      const auto* rect = part->GetGameObject().GetComponent<engine::uikit::RectTransform>();
      // Skips parts without a rectangle, which have no area to measure, and the screen element
      // itself, which is not one of its own controls.
      if (!rect || part == shown.get()) continue;
      const engine::render::Rect area = rect->ScreenRect();
      EXPECT_TRUE(area.x >= 0.0f && area.x + area.width <= size.x && area.y >= 0.0f && area.y + area.height <= size.y)
          << part->GetGameObject().Name() << " of " << c.name << " leaves a " << size.x << "x" << size.y << " window";
    }
    for (Button* button : buttons) {
      const engine::render::Rect rect =
          button->GetGameObject().GetComponent<engine::uikit::RectTransform>()->ScreenRect();
      EXPECT_GE(rect.x, 0.0f) << button->GetGameObject().Name() << " inside a " << size.x << " wide window";
      EXPECT_LE(rect.x + rect.width, size.x) << button->GetGameObject().Name();
      // The snapshot isolates a single tap. With five buttons, before the third tap the counts are
      // 1, 1, 0, 0, 0 and afterwards they must be 1, 1, 1, 0, 0. A tap that reaches a neighbour,
      // two buttons or none therefore fails, and the message names both buttons.
      const std::map<Button*, int> before = clicks;
      Tap(rect.Min() + rect.Size() * 0.5f);
      for (Button* each : buttons)
        EXPECT_EQ(clicks[each], before.at(each) + (each == button ? 1 : 0))
            << "tapping " << button->GetGameObject().Name() << " reached " << each->GetGameObject().Name();
    }
    // The counters die at the end of this pass while the screen's buttons may live on for the next
    // show, so a handler left behind would write to a map that no longer exists.
    for (std::size_t i = 0; i < buttons.size(); ++i) buttons[i]->OnPointerClick().Unsubscribe(subscriptions[i]);
    uiManager->HideUiElement(shown.get());
    Tick();
  }
}

// Buttons are listed in hierarchy order, so moving one in a template means moving it here. The
// screen's name becomes the test's suffix, which GoogleTest requires to be unique and made of
// letters, digits or underscores. EquipmentScreen has no entry, as its visible controls depend on
// the piece it presents; EquipmentControlsTest covers those.
INSTANTIATE_TEST_SUITE_P(
    Screens, EveryControlTest,
    ::testing::Values(
        ScreenCase{"LobbyScreen",
                   {"FightButton", "EquipmentsButton", "CustomizationButton", "CheatCoinsButton", "SettingsButton"}},
        ScreenCase{"LevelsScreen", LevelsControls()},
        ScreenCase{"PauseScreen", {"ReturnButton", "RestartButton", "EquipmentsButton", "QuitButton", "ExitButton", "SettingsButton"}},
        ScreenCase{"VictoryScreen", {"RewardButton", "QuitButton", "EquipmentsButton", "RestartButton", "NextButton"}},
        ScreenCase{"DefeatScreen", {"QuitButton", "EquipmentsButton", "RestartButton"}},
        ScreenCase{"RewardedAdScreen", {"AdButton", "CloseButton"}},
        ScreenCase{"EquipmentsScreen", {"TabOneHanded", "TabTwoHanded", "TabShields", "TabArmour", "HideButton"}},
        ScreenCase{"CustomizationScreen", {"TabFighter", "TabFace", "TabHair", "TabBeard", "TabSkin", "HideButton"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreensTest, ScreensHandTheirControlsToTheirOwners) {
  auto lobby = std::dynamic_pointer_cast<LobbyScreen>(ShowScreen("LobbyScreen"));
  ASSERT_TRUE(lobby);
  EXPECT_EQ(lobby->FightButton()->GetGameObject().Name(), "FightButton");
  EXPECT_EQ(lobby->CheatCoinsButton()->GetGameObject().Name(), "CheatCoinsButton");
  auto victory = std::dynamic_pointer_cast<VictoryScreen>(ShowScreen("VictoryScreen"));
  ASSERT_TRUE(victory);
  EXPECT_EQ(victory->NextButton()->GetGameObject().Name(), "NextButton");
  EXPECT_EQ(victory->StarsSwitchableUiElements().size(), 3u);
  // The object itself must exist; only its active flag is expected to be off.
  ASSERT_TRUE(victory->RewardObject());
  EXPECT_FALSE(victory->RewardObject()->ActiveSelf()) << "the reward panel waits for improved stars";
}

TEST_F(ScreensTest, APooledVictoryScreenShownAgainStartsWithItsStarsOff) {
  auto first = std::dynamic_pointer_cast<VictoryScreen>(ShowScreen("VictoryScreen"));
  ASSERT_TRUE(first);
  // The stars are checked as off before they are switched on, so the later check shows that the
  // second show reset them and not that they were never on.
  for (SwitchableUiElement* star : first->StarsSwitchableUiElements()) EXPECT_FALSE(star->IsActivated());
  for (SwitchableUiElement* star : first->StarsSwitchableUiElements()) star->Activate();
  uiManager->HideUiElement(first.get());
  Tick();
  auto again = std::dynamic_pointer_cast<VictoryScreen>(ShowScreen("VictoryScreen"));
  // The test still holds the first instance, so an equal address can only mean the same object and
  // not a new one placed in freed memory.
  ASSERT_EQ(again, first) << "the pooled instance comes back";
  for (SwitchableUiElement* star : again->StarsSwitchableUiElements()) {
    EXPECT_FALSE(star->IsActivated());
    EXPECT_TRUE(star->GetGameObject().ActiveSelf()) << "the off star shows";
  }
}

TEST_F(ScreensTest, TheLevelsPageClosesByItsHideAnimationAndKeepsAnUnknownLocationsBackground) {
  auto levels = std::dynamic_pointer_cast<LevelsScreen>(ShowScreen("LevelsScreen"));
  ASSERT_TRUE(levels);
  engine::uikit::Image* background = BackgroundOf(*levels);
  ASSERT_TRUE(background);
  // An empty sprite is enough, since the checks compare sprite pointers and never look at pixels.
  const auto arenaSprite = std::make_shared<engine::render::Sprite>();
  // The map passed here knows only Arena, so Nowhere is a name without a picture.
  levels->SetBackground(background, nullptr, {{"Arena", arenaSprite}});
  levels->SetLocationName("Arena");
  EXPECT_EQ(background->GetSprite(), arenaSprite);
  levels->SetLocationName("Nowhere");
  EXPECT_EQ(background->GetSprite(), arenaSprite) << "no picture for it: the previous one stays";

  levels->SetActivePreviousPageLevelsButton(false);
  EXPECT_FALSE(levels->PreviousLevelsPageButton()->GetGameObject().ActiveSelf());
  int hidden = 0;
  levels->OnHide.Subscribe([&] { ++hidden; });
  const engine::render::Rect rect =
      levels->HideButton()->GetGameObject().GetComponent<engine::uikit::RectTransform>()->ScreenRect();
  Tap(rect.Min() + rect.Size() * 0.5f);
  // Thirty ticks are half a second, enough for the hide animation to end. Expecting exactly 1 also
  // rules out a second announcement.
  Tick(30);
  EXPECT_EQ(hidden, 1) << "the close control plays the hide animation; its end is the owner's cue";
}

// Each location's page shows that place's own picture, opaque over the slate page; no two
// places share a picture, and a loop's ashen place is not its green original.
TEST_F(ScreensTest, TheLevelsPageShowsEachLocationsOwnPicture) {
  auto levels = std::dynamic_pointer_cast<LevelsScreen>(ShowScreen("LevelsScreen"));
  ASSERT_TRUE(levels);
  engine::uikit::Image* background = BackgroundOf(*levels);
  ASSERT_TRUE(background);
  // The set compares pixel bytes and not sprite addresses. Two locations with separate sprites but
  // identical pixels collapse into one entry, and the count at the end comes out short.
  std::set<std::vector<std::uint8_t>> pictures;
  for (const levels::Location& location : levels::Locations()) {
    levels->SetLocationName(location.name);
    const auto& shown = background->GetSprite();
    ASSERT_TRUE(shown && shown->texture) << location.name;
    // This compares pointers: the page must show the shared picture stored under the location's
    // name, not a copy. A location with no entry makes at() throw, which also fails the test.
    EXPECT_EQ(shown, style::LocationPictures().at(location.name));
    EXPECT_EQ(background->GetColor().a, 1.0f) << location.name << ": the picture shows";
    // Four bytes per pixel, so the size also confirms that each picture has the common dimensions.
    EXPECT_EQ(shown->texture->rgba.size(),
              static_cast<std::size_t>(style::LocationPictureWidth * style::LocationPictureHeight * 4));
    pictures.insert(shown->texture->rgba);
  }
  EXPECT_EQ(pictures.size(), levels::Locations().size());
}

TEST_F(ScreensTest, TheHouseAdCountsDownAndClosingEarlyIsHeard) {
  auto ad = std::dynamic_pointer_cast<RewardedAdScreen>(ShowScreen("RewardedAdScreen"));
  ASSERT_TRUE(ad);
  std::vector<bool> closed;
  int finished = 0;
  // The flag says whether the countdown had run out when the ad was closed. The values are kept in
  // order, so both the number of closings and their kind are checked.
  ad->OnClosed.Subscribe([&](bool ranOut) { closed.push_back(ranOut); });
  ad->OnFinished.Subscribe([&] { ++finished; });
  ad->Begin(3.0f);
  Tick(90);  // 1.5 s
  // Ninety ticks at 60 per second take 1.5 of the 3 seconds. The tolerance of 0.05 s allows about
  // three ticks of difference.
  EXPECT_NEAR(ad->RemainingSeconds(), 1.5f, 0.05f);
  const engine::render::Rect rect =
      ad->CloseButton()->GetGameObject().GetComponent<engine::uikit::RectTransform>()->ScreenRect();
  Tap(rect.Min() + rect.Size() * 0.5f);
  EXPECT_EQ(closed, std::vector<bool>{false}) << "closed before the end";
  // An early close is only reported; the countdown goes on. With 90 ticks before the tap, 4 inside
  // it and 120 here, 214 ticks or about 3.6 s have passed, more than the 3 s asked for, so the end
  // has been announced once.
  Tick(120);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(ad->Finished());
  // The same control tapped after the end now reports true, so the list holds false and then true.
  Tap(rect.Min() + rect.Size() * 0.5f);
  EXPECT_EQ(closed, (std::vector<bool>{false, true}));
}

// Builds an equipment record of class T that refers to its item by id. A price of 0 or less adds
// no price attribute at all, and being unlocked is expressed by the presence of the status
// attribute, not by a value.
template <class T>
std::shared_ptr<T> Piece(const std::string& item, bool unlocked, int price = 0) {
  auto piece = std::make_shared<T>();
  piece->template AddAttribute<attributes::StaticsTag, attributes::ItemAttribute>(
      nullptr, std::make_shared<attributes::ItemAttribute>(item));
  if (price > 0)
    piece->template AddAttribute<attributes::StaticsTag, economy::PriceAttribute>(
        nullptr, std::make_shared<economy::PriceAttribute>(std::make_shared<economy::ItemPrice>("Coins", price)));
  if (unlocked)
    piece->template AddAttribute<attributes::DynamicsTag, attributes::UnlockedStatusAttribute>(
        nullptr, std::make_shared<attributes::UnlockedStatusAttribute>());
  return piece;
}

// Reads the object's own active flag, not that of its parents. A null part counts as not shown, so
// it can be asked about without a check first.
bool Shown(engine::Component* part) { return part && part->GetGameObject().ActiveSelf(); }

// One piece and the controls expected for it. The piece is a function, so the record is built when
// the test runs and not while the cases are being registered.
struct ControlsCase {
  const char* name;
  std::function<std::shared_ptr<attributes::ModelObject>()> piece;
  bool purchase, apply, leftHand, rightHand, shield;
};

class EquipmentControlsTest : public ScreensTest, public ::testing::WithParamInterface<ControlsCase> {};

TEST_P(EquipmentControlsTest, ShowsTheControlsThePieceCanUse) {
  const ControlsCase& c = GetParam();
  auto screen = std::dynamic_pointer_cast<EquipmentScreen>(ShowScreen("EquipmentScreen"));
  ASSERT_TRUE(screen);
  screen->Initialize(c.piece());
  // The right hand's enabled state follows a frame after Initialize, so the checks wait for it.
  Tick(2);
  const EquipmentScreenParts& parts = screen->Parts();
  EXPECT_EQ(Shown(parts.purchase), c.purchase);
  EXPECT_EQ(Shown(parts.apply), c.apply);
  EXPECT_EQ(Shown(parts.leftHand), c.leftHand);
  EXPECT_EQ(Shown(parts.rightHand), c.rightHand);
  EXPECT_EQ(Shown(parts.shield), c.shield);
  // The expectation is read from the case's name, so a new shield case must have Shield in its
  // name and any other case must not. Enabled is separate from shown: the owned spear hides the
  // right hand, yet it stays enabled.
  EXPECT_EQ(parts.rightHand->Enabled(), std::string(c.name).find("Shield") == std::string::npos)
      << "a shield disables the right hand a frame later";
}

// The flags stand for purchase, apply, left hand, right hand and shield. A locked piece offers
// only the purchase, even the shield that has no price. An owned one offers apply, joined by both
// hands for a sword, by the shield control for a shield, and by nothing more for a spear or
// helmet.
INSTANTIATE_TEST_SUITE_P(
    Pieces, EquipmentControlsTest,
    ::testing::Values(ControlsCase{"LockedSword", [] { return Piece<equipment::SwordData>("sword_01", false, 100); },
                                   true, false, false, false, false},
                      ControlsCase{"OwnedSword", [] { return Piece<equipment::SwordData>("sword_01", true); }, false,
                                   true, true, true, false},
                      ControlsCase{"OwnedShield", [] { return Piece<equipment::ShieldData>("shield_01", true); }, false,
                                   true, false, false, true},
                      ControlsCase{"LockedShield", [] { return Piece<equipment::ShieldData>("shield_01", false); },
                                   true, false, false, false, false},
                      ControlsCase{"OwnedSpear", [] { return Piece<equipment::SpearData>("spear_01", true); }, false,
                                   true, false, false, false},
                      ControlsCase{"OwnedHelmet", [] { return Piece<equipment::HelmetData>("helmet_01", true); }, false,
                                   true, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreensTest, AnEquipmentScreenPresentsTheItemOrNothing) {
  auto screen = std::dynamic_pointer_cast<EquipmentScreen>(ShowScreen("EquipmentScreen"));
  ASSERT_TRUE(screen);
  const EquipmentScreenParts& parts = screen->Parts();
  // The record carries only the id and the price. The name and picture have to come from the
  // authored item with that id, while the 300 comes from the record itself.
  screen->Initialize(Piece<equipment::AxeData>("axe_02", false, 300));
  EXPECT_EQ(parts.itemNameText->GetText(), "Bronze Axe");
  auto item = std::dynamic_pointer_cast<attributes::IAttributable>(items->GetItemData("axe_02"));
  const auto picture = item->GetAttribute<attributes::StaticsTag, attributes::SpriteAttribute>();
  ASSERT_TRUE(picture);
  EXPECT_EQ(parts.itemImage->GetSprite(), picture->Value());
  EXPECT_EQ(parts.pricer->Price()->Amount(), 300);
  EXPECT_EQ(parts.pricer->GetGameObject().GetComponentInChildren<engine::uikit::Text>()->GetText(), "300");

  // The same screen is initialized again with an id that has no authored item, so the defaults
  // must replace the name and picture of the axe shown before.
  screen->Initialize(Piece<equipment::AxeData>("axe_99", false));
  EXPECT_EQ(parts.itemNameText->GetText(), "Nothing");
  EXPECT_EQ(parts.itemImage->GetSprite(), parts.defaultImageSprite);
  EXPECT_EQ(parts.itemImage->GetColor(), parts.defaultImageColor);
  EXPECT_FALSE(Shown(parts.attack) || Shown(parts.defence) || Shown(parts.weight));

  screen->Initialize(std::make_shared<economy::PurchaseData>());
  EXPECT_FALSE(screen->GetGameObject().ActiveSelf()) << "a record that holds no attributes closes the screen";
}

TEST_F(ScreensTest, BuyingWhileTheScreenIsOpenSwitchesToTheEquipControlsAndTapsAreHeard) {
  auto screen = std::dynamic_pointer_cast<EquipmentScreen>(ShowScreen("EquipmentScreen"));
  ASSERT_TRUE(screen);
  const EquipmentScreenParts& parts = screen->Parts();
  // The test keeps its own pointer to the record, so it can unlock the sword later while the
  // screen is presenting it.
  auto sword = Piece<equipment::SwordData>("sword_01", false, 100);
  screen->Initialize(sword);
  // The rectangle is read at each call, so a tap goes to where the control is at that moment.
  auto centre = [](engine::Component* part) {
    const auto rect = part->GetGameObject().GetComponent<engine::uikit::RectTransform>()->ScreenRect();
    return rect.Min() + rect.Size() * 0.5f;
  };
  std::vector<std::string> heard;
  screen->OnDataProvide.Subscribe([&](const std::shared_ptr<attributes::IData>& data) {
    auto purchase = std::dynamic_pointer_cast<economy::PurchaseData>(data);
    // A record of another type or without an item price is logged as buy -1, so the final
    // comparison shows it instead of the handler reading through null.
    auto price = purchase ? std::dynamic_pointer_cast<const economy::ItemPrice>(purchase->Price()) : nullptr;
    heard.push_back("buy " + std::to_string(price ? price->Amount() : -1));
  });
  screen->OnLeftWeaponSelect.Subscribe([&](bool on) { heard.push_back(std::string("left ") + (on ? "on" : "off")); });
  screen->OnRightWeaponSelect.Subscribe([&](bool on) { heard.push_back(std::string("right ") + (on ? "on" : "off")); });
  screen->OnApplied.Subscribe([&] { heard.push_back("apply"); });
  screen->OnHide.Subscribe([&] { heard.push_back("hidden"); });

  // The tap only sends out a purchase request. The unlocking that follows is done by the test, and
  // the screen must notice the new attribute without another Initialize.
  Tap(centre(parts.purchase));
  sword->AddAttribute<attributes::DynamicsTag, attributes::UnlockedStatusAttribute>(
      nullptr, std::make_shared<attributes::UnlockedStatusAttribute>());
  Tick(2);
  EXPECT_FALSE(Shown(parts.purchase));
  EXPECT_TRUE(Shown(parts.apply) && Shown(parts.leftHand) && Shown(parts.rightHand));
  Tap(centre(parts.leftHand));
  Tap(centre(parts.rightHand));
  Tap(centre(parts.close));
  // The hide animation has to finish before the next tap, so that hidden is logged ahead of apply.
  // The screen object is still active afterwards, which is why apply can be tapped at all.
  Tick(30);
  Tap(centre(parts.apply));
  // A single hidden, logged before apply, shows that equipping has not raised the hide event
  // again, although it does deactivate the screen.
  const std::vector<std::string> expected{"buy 100", "left on", "right on", "hidden", "apply"};
  EXPECT_EQ(heard, expected);
  EXPECT_FALSE(screen->GetGameObject().ActiveSelf()) << "equipping closes the screen";
}

// The paged screens: records grouped by class into the lists of that class, page switches only
// to another valid page, the customization screen hearing every request, the shop closing at once.
TEST_F(ScreensTest, PagedScreensFillTheirListsByClassAndSwitchOnlyToAnotherValidPage) {
  auto looks = std::dynamic_pointer_cast<CustomizationScreen>(ShowScreen("CustomizationScreen"));
  ASSERT_TRUE(looks);
  std::vector<std::int32_t> requests;
  // Subscribed before Initialize, so the request for page 0 that Initialize makes is recorded too.
  looks->OnContentChange.Subscribe([&](std::int32_t index) { requests.push_back(index); });
  using namespace customization;
  auto hairA = std::make_shared<HairShapeCustomizationData>(), hairB = std::make_shared<HairShapeCustomizationData>();
  auto skin = std::make_shared<SkinColorCustomizationData>();
  auto body = std::make_shared<BodyShapeCustomizationData>();  // no list shows bodies
  // The two hair records are separated by others on purpose of the check below: grouping must
  // collect both and keep their order.
  looks->Initialize({hairA, body, skin, hairB});
  auto slotsOf = [&](std::type_index type) {
    std::vector<DataRecord> shown;
    // at() throws for a class that has no list. The cast is unchecked, so this helper is valid
    // only while the lists asked for are static ones. Inactive slots are skipped, which leaves
    // just the records on display.
    for (DatatableUiElementsController* list : looks->ListsByType().at(type))
      for (DatatableUiElement* slot : static_cast<StaticDatatableUiElementsController*>(list)->Slots())
        if (slot->GetGameObject().ActiveSelf()) shown.push_back(slot->Data());
    return shown;
  };
  EXPECT_EQ(slotsOf(typeid(HairShapeCustomizationData)), (std::vector<DataRecord>{hairA, hairB}));
  EXPECT_EQ(slotsOf(typeid(SkinColorCustomizationData)), std::vector<DataRecord>{skin});
  // The body record belongs to no list; it must be passed over without an error in the log.
  EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 0);

  const PagedScreenParts& parts = looks->Parts();
  // The five tabs have indexes 0 to 4. Page 0 is refused because it is already open, the others
  // because they are out of range.
  for (const std::int32_t refused : {0, -1, 5, 99}) looks->EnableContent(refused);
  EXPECT_EQ(looks->CurrentContentIndex(), 0);
  EXPECT_TRUE(parts.contentObjects[0]->ActiveSelf());
  looks->EnableContent(2);
  // The first 0 comes from Initialize, the next four are the refused requests and the 2 is the
  // accepted one. The event therefore reports requests, not page changes.
  EXPECT_EQ(requests, (std::vector<std::int32_t>{0, 0, -1, 5, 99, 2})) << "every request is heard";
  for (std::size_t i = 0; i < parts.contentObjects.size(); ++i) {
    EXPECT_EQ(parts.contentObjects[i]->ActiveSelf(), i == 2);
    EXPECT_EQ(parts.menuButtons[i]->SelectedStateObject()->ActiveSelf(), i == 2);
  }

  // A list without records this time keeps what it showed; the page returns to the first.
  looks->Initialize({skin});
  EXPECT_EQ(slotsOf(typeid(HairShapeCustomizationData)), (std::vector<DataRecord>{hairA, hairB}));
  EXPECT_EQ(looks->CurrentContentIndex(), 0);
  EXPECT_TRUE(parts.contentObjects[0]->ActiveSelf() && !parts.contentObjects[2]->ActiveSelf());
}

TEST_F(ScreensTest, TheShopsCloseControlHidesItAtOnceWithItsOwnEvent) {
  auto shop = std::dynamic_pointer_cast<EquipmentsScreen>(ShowScreen("EquipmentsScreen"));
  ASSERT_TRUE(shop);
  int own = 0, animated = 0;
  // The shop declares an OnHide of its own that hides the base class's event of the same name, so
  // the cast to AbstractScreen is the way to reach the animated one.
  shop->OnHide.Subscribe([&] { ++own; });
  static_cast<AbstractScreen&>(*shop).OnHide.Subscribe([&] { ++animated; });
  const engine::render::Rect rect =
      shop->Parts().hideButton->GetGameObject().GetComponent<engine::uikit::RectTransform>()->ScreenRect();
  Tap(rect.Min() + rect.Size() * 0.5f);
  EXPECT_EQ(own, 1);
  EXPECT_FALSE(shop->GetGameObject().ActiveSelf()) << "no animation: gone at once";
  // Half a second is enough for the levels page to finish its hide animation, so a count still at
  // 0 means that none was started here.
  Tick(30);
  EXPECT_EQ(animated, 0);
}

}  // namespace
}  // namespace ragduel::ui
