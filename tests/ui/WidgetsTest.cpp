// The widgets: buttons' selected look, the level button's looks and taps, the price's colour as
// the coins change, bars, the grid and vertical fitters, the drag rotator.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "economy/InventoryFixture.h"
#include "economy/ItemPrice.h"
#include "engine/core/Core.h"
#include "engine/uikit/UiKit.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/Indicators.h"
#include "ui/widgets/LayoutFitters.h"
#include "ui/widgets/Rotator.h"

namespace ragduel::ui {
namespace {

using engine::GameObject;

// A scene to hold the widgets, beside the inventory's save store.
class WidgetsTest : public economy::InventoryFixture {
 protected:
  // Destroys the application, and the scene with it, before the base fixture's own members go.
  // `scene` and references from Create must not be used afterwards.
  void TearDown() override { app.reset(); }
  // Without a parent the object is placed at the root of the scene.
  GameObject& Create(const std::string& name, GameObject* parent = nullptr) {
    return scene->CreateGameObject(name, parent ? &parent->GetTransform() : nullptr);
  }

  // Has to stay declared before `scene`, whose initialiser calls into it: members are initialised
  // in the order of declaration.
  std::unique_ptr<engine::Application> app = std::make_unique<engine::Application>();
  engine::Scene* scene = &app->Scenes().CreateScene("Widgets");
};

TEST_F(WidgetsTest, SelectAndDeselectChangeTheLookAndRaiseEventsButNeverIsSelected) {
  // Runs the same steps for both authored values with new objects each time, so IsSelected can be
  // compared with each value after identical calls.
  for (const bool startsSelected : {false, true}) {
    GameObject& object = Create("Button");
    GameObject& selectedLook = Create("Selected", &object);
    auto& button = object.AddComponent<Button>();
    button.SetSelectedStateObject(&selectedLook);
    button.SetStartsSelected(startsSelected);
    std::vector<std::string> heard;
    button.OnSelected().Subscribe([&](attributes::ISelectable& which) {
      // The event hands out the interface, so the button is converted to the same type before the
      // addresses are compared.
      EXPECT_EQ(&which, static_cast<attributes::ISelectable*>(&button));
      heard.push_back("selected");
    });
    button.OnDeselected().Subscribe([&](attributes::ISelectable&) { heard.push_back("deselected"); });

    // Comes first on purpose: in the pass that starts unselected nothing changes, yet the event is
    // still expected. Deselect does not skip a button that is already deselected.
    button.Deselect();
    EXPECT_FALSE(selectedLook.ActiveSelf());
    button.Select();
    EXPECT_TRUE(selectedLook.ActiveSelf());
    EXPECT_EQ(heard, (std::vector<std::string>{"deselected", "selected"}));
    EXPECT_EQ(button.IsSelected(), startsSelected) << "IsSelected keeps what was authored";
  }
}

// Checks that the icon's tint comes on top of what a plain button does: the selected look and the
// event must still follow.
TEST_F(WidgetsTest, MenuButtonTintsItsIconThenActsAsAButton) {
  GameObject& object = Create("Tab");
  auto& icon = Create("Icon", &object).AddComponent<engine::uikit::Image>();
  GameObject& selectedLook = Create("Selected", &object);
  auto& tab = object.AddComponent<MenuButton>();
  tab.SetSelectedStateObject(&selectedLook);
  // The two colours differ from each other, so each comparison below tells which one was applied.
  const engine::render::Color on{1.0f, 0.5f, 0.0f, 1.0f}, off{0.2f, 0.2f, 0.2f, 1.0f};
  tab.SetIcon(&icon, on, off);
  int selections = 0;
  tab.OnSelected().Subscribe([&](attributes::ISelectable&) { ++selections; });
  tab.Select();
  EXPECT_EQ(icon.GetColor(), on);
  EXPECT_TRUE(selectedLook.ActiveSelf());
  EXPECT_EQ(selections, 1);
  tab.Deselect();
  EXPECT_EQ(icon.GetColor(), off);
  EXPECT_FALSE(selectedLook.ActiveSelf());
}

// One level's input and what the button should make of it. `stars` is what the caller passes and
// `starsShown` is what is left after limiting it to the objects present.
struct LevelCase {
  const char* name;
  int stars;
  bool available;
  bool passed;
  // Between 0 and the three star objects: 7 stars show 3, and -1 shows none.
  int starsShown;
  const char* look;  // which of the three state objects shows ("" for none)
  bool selects;      // a tap raises OnLevelSelected
};

// WidgetsTest is already a gtest fixture, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class LevelButtonTest : public WidgetsTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelButtonTest, ShowsItsStarsAndLookAndSelectsOnlyWhenAvailable) {
  const LevelCase& c = GetParam();
  GameObject& object = Create("LevelButton");
  auto& idText = Create("Id", &object).AddComponent<engine::uikit::Text>();
  std::vector<GameObject*> stars;
  // The order in this vector is the order in which the stars light up.
  for (int i = 0; i < 3; ++i) stars.push_back(&Create("Star", &object));
  GameObject& locked = Create("NotAvailable", &object);
  GameObject& open = Create("Available", &object);
  GameObject& passed = Create("Passed", &object);
  auto& button = object.AddComponent<LevelButton>();
  button.SetIdText(&idText);
  button.SetStarsObjects(stars);
  button.SetStateObjects(&locked, &open, &passed);
  // Makes every case start from three stars and the passed look, so the second Initialize has to
  // switch things off as well as on.
  button.Initialize(3, 3, true, true);  // a previous page's level: everything shown
  button.Initialize(12, c.stars, c.available, c.passed);

  EXPECT_EQ(idText.GetText(), "12");
  EXPECT_EQ(button.Id(), 12);
  int shown = 0;
  for (std::size_t i = 0; i < stars.size(); ++i) {
    if (stars[i]->ActiveSelf()) ++shown;
    // With 2 stars, indexes 0 and 1 must be active and index 2 inactive. A right count with the
    // wrong stars lit would fail here.
    EXPECT_EQ(stars[i]->ActiveSelf(), static_cast<int>(i) < c.starsShown) << "the first stars show, in order";
  }
  EXPECT_EQ(shown, c.starsShown);
  const std::string look = c.look;
  // The three checks together allow at most one look at a time, and none for a level that is
  // passed but not available.
  EXPECT_EQ(locked.ActiveSelf(), look == "locked");
  EXPECT_EQ(open.ActiveSelf(), look == "open");
  EXPECT_EQ(passed.ActiveSelf(), look == "passed");

  std::vector<std::int32_t> selected;
  button.OnLevelSelected.Subscribe([&](std::int32_t id) { selected.push_back(id); });
  button.PointerClick(input::InputData());
  // Compares the whole list, so a tap that raised the event twice would fail as surely as a
  // missing one.
  EXPECT_EQ(selected, c.selects ? std::vector<std::int32_t>{12} : std::vector<std::int32_t>{});
}

// Availability alone decides whether a tap selects. The last case has a passed level with one
// star, yet it shows no look and ignores the tap because it is not available.
INSTANTIATE_TEST_SUITE_P(Cases, LevelButtonTest,
                         ::testing::Values(LevelCase{"Locked", 0, false, false, 0, "locked", false},
                                           LevelCase{"Open", 0, true, false, 0, "open", true},
                                           LevelCase{"PassedWithTwoStars", 2, true, true, 2, "passed", true},
                                           LevelCase{"MoreStarsThanObjects", 7, true, true, 3, "passed", true},
                                           LevelCase{"NegativeStars", -1, true, false, 0, "open", true},
                                           LevelCase{"PassedButNotAvailable", 1, false, true, 1, "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WidgetsTest, ALevelButtonHearsNoTapWhileDisabled) {
  GameObject& object = Create("LevelButton");
  auto& button = object.AddComponent<LevelButton>();
  // Available, so that the tap below is able to raise the event.
  button.Initialize(1, 0, true, false);
  int selected = 0;
  button.OnLevelSelected.Subscribe([&](std::int32_t) { ++selected; });
  // Switching the object off must drop the tap listener that switching it on adds again. If the
  // first one stayed, the single click would count 2.
  object.SetActive(false);
  object.SetActive(true);
  button.PointerClick(input::InputData());
  EXPECT_EQ(selected, 1) << "re-enabling listens once, not twice";
}

// The coins at the end are coins + earned - spent, and the price is affordable when that is at
// least `price`.
struct PriceCase {
  const char* name;
  int coins;      // held before the price is set
  int price;
  int earned;     // coins added afterwards
  int spent;      // coins removed after that
  bool affordable;
};

class ItemPricerTest : public WidgetsTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(ItemPricerTest, ColoursThePriceByTheCoinsHeldAndFollowsThem) {
  const PriceCase& c = GetParam();
  // With no coins the inventory starts without the item, rather than with a count of 0, so the
  // pricer has to notice an item that appears later.
  auto inventory = Start(c.coins > 0 ? std::vector<economy::ItemParameters>{{"Coins", c.coins}}
                                     : std::vector<economy::ItemParameters>{});
  GameObject& object = Create("Pricer");
  auto& text = Create("Text", &object).AddComponent<engine::uikit::Text>();
  auto& pricer = object.AddComponent<ItemPricer>();
  const engine::render::Color yes{0.0f, 1.0f, 0.0f, 1.0f}, no{1.0f, 0.0f, 0.0f, 1.0f};
  // The view and the inventory are set before the price, because Initialize already writes the
  // text and picks the colour from both.
  pricer.SetView(&text, "Buy ", yes, no);
  pricer.Construct(inventory);
  pricer.Initialize(std::make_shared<economy::ItemPrice>("Coins", c.price));
  // Skipped at zero, so the cases without changes check the colour that Initialize chose by
  // itself.
  if (c.earned) inventory->AddItem("Coins", c.earned);
  if (c.spent) inventory->RemoveItem("Coins", c.spent);
  EXPECT_EQ(text.GetText(), "Buy " + std::to_string(c.price));
  EXPECT_EQ(text.GetColor(), c.affordable ? yes : no);
}

// Both directions of the limit are covered: 99 + 1 = 100 reaches a price of 100, while 150 - 60 =
// 90 falls below it. Exactly 100 counts as enough.
INSTANTIATE_TEST_SUITE_P(Cases, ItemPricerTest,
                         ::testing::Values(PriceCase{"OneCoinShort", 99, 100, 0, 0, false},
                                           PriceCase{"EarningTheLastCoinRecolours", 99, 100, 1, 0, true},
                                           PriceCase{"Exactly", 100, 100, 0, 0, true},
                                           PriceCase{"SpendingBelowRecolours", 150, 100, 0, 60, false},
                                           PriceCase{"FirstCoinsEverArrive", 0, 100, 120, 0, true},
                                           PriceCase{"FreeWithSomeCoins", 5, 0, 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WidgetsTest, ANewPriceStopsFollowingTheOldOnesItem) {
  auto inventory = Start({{"Coins", 10}, {"sword_01", 1}});
  GameObject& object = Create("Pricer");
  auto& text = Create("Text", &object).AddComponent<engine::uikit::Text>();
  auto& pricer = object.AddComponent<ItemPricer>();
  pricer.SetView(&text, "", {0, 1, 0, 1}, {1, 0, 0, 1});
  pricer.Construct(inventory);
  pricer.Initialize(std::make_shared<economy::ItemPrice>("Coins", 5));
  // The second price replaces the first, and the pricer must then follow swords and let go of the
  // coins.
  pricer.Initialize(std::make_shared<economy::ItemPrice>("sword_01", 2));
  // A marker: a repaint would overwrite it, so it shows whether a change of the inventory reached
  // the pricer.
  text.SetText("untouched");
  inventory->AddItem("Coins", 100);
  EXPECT_EQ(text.GetText(), "untouched") << "the coins no longer pay this price";
  // The sword count goes from 1 to 2 and meets the price of 2, so the text is written again in the
  // affordable colour.
  inventory->AddItem("sword_01", 1);
  EXPECT_EQ(text.GetText(), "2");
  EXPECT_EQ(text.GetColor(), (engine::render::Color{0, 1, 0, 1}));
}

TEST_F(WidgetsTest, StatProgressFillsItsImageClamped) {
  GameObject& object = Create("Bar");
  auto& fill = Create("Fill", &object).AddComponent<engine::uikit::Image>();
  // The fill amount matters only for an image of the Filled type.
  fill.SetType(engine::uikit::ImageType::Filled);
  auto& bar = object.AddComponent<StatProgress>();
  bar.SetProgressImage(&fill);
  // Pairs of input and expected fill. Values outside 0 to 1 stop at the nearer end. NaN needs care
  // of its own, since comparisons with it are false and a plain clamp can let it through; it must
  // become 0.
  const std::vector<std::pair<float, float>> cases{{0.0f, 0.0f},  {0.25f, 0.25f},          {1.0f, 1.0f},
                                                   {1.5f, 1.0f},  {-0.5f, 0.0f},           {0.0f / 1.0f, 0.0f},
                                                   {std::nanf(""), 0.0f}};
  for (const auto& [value, expected] : cases) {
    bar.SetProgress(value);
    EXPECT_FLOAT_EQ(fill.FillAmount(), expected) << "value " << value;
    // The bar reports the limited value, not the one passed in: after 1.5 it says 1.
    EXPECT_FLOAT_EQ(bar.Progress(), expected);
  }
}

TEST_F(WidgetsTest, SwitchableShowsOneOfItsTwoLooks) {
  GameObject& object = Create("Star");
  GameObject& on = Create("On", &object);
  GameObject& off = Create("Off", &object);
  auto& star = object.AddComponent<SwitchableUiElement>();
  star.SetStateObjects(&on, &off);
  star.Activate();
  EXPECT_TRUE(on.ActiveSelf());
  EXPECT_FALSE(off.ActiveSelf());
  EXPECT_TRUE(star.IsActivated());
  // Both objects are checked after each call, since a switch has to turn one look off as well as
  // the other on.
  star.Deactivate();
  EXPECT_FALSE(on.ActiveSelf());
  EXPECT_TRUE(off.ActiveSelf());
}

// A fixed column count leaves the width alone and fits the height to the rows; a fixed row count
// does the reverse.
struct GridCase {
  const char* name;
  engine::uikit::GridConstraint constraint;
  int perLine;
  // Zero items leave only the padding, while a negative count leaves the rect as it was.
  int count;
  engine::Vec2 expected;  // the rect's size afterwards (it starts at 500 × 400)
};

class GridFitterTest : public WidgetsTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridFitterTest, SizesTheGridToItsLines) {
  const GridCase& c = GetParam();
  GameObject& object = Create("Grid");
  auto& rect = object.AddComponent<engine::uikit::RectTransform>();
  // The axis that is not fitted must keep its value from here, 500 wide or 400 high.
  rect.SetSizeDelta({500.0f, 400.0f});
  auto& grid = object.AddComponent<engine::uikit::GridLayoutGroup>();
  grid.SetCellSize({200.0f, 100.0f});
  grid.SetSpacing({20.0f, 10.0f});
  // Both axes add up to 10, but left and right differ, so counting one side twice would give 6 or
  // 14.
  grid.SetPadding({.left = 3.0f, .right = 7.0f, .top = 5.0f, .bottom = 5.0f});
  grid.SetConstraint(c.constraint, c.perLine);
  auto& fitter = object.AddComponent<GridLayoutSizeFitter>();
  fitter.Set(&grid, &rect);
  fitter.FitToContent(c.count);
  EXPECT_EQ(rect.SizeDelta(), c.expected);
}

using engine::uikit::GridConstraint;
// Lines are the count divided by the line length, rounded up, and each adds a cell plus a spacing,
// the last one included. Seven in three columns make 3 rows: 10 + 3 * (100 + 10) = 340. Five in
// two rows make 3 columns: 10 + 3 * (200 + 20) = 670.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridFitterTest,
    ::testing::Values(GridCase{"SevenInThreeColumns", GridConstraint::FixedColumnCount, 3, 7, {500.0f, 340.0f}},
                      GridCase{"SixFillTwoRowsExactly", GridConstraint::FixedColumnCount, 3, 6, {500.0f, 230.0f}},
                      GridCase{"NoneKeepsOnlyPadding", GridConstraint::FixedColumnCount, 3, 0, {500.0f, 10.0f}},
                      GridCase{"NegativeChangesNothing", GridConstraint::FixedColumnCount, 3, -1, {500.0f, 400.0f}},
                      GridCase{"FiveInTwoRowsGrowsWide", GridConstraint::FixedRowCount, 2, 5, {670.0f, 400.0f}},
                      GridCase{"OneRow", GridConstraint::FixedRowCount, 1, 1, {230.0f, 400.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WidgetsTest, GridFitterRejectsAFlexibleGrid) {
  GameObject& object = Create("Grid");
  auto& rect = object.AddComponent<engine::uikit::RectTransform>();
  auto& grid = object.AddComponent<engine::uikit::GridLayoutGroup>();
  auto& fitter = object.AddComponent<GridLayoutSizeFitter>();
  fitter.Set(&grid, &rect);
  // No constraint was set on this grid, so there is no line length from which to work out a size,
  // and the fitter throws instead of guessing.
  EXPECT_THROW(fitter.FitToContent(3), std::out_of_range);
}

TEST_F(WidgetsTest, VerticalFitterCountsEveryActiveRectBelowAtAnyDepth) {
  GameObject& canvas = Create("Canvas");
  canvas.AddComponent<engine::uikit::RectTransform>();
  canvas.AddComponent<engine::uikit::Canvas>();
  GameObject& list = Create("List", &canvas);
  auto& rect = list.AddComponent<engine::uikit::RectTransform>();
  rect.SetSizeDelta({300.0f, 50.0f});
  auto& group = list.AddComponent<engine::uikit::VerticalLayoutGroup>();
  group.SetSpacing(10.0f);
  group.SetPadding({.left = 0.0f, .right = 0.0f, .top = 4.0f, .bottom = 6.0f});
  // Makes a row of the given height under any parent, so that the same helper builds direct and
  // nested rows.
  auto row = [&](GameObject& parent, float height) -> GameObject& {
    GameObject& object = Create("Row", &parent);
    object.AddComponent<engine::uikit::RectTransform>().SetSizeDelta({300.0f, height});
    return object;
  };
  // Kept by reference because the next row is placed inside it.
  GameObject& first = row(list, 100.0f);
  row(first, 40.0f);  // nested: counted too
  row(list, 60.0f);
  row(list, 500.0f).SetActive(false);  // inactive: not counted
  auto& fitter = list.AddComponent<VerticalLayoutSizeFitter>();
  fitter.Set(&group, &rect);
  fitter.FitToContent();
  // Three active rects lie below the list: 200 of height, 3 gaps of 10 and 10 of padding make 240.
  // The nested row brings its own gap, the inactive one brings neither height nor gap, and the
  // width stays at 300.
  EXPECT_EQ(rect.SizeDelta(), engine::Vec2(300.0f, 100.0f + 40.0f + 60.0f + 3 * 10.0f + 4.0f + 6.0f));
}

}  // namespace
}  // namespace ragduel::ui

namespace ragduel::ui {
namespace {

// A finger that came down at x = 100 and is now at `x`.
struct Finger {
  // Shared by the successive InputData, so the touch carries its history from press to drag to
  // release.
  std::shared_ptr<input::Touch> touch = std::make_shared<input::Touch>();
  input::InputData At(float x, bool contact = true) {
    // The first call presses at x = 100 before moving to `x`. Later calls find the touch in
    // contact and only move it, so a drag is measured from the earlier position and a release does
    // not start a new press.
    if (!touch->Contact()) touch->Update(input::Pointer{.contact = true, .position = {100.0f, 500.0f}});
    touch->Update(input::Pointer{.contact = contact, .position = {x, 500.0f}});
    return input::InputData(input::Pointer{.contact = contact, .position = {x, 500.0f}}, touch, nullptr);
  }
};

TEST_F(WidgetsTest, RotatorTurnsThePreviewWhileDraggedAndBackAfterTheResetTime) {
  GameObject& stand = Create("Stand");
  // A start other than the identity, so that returning to the initial rotation differs from
  // resetting to zero.
  const engine::Quat initial = glm::angleAxis(glm::radians(30.0f), engine::Vec3(0.0f, 1.0f, 0.0f));
  // Must come before the rotator is created, since it is the orientation at creation that it
  // returns to.
  stand.GetTransform().SetLocalRotation(initial);
  auto& rotator = Create("Preview").AddComponent<Rotator>(stand.GetTransform(),
                                                          RotatorSettings{.angleSpeed = 0.5f, .angleResetSpeed = 1.0f,
                                                                          .resetTime = 1.0f});
  Finger finger;
  rotator.PointerDown(finger.At(100.0f));
  rotator.PointerDrag(finger.At(40.0f));  // 60 px left: +30 degrees of yaw
  // The drag adds to the starting yaw: 30 + 60 px * 0.5 degrees per pixel = 60.
  const float yaw = glm::degrees(glm::eulerAngles(stand.GetTransform().LocalRotation()).y);
  EXPECT_NEAR(yaw, 60.0f, 0.01f);
  rotator.PointerUp(finger.At(40.0f, false));
  EXPECT_FALSE(rotator.IsRotating());
  // 30 frames make 0.5 s of the 1 s wait, so the stand must not have moved yet.
  for (int frame = 0; frame < 30; ++frame) app->Tick(1.0f / 60.0f);  // half the reset time
  EXPECT_NEAR(glm::degrees(glm::eulerAngles(stand.GetTransform().LocalRotation()).y), 60.0f, 0.01f)
      << "it waits for the reset time";
  // 70 frames in all, about 10 past the wait: the way back has begun, but most of the 30 degrees
  // remain.
  for (int frame = 0; frame < 40; ++frame) app->Tick(1.0f / 60.0f);  // past it: a few steps of 1 degree
  // The dot product of two unit quaternions is 1 or -1 when they stand for the same rotation,
  // hence the absolute value. Below 1 means still turned away.
  EXPECT_LT(std::abs(glm::dot(stand.GetTransform().LocalRotation(), initial)), 1.0f - 1e-6f);
  // Now 110 frames, about 50 past the wait, which is more than the 30 steps of one degree the
  // return takes.
  for (int frame = 0; frame < 40; ++frame) app->Tick(1.0f / 60.0f);
  EXPECT_NEAR(std::abs(glm::dot(stand.GetTransform().LocalRotation(), initial)), 1.0f, 1e-6f)
      << "back to the orientation it had on creation";
  EXPECT_FALSE(rotator.IsResetting());
}

}  // namespace
}  // namespace ragduel::ui
