// The lobby and the level list as a player meets them: the game's own screen templates, taps
// through the input manager, the authored levels (10 basic ones, then the loop), progress made by
// winning levels, and a loader that records the scene groups asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "customization/CustomizationManager.h"
#include "economy/InventoryConfig.h"
#include "economy/InventoryManager.h"
#include "economy/Item.h"
#include "economy/ItemsConfig.h"
#include "economy/ItemsManager.h"
#include "engine/json/ContentLoader.h"
#include "engine/platform/ScriptedPointerSource.h"
#include "engine/render/Screen.h"
#include "engine/uikit/UiKit.h"
#include "equipment/EquipmentsManager.h"
#include "input/InputManager.h"
#include "input/InputManagerInstaller.h"
#include "levels/LevelsConfig.h"
#include "levels/LevelsManager.h"
#include "loading/LoadingManager.h"
#include "lobby/LevelsController.h"
#include "lobby/LobbyController.h"
#include "persistence/DataManagerInstaller.h"
#include "persistence/DatabaseManager.h"
#include "ui/UiFixture.h"
#include "ui/screens/Screens.h"
#include "ui/widgets/Buttons.h"

namespace ragduel::lobby {
namespace {

using engine::GameObject;

// Finishes every load at once; records what was asked.
class RecordingSceneLoader final : public loading::ISceneLoader {
  // An operation that is complete from the moment it is made, so code that polls it has nothing to
  // wait for and the tests need no frames for loading.
  class Done final : public loading::ISceneLoadOperation {
   public:
    float Progress() const override { return 1.0f; }
    bool IsDone() const override { return true; }
    bool Succeeded() const override { return true; }
    std::string ErrorText() const override { return {}; }
    bool ActivateScene() override { return true; }
  };

 public:
  // The mode is ignored. The reference is stored before the operation is handed back, so a test
  // can look at it as soon as the request was made.
  std::shared_ptr<loading::ISceneLoadOperation> LoadScene(const std::string& reference, engine::LoadSceneMode) override {
    loads.push_back(reference);
    return std::make_shared<Done>();
  }
  // Unloads are left out of the record, so an empty `loads` means that no scene was asked for,
  // even if one was unloaded.
  std::shared_ptr<loading::ISceneLoadOperation> UnloadScene(const std::string&) override {
    return std::make_shared<Done>();
  }
  // References in the order they were asked for, so front() is the first scene of a group.
  std::vector<std::string> loads;
};

// A flow the lobby can hand over to.
class FakeFlow final : public engine::Component {
 public:
  // Only counts. The fake does not raise OnTerminate by itself; a test invokes the event to say
  // when the flow has ended.
  void Execute() { ++executed; }
  // Keeps the last value handed over, so a test can tell whether the lobby passed its "open this
  // first" flag on to the flow.
  void SetIsNeedToDisplay(bool value) { isNeedToDisplay = value; }
  engine::Event<> OnTerminate;
  int executed = 0;
  bool isNeedToDisplay = false;
};

// Depth-first search by name: a child is checked, then its whole subtree, before its next sibling,
// and the first match wins. The root itself is not considered. Returns null when nothing below the
// root has that name.
engine::Object* Descendant(const engine::Transform& root, std::string_view name) {
  for (engine::Transform* child : root.Children()) {
    if (child->GetGameObject().Name() == name) return &child->GetGameObject();
    if (engine::Object* found = Descendant(*child, name)) return found;
  }
  return nullptr;
}

// An object that does not exist counts as not shown, just like an inactive one. Only the object's
// own flag is read, so an inactive parent makes no difference here.
bool Shows(const engine::Component& within, std::string_view name) {
  auto* object = dynamic_cast<GameObject*>(Descendant(within.GetTransform(), name));
  return object && object->ActiveSelf();
}

// Puts real managers, screens and input around the two controllers; only the scene loader and two
// of the lobby's flows are replaced. Tests set up progress and flags first, then create the
// controllers with Levels() and Lobby(), because activating the lobby already starts it.
class LobbyTest : public testing::UiFixture {
 protected:
  // The templates and contracts are in place before the container is built, and the levels manager
  // is constructed from the authored config before it is initialized.
  LobbyTest() {
    // Each name serves three times: as template name, as key to the element type, and within the
    // asset path. For LobbyScreen both the template and the contract use "ui/LobbyScreen", and the
    // two paths must agree for the screen to be found.
    for (const char* name : {"LobbyScreen", "LevelsScreen"}) {
      AddTemplate(catalog, std::string("ui/") + name, name);
      config->SetContract(*ui::UiElementTypes::Find(name),
                          std::make_shared<ui::UiElementContract>(
                              services::assets::ComponentReference<ui::UiElement>(std::string("ui/") + name)));
    }
    app->AddSystem(pointers);
    BuildUi([this](engine::di::ContainerBuilder& builder) {
      persistence::DataManagerInstaller().Install(builder);
      // The empty deleter makes this a non-owning pointer. `pointers` is a member of the fixture,
      // so a default deleter would try to free memory that was not allocated on its own.
      builder.RegisterInstance(std::shared_ptr<engine::platform::IPointerSource>(&pointers, [](auto*) {}));
      input::InputManagerInstaller().Install(builder);
      // The lobby screen's coin counter and novelty mark.
      builder.RegisterInstance(inventory);
      builder.RegisterInstance(equipmentsManager);
      builder.RegisterInstance(std::make_shared<loading::LoadingConfig>());
      // Registered under the interface, while the fixture keeps its own pointer to the same object
      // and reads the recorded loads from it.
      builder.RegisterInstance(loader).As<loading::ISceneLoader>();
      builder.RegisterEntryPoint<loading::LoadingManager>();
    });
    BuildScreensLayer();
    input = container->Resolve<input::InputManager>();
    // Uses the same temporary directory as Inventory(), so a test's progress stays out of real
    // save data.
    levelsManager->Construct(LevelsConfig(), std::make_shared<persistence::DatabaseManager>(engine::DataDirectory{saves.Path()}));
    levelsManager->Initialize();
  }

  // Lets go of the fixture's reference to the input manager before the base class takes its part
  // down, so the fixture does not keep it alive beyond that.
  void TearDown() override {
    input.reset();
    UiFixture::TearDown();
  }

  // Reads the authored levels.json, so the expectations on pages, titles and scene groups depend
  // on that content. EXPECT is used because ASSERT needs a function that returns void; the
  // loader's message is printed on failure.
  static std::shared_ptr<levels::LevelsConfig> LevelsConfig() {
    engine::json::ContentLoader content(RAGDUEL_SOURCE_DIR "/content");
    auto config = content.Load<levels::LevelsConfig>("levels.json");
    EXPECT_TRUE(config) << config.ErrorMessage();
    return std::make_shared<levels::LevelsConfig>(std::move(config).Value());
  }

  // Called from a member initializer, before the constructor's body runs, so it may use only
  // members declared above `inventory`; of those it needs `saves`.
  std::shared_ptr<economy::InventoryManager> Inventory() {
    engine::json::ContentLoader content(RAGDUEL_SOURCE_DIR "/content");
    auto items = content.Load<economy::ItemsConfig>("items.json");
    EXPECT_TRUE(items) << items.ErrorMessage();
    auto made = std::make_shared<economy::InventoryManager>();
    // The item definitions come from items.json, but the inventory's own parameter list is empty,
    // so a test should not count on an item being there from the start.
    made->Construct(std::make_shared<economy::InventoryConfig>("Inventory", std::vector<economy::ItemParameters>{}),
                    std::make_shared<economy::ItemsManager>(std::make_shared<economy::ItemsConfig>(std::move(items).Value())),
                    std::make_shared<persistence::DatabaseManager>(engine::DataDirectory{saves.Path()}));
    made->Initialize();
    return made;
  }

  // Wins `stars.size()` levels in a row, each with its stars.
  void Win(const std::vector<int>& stars) {
    // Each call finishes the current level and moves on to the next: four wins from a fresh save
    // leave the player on level 5.
    for (int each : stars) levelsManager->IncreaseLevel(each);
  }

  // The object is created inactive so that Construct can hand over the dependencies before
  // SetActive(true) enables the component. The list does not open yet; that takes Execute() or the
  // lobby. The scene object owns the controller, so the reference is good only as long as that
  // object.
  LevelsController& Levels() {
    GameObject& object = engine::di::CreateInactive(*scene, "Levels");
    auto& levels = object.AddComponent<LevelsController>();
    levels.Construct(levelsManager, uiManager, container->Resolve<loading::LoadingManager>());
    object.SetActive(true);
    return levels;
  }

  // A lobby whose level list is real and whose other two flows are fakes.
  LobbyController& Lobby(LevelsController& levels) {
    // Same order as in Levels(): create inactive, hand over managers and flows, then activate.
    // Activation makes the lobby choose between its menu and a flow, so a test that wants a flow
    // first must set the manager's flag before calling this.
    GameObject& object = engine::di::CreateInactive(*scene, "Lobby");
    customization = &object.AddComponent<FakeFlow>();
    equipments = &object.AddComponent<FakeFlow>();
    auto& lobby = object.AddComponent<LobbyController>();
    lobby.Construct(uiManager, inventory, customizationManager, equipmentsManager);
    // The order is customization, equipment, level list. The first two are the same type here, so
    // swapping them would compile and only show up in the `executed` counts.
    lobby.SetControllers(SubController(customization), SubController(equipments), SubController(&levels));
    object.SetActive(true);
    return lobby;
  }

  // May be null, when the manager has no element of this type; callers check it before use.
  template <class T>
  T* Screen() const {
    return uiManager->GetUiElement<T>();
  }
  // Counts the elements held in the manager's containers whose dynamic type is exactly `type`; a
  // derived screen would not count. It tells a screen shown twice from one shown once, which a
  // lookup by type cannot.
  int ShownCount(const std::type_info& type) const {
    int count = 0;
    for (ui::UiContainer* each : uiManager->Containers())
      for (ui::UiElement* element : each->Elements()) count += typeid(*element) == type;
    return count;
  }
  // Showing a screen takes several frames, so tests wait with this before they touch its buttons.
  // ActiveInHierarchy is asked for because a screen under an inactive parent exists but cannot be
  // seen.
  template <class T>
  bool TickUntilShown() {
    return TickUntil([this] {
      T* shown = Screen<T>();
      return shown && shown->GetGameObject().ActiveInHierarchy();
    });
  }

  // Presses and releases at the centre of the element's rectangle: a rectangle from (100, 200)
  // with size (50, 20) is tapped at (125, 210). The tap goes by position through the input
  // manager, so it reaches whatever lies there, not necessarily the element passed in.
  void Tap(const ui::UiElement& element) {
    const engine::render::Rect rect = element.GetGameObject().GetComponent<engine::uikit::RectTransform>()->ScreenRect();
    const engine::Vec2 at = rect.Min() + rect.Size() * 0.5f;
    pointers.Down(0, at);
    // Frames between press and release, so that the input code sees them as separate steps; the
    // frames after the release let the click take effect before the test looks.
    Tick(2);
    pointers.Up(0, at);
    Tick(2);
  }

  // Must stay above `inventory`: members are initialized in the order of declaration, and
  // Inventory() reads this path. It is also destroyed after the managers that save into it.
  engine::TemporaryDirectory saves{"ragduel-lobby"};
  std::shared_ptr<levels::LevelsManager> levelsManager = std::make_shared<levels::LevelsManager>();
  std::shared_ptr<economy::InventoryManager> inventory = Inventory();
  std::shared_ptr<customization::CustomizationManager> customizationManager =
      std::make_shared<customization::CustomizationManager>();
  std::shared_ptr<equipment::EquipmentsManager> equipmentsManager = std::make_shared<equipment::EquipmentsManager>();
  std::shared_ptr<RecordingSceneLoader> loader = std::make_shared<RecordingSceneLoader>();
  engine::render::Screen screen{{1920.0f, 1080.0f}};
  engine::platform::ScriptedPointerSource pointers;
  std::shared_ptr<input::InputManager> input;
  // Both are set by Lobby() and null until then. The lobby's object owns the components.
  FakeFlow* customization = nullptr;
  FakeFlow* equipments = nullptr;
};

// One state of progress and the page expected for it. Rows are filled in by position, so a new
// field in the middle shifts the values after it.
struct PageCase {
  const char* name;
  std::vector<int> wins;  // stars of each level won, from level 1 on
  int select;             // a level chosen from the list afterwards (0: none)
  int page;               // the page the list opens on
  // Ten levels to a page, counted from page 0: page * 10 + 1, so page 2 starts at level 21.
  int firstLevel;
  // Either empty, meaning no stars on the whole page, or exactly ten entries, because the test
  // indexes it once per button.
  std::vector<int> stars;  // each button's stars
  int availableButtons;    // buttons 1..n are available, the rest locked
  bool previousShown;
  bool nextShown;
  const char* location;
};

// Adds the row to the lobby fixture; each row gets a fresh fixture and so a fresh save directory.
class LevelPagesTest : public LobbyTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(LevelPagesTest, TheListOpensOnTheCurrentLevelsPageWithItsStarsLocksAndLocation) {
  const PageCase& c = GetParam();
  Win(c.wins);
  // Selecting comes after the wins, since each win would move the current level on again.
  if (c.select) levelsManager->SelectLevel(c.select);
  LevelsController& levels = Levels();
  // The returned task is not awaited; the frames ticked below carry it forward.
  levels.Execute().Forget();
  ASSERT_TRUE(TickUntilShown<ui::LevelsScreen>());
  ui::LevelsScreen& page = *levels.LevelsScreen();
  EXPECT_EQ(levels.CurrentLevelsPageIndex(), c.page);
  ASSERT_EQ(page.LevelButtons().size(), 10u);
  for (std::size_t i = 0; i < 10; ++i) {
    const ui::LevelButton& button = *page.LevelButtons()[i];
    const int stars = c.stars.empty() ? 0 : c.stars[i];
    SCOPED_TRACE("button " + std::to_string(i + 1));
    EXPECT_EQ(button.Id(), c.firstLevel + static_cast<int>(i));
    // `i` counts from 0, so 7 available buttons are i = 0 to 6, levels 1 to 7 on the first page.
    const bool available = static_cast<int>(i) < c.availableButtons;
    EXPECT_EQ(button.IsAvailable(), available);
    EXPECT_EQ(Shows(button, "NotAvailable"), !available);
    // Just one of the three marks is expected on a button: NotAvailable when locked, Passed when
    // open with stars, Available when open without.
    EXPECT_EQ(Shows(button, "Passed"), available && stars > 0);
    EXPECT_EQ(Shows(button, "Available"), available && stars == 0);
    // Stars fill up from the first: two stars show Star1 and Star2 but not Star3.
    for (int star = 1; star <= 3; ++star) EXPECT_EQ(Shows(button, "Star" + std::to_string(star)), star <= stars);
  }
  EXPECT_EQ(page.PreviousLevelsPageButton()->GetGameObject().ActiveSelf(), c.previousShown);
  EXPECT_EQ(page.NextLevelsPageButton()->GetGameObject().ActiveSelf(), c.nextShown);
  auto* location = dynamic_cast<GameObject*>(Descendant(page.GetTransform(), "Title"));
  ASSERT_TRUE(location);
  const auto texts = location->GetComponentsInChildren<engine::uikit::Text>();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front()->GetText(), c.location);
}

// Repeat(3, 2) gives {2, 2, 2}. The parentheses matter: they pick the constructor that takes a
// count and a value.
std::vector<int> Repeat(int count, int stars) { return std::vector<int>(static_cast<std::size_t>(count), stars); }

// With n wins level n + 1 is the current one, on page n / 10 rounded down: 22 wins give level 23,
// page 2, with buttons 21 to 23 open. The next-page button appears once the page's last level is
// open, so 8 wins hide it and 9 show it. The lambda puts each row's name into the test name, so
// names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Pages, LevelPagesTest,
    ::testing::Values(
        PageCase{"FirstStart", {}, 0, 0, 1, {}, 1, false, false, "Meadow"},
        // A won level with no star is open, not passed.
        PageCase{"Available7", {3, 2, 1, 0, 2, 1}, 0, 0, 1, {3, 2, 1, 0, 2, 1, 0, 0, 0, 0}, 7, false, false, "Meadow"},
        PageCase{"Available9HidesNext", Repeat(8, 1), 0, 0, 1, {1, 1, 1, 1, 1, 1, 1, 1, 0, 0}, 9, false, false, "Meadow"},
        PageCase{"Available10ShowsNext", Repeat(9, 1), 0, 0, 1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 0}, 10, false, true, "Meadow"},
        // After the tenth level the loop's levels follow: 11 plays loop entry 1.
        PageCase{"Available11OpensTheLoop", Repeat(10, 2), 0, 1, 11, {}, 1, true, false, "Ashen Meadow"},
        PageCase{"Current23", Repeat(22, 3), 0, 2, 21, {3, 3, 0, 0, 0, 0, 0, 0, 0, 0}, 3, true, false, "Ashen Meadow"},
        // Replaying a level chosen from the list opens that level's page.
        PageCase{"Replaying5Of23", Repeat(22, 3), 5, 0, 1, Repeat(10, 3), 10, false, true, "Meadow"}),
    [](const auto& info) { return std::string(info.param.name); });

// 22 wins open levels up to 23, and selecting level 1 makes the list start on page 0 with two
// pages to turn to. Page 2 ends at level 30, still locked, so there is no way further by button.
TEST_F(LobbyTest, PagesTurnByTheirButtonsAndANegativePageIsIgnored) {
  Win(Repeat(22, 1));
  levelsManager->SelectLevel(1);
  LevelsController& levels = Levels();
  levels.Execute().Forget();
  ASSERT_TRUE(TickUntilShown<ui::LevelsScreen>());
  ui::LevelsScreen& page = *levels.LevelsScreen();
  EXPECT_EQ(levels.CurrentLevelsPageIndex(), 0);
  Tap(*page.NextLevelsPageButton());
  Tap(*page.NextLevelsPageButton());
  EXPECT_EQ(levels.CurrentLevelsPageIndex(), 2);
  EXPECT_EQ(page.LevelButtons().front()->Id(), 21);
  EXPECT_FALSE(page.NextLevelsPageButton()->GetGameObject().ActiveSelf());
  Tap(*page.PreviousLevelsPageButton());
  EXPECT_EQ(page.LevelButtons().front()->Id(), 11);
  // The page stays at 1, where the tap on the previous button left it.
  levels.SelectLevelsPage(-1);
  EXPECT_EQ(levels.CurrentLevelsPageIndex(), 1);
  // No upper bound: a page past every level is all locked.
  levels.SelectLevelsPage(5000);
  // 5000 * 10 + 10.
  EXPECT_EQ(page.LevelButtons().back()->Id(), 50010);
  EXPECT_FALSE(page.LevelButtons().front()->IsAvailable());
}

// Termination means going back to the lobby menu; a chosen level leads to its scenes instead, so
// the list has to close without raising OnTerminate.
TEST_F(LobbyTest, ChoosingALevelSelectsItLoadsItsGroupAndLeavesTheListWithoutTerminating) {
  Win(Repeat(4, 2));
  LevelsController& levels = Levels();
  int terminated = 0;
  levels.OnTerminate.Subscribe([&] { ++terminated; });
  levels.Execute().Forget();
  ASSERT_TRUE(TickUntilShown<ui::LevelsScreen>());
  ui::LevelsScreen& page = *levels.LevelsScreen();
  Tap(*page.LevelButtons()[7]);  // level 8: locked
  EXPECT_TRUE(loader->loads.empty());
  Tap(*page.LevelButtons()[2]);  // level 3
  Tick(3);
  EXPECT_EQ(levelsManager->CurrentLevel(), 3);
  // Four wins had made level 5 current, and selecting level 3 keeps that as the previous level.
  EXPECT_EQ(levelsManager->PreviousLevel(), 5);
  const auto& group = levelsManager->GetLeveData(3)->LoadingData().LoadingParameters();
  // Both lists are asserted to hold something first, because front() on an empty vector is
  // undefined.
  ASSERT_FALSE(group.empty());
  ASSERT_FALSE(loader->loads.empty());
  EXPECT_EQ(loader->loads.front(), group.front().AssetReference());
  EXPECT_FALSE(levels.IsExecuting());
  EXPECT_EQ(levels.LevelsScreen(), nullptr);
  EXPECT_EQ(ShownCount(typeid(ui::LevelsScreen)), 0);
  EXPECT_EQ(terminated, 0);
}

// Screens that cannot come, or come too late: the menu is never stranded nor shown over a flow.
TEST_F(LobbyTest, AListWhoseScreenCannotBeShownEndsAtOnceAndAMenuThatComesTooLateIsHidden) {
  // Replaces the contract set by the fixture's constructor, so the manager has nothing to create
  // the screen from.
  config->SetContract(typeid(ui::LevelsScreen), nullptr);
  LevelsController& levels = Levels();
  int terminated = 0;
  levels.OnTerminate.Subscribe([&] { ++terminated; });
  levels.Execute().Forget();
  Tick(10);
  // Raised exactly once: the lobby relies on this event to bring its menu back, and without it the
  // player would be left with no screen.
  EXPECT_EQ(terminated, 1);
  EXPECT_FALSE(levels.IsExecuting());
  EXPECT_TRUE(log.Contains("the levels screen could not be shown"));

  LobbyController& lobby = Lobby(levels);  // shows its menu on enabling: the show is under way
  lobby.Terminate();                       // handed over before it came
  // Enough frames for the show under way to finish, so that finding no menu means it was hidden
  // and not merely late.
  Tick(30);
  EXPECT_EQ(ShownCount(typeid(ui::LobbyScreen)), 0);
  EXPECT_EQ(lobby.LobbyScreen(), nullptr);
}

// The lobby's scene replaced while the list is open (a restart): the screen goes with it.
TEST_F(LobbyTest, AnOpenListIsHiddenWithItsSceneAndDoesNotReturnToTheLobby) {
  LevelsController& levels = Levels();
  int terminated = 0;
  levels.OnTerminate.Subscribe([&] { ++terminated; });
  levels.Execute().Forget();
  ASSERT_TRUE(TickUntilShown<ui::LevelsScreen>());
  // Disabling the object stands in for the scene going away.
  levels.GetGameObject().SetActive(false);
  Tick();
  EXPECT_EQ(ShownCount(typeid(ui::LevelsScreen)), 0);
  EXPECT_FALSE(levels.IsExecuting());
  // The lobby that would answer the event goes with the same scene, so the list must close
  // silently.
  EXPECT_EQ(terminated, 0);
}

// OnExecute is counted as well as the screens, since a second start could go unnoticed if it ended
// up reusing the first screen.
TEST_F(LobbyTest, TheFightButtonTappedTwiceOpensTheLevelListOnce) {
  LevelsController& levels = Levels();
  int opened = 0;
  levels.OnExecute.Subscribe([&] { ++opened; });
  LobbyController& lobby = Lobby(levels);
  ASSERT_TRUE(TickUntilShown<ui::LobbyScreen>());
  ui::Button& fight = *lobby.LobbyScreen()->FightButton();
  // Two clicks before anything could change hands, then a second tap where the button was.
  fight.OnPointerClick().Invoke();
  fight.OnPointerClick().Invoke();
  Tap(fight);
  ASSERT_TRUE(TickUntilShown<ui::LevelsScreen>());
  // Gives a wrongly started second list time to appear before the counts are taken.
  Tick(10);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(ShownCount(typeid(ui::LevelsScreen)), 1);
  EXPECT_EQ(ShownCount(typeid(ui::LobbyScreen)), 0);
  // The list's own guard too.
  levels.Execute().Forget();
  Tick(10);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(ShownCount(typeid(ui::LevelsScreen)), 1);
}

TEST_F(LobbyTest, ClosingTheLevelListBringsTheLobbyMenuBack) {
  LevelsController& levels = Levels();
  LobbyController& lobby = Lobby(levels);
  ASSERT_TRUE(TickUntilShown<ui::LobbyScreen>());
  Tap(*lobby.LobbyScreen()->FightButton());
  ASSERT_TRUE(TickUntilShown<ui::LevelsScreen>());
  Tick(20);  // the fade-in
  Tap(*levels.LevelsScreen()->HideButton());
  ASSERT_TRUE(TickUntilShown<ui::LobbyScreen>());
  EXPECT_TRUE(lobby.IsExecuting());
  EXPECT_FALSE(levels.IsExecuting());
  EXPECT_EQ(ShownCount(typeid(ui::LevelsScreen)), 0);
  EXPECT_EQ(ShownCount(typeid(ui::LobbyScreen)), 1);
}

// Which flow the lobby opens by itself, and where each menu button leads.
TEST_F(LobbyTest, AFirstStartOpensTheCustomizationAndItsEndShowsTheMenu) {
  // Set before Lobby(), because the lobby reads the flag when it is enabled.
  customizationManager->SetIsNeedToDisplay(true);
  LevelsController& levels = Levels();
  LobbyController& lobby = Lobby(levels);
  Tick(10);
  EXPECT_EQ(customization->executed, 1);
  // The flag moves from the manager to the flow and is cleared at its source. Left set, it would
  // open the customization again each time the lobby took over.
  EXPECT_TRUE(customization->isNeedToDisplay);
  EXPECT_FALSE(customizationManager->IsNeedToDisplay());
  EXPECT_EQ(ShownCount(typeid(ui::LobbyScreen)), 0);
  customization->OnTerminate.Invoke();
  ASSERT_TRUE(TickUntilShown<ui::LobbyScreen>());
  // Still 1: the end of the flow led to the menu and did not start the flow again.
  EXPECT_EQ(customization->executed, 1);
  Tap(*lobby.LobbyScreen()->CustomizationButton());
  EXPECT_EQ(customization->executed, 2);
  EXPECT_EQ(ShownCount(typeid(ui::LobbyScreen)), 0);
  customization->OnTerminate.Invoke();
  ASSERT_TRUE(TickUntilShown<ui::LobbyScreen>());
  Tap(*lobby.LobbyScreen()->EquipmentsButton());
  EXPECT_EQ(equipments->executed, 1);
}

// Here the equipment manager's flag picks the flow, and it is used up in the same way.
TEST_F(LobbyTest, BackFromAFightsEquipmentButtonTheLobbyOpensTheEquipment) {
  equipmentsManager->SetIsNeedToDisplay(true);
  LevelsController& levels = Levels();
  Lobby(levels);
  Tick(10);
  EXPECT_EQ(equipments->executed, 1);
  EXPECT_FALSE(equipmentsManager->IsNeedToDisplay());
  EXPECT_EQ(customization->executed, 0);
  EXPECT_EQ(ShownCount(typeid(ui::LobbyScreen)), 0);
}

TEST_F(LobbyTest, TheDevelopersCoinsButtonAddsExactly1000EachTime) {
  LevelsController& levels = Levels();
  LobbyController& lobby = Lobby(levels);
  ASSERT_TRUE(TickUntilShown<ui::LobbyScreen>());
  // Counts a missing Coins item as 0, so the test works whether or not the inventory holds the
  // item before the first tap.
  auto coins = [this] {
    auto item = inventory->GetItem("Coins");
    return item ? item->Amount()->Value() : 0;
  };
  const auto before = coins();
  Tap(*lobby.LobbyScreen()->CheatCoinsButton());
  EXPECT_EQ(coins(), before + 1000);
  Tap(*lobby.LobbyScreen()->CheatCoinsButton());
  EXPECT_EQ(coins(), before + 2000);
  lobby.Terminate();
  // Called directly because after Terminate() the menu and its button are no longer there to tap.
  lobby.OnCheatCoinsButtonClick();  // also while another flow is in front
  EXPECT_EQ(coins(), before + 3000);
}

}  // namespace
}  // namespace ragduel::lobby
