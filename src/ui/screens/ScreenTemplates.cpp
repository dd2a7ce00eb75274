// The templates of the screens ("ui/<Screen>" in the catalog), put together from the style's
// pieces at the 1920×1080 reference. Everything a player reads sits inside the central 1400 units
// (a 4:3 window is 1440 wide); only the corners' small controls anchor to the edges. Each screen's
// objects are named after its controls, so a scripted run taps "VictoryScreen/NextButton".
#include <string>
#include <vector>

#include "economy/InventoryManager.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/uikit/UiKit.h"
#include "equipment/EquipmentsManager.h"
#include "ui/ScreenAnimations.h"
#include "ui/screens/EquipmentScreen.h"
#include "ui/screens/Screens.h"
#include "ui/screens/TemplateParts.h"
#include "ui/screens/SettingsScreenTemplate.h"
#include "ui/style/ItemPictures.h"
#include "ui/style/LocationPictures.h"
#include "ui/style/UiStyle.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/Indicators.h"
#include "ui/widgets/StatePanels.h"

namespace ragduel::ui {

namespace {

using namespace engine;
using namespace engine::uikit;
using namespace templates;
namespace palette = style::palette;
namespace type = style::type;
using style::Icon;

// A star indicator: the off star, and the on star over it while switched on.
SwitchableUiElement& Star(Scene& scene, Transform& parent, const std::string& name, Vec2 anchor, float side,
                          Vec2 position) {
  GameObject& object = style::At(scene, parent, name, anchor, {side, side}, position);
  GameObject& off = style::Fill(scene, object.GetTransform(), "Off");
  style::IconImage(off, Icon::StarOff);
  GameObject& on = style::Fill(scene, object.GetTransform(), "On");
  style::IconImage(on, Icon::Star);
  // Starts switched off. The component is added to the parent object, which stays active, so
  // hiding either picture does not disable the component that switches them.
  on.SetActive(false);
  auto& star = object.AddComponent<SwitchableUiElement>();
  // The on object goes first, the off object second. Both are plain GameObject pointers, so
  // swapped arguments would still compile and turn the star's meaning around.
  star.SetStateObjects(&on, &off);
  return star;
}

// A row of `count` buttons of `width`, `gap` apart, centred at `y` below the parent's centre.
std::vector<float> RowPositions(int count, float width, float gap) {
  std::vector<float> xs;
  // The row is count widths plus count - 1 gaps. Each x is a button's centre measured from the
  // middle of the row: 5 buttons of 180 with gaps of 22 make 988, so the first centre is -494 + 90
  // = -404 and the rest follow 202 apart, up to 404. Only x values are returned; the caller
  // chooses y. A count of 0 gives an empty vector.
  const float total = static_cast<float>(count) * width + static_cast<float>(count - 1) * gap;
  for (int i = 0; i < count; ++i) xs.push_back(-total / 2.0f + width / 2.0f + static_cast<float>(i) * (width + gap));
  return xs;
}

// Builds the lobby straight on the root, without a dialog, and with a clear root colour so the
// arena stays visible. ScreenRoot hands the root object back through its last argument, so it has
// to run before anything is placed. The Json parameter is unnamed because the layout takes nothing
// from it.
GameObject& BuildLobbyScreen(Scene& scene, Transform* parent, const json::Json&) {
  GameObject* root = nullptr;
  auto& screen = ScreenRoot<LobbyScreen>(scene, parent, "LobbyScreen", render::Color::Clear(), root);
  Transform& at = root->GetTransform();
  // A title band over the arena, the fighter between it and the buttons.
  GameObject& band = style::At(scene, at, "TitleBand", Top, {760.0f, 150.0f}, {0.0f, 40.0f});
  style::Panel(band, {palette::Panel.r, palette::Panel.g, palette::Panel.b, 0.85f}).SetRaycastTarget(false);
  style::Label(style::Fill(scene, band.GetTransform(), "Title", 10.0f), "RAGDUEL", type::Title, palette::Accent);

  auto& fight = MakeButton(scene, at, "FightButton", Bottom, {480.0f, 150.0f}, {0.0f, -60.0f}, "FIGHT", palette::Go,
                           type::Heading);
  // The side buttons are lower than the fight button, so their offsets differ to line up the
  // centres: 75 + 120 / 2 and 60 + 150 / 2 both give 135 above the bottom edge. Sideways they span
  // 300 to 640 from the middle, which leaves 60 next to the fight button's edge at 240.
  auto& equipments = MakeButton(scene, at, "EquipmentsButton", Bottom, {340.0f, 120.0f}, {-470.0f, -75.0f}, "Equipment",
                                palette::Neutral);
  // A gold mark on the equipment button while the shop has a piece the player has not worn yet.
  GameObject& novelty =
      style::At(scene, equipments.GetTransform(), "NoveltyPanel", TopRight, {44.0f, 44.0f}, {14.0f, -14.0f});
  // The mark is a child of its own so that it can be switched while the panel carrying
  // EquipmentsNoveltyPanel stays active. It starts hidden.
  GameObject& mark = style::Fill(scene, novelty.GetTransform(), "New");
  // A radius of 22 is half the 44 side, which makes the mark a circle. It is no raycast target, so
  // a tap on it is left to the equipment button below.
  style::Panel(mark, palette::Accent, 22).SetRaycastTarget(false);
  mark.SetActive(false);
  novelty.AddComponent<EquipmentsNoveltyPanel>().SetNoveltyStatusObject(&mark);
  auto& customization = MakeButton(scene, at, "CustomizationButton", Bottom, {340.0f, 120.0f}, {470.0f, -75.0f},
                                   "Customize", palette::Neutral);
  // The developer's coins: a small coin button in the corner.
  GameObject& cheat = style::At(scene, at, "CheatCoinsButton", TopRight, {270.0f, 100.0f}, {-30.0f, 30.0f});
  // Unlike the decorative panels, this one stays a raycast target: it is the surface that takes
  // the taps for the Button added to the same object below.
  style::Panel(cheat, palette::Inset, style::ButtonRadius);
  style::IconImage(style::At(scene, cheat.GetTransform(), "Coin", {0.0f, 0.5f}, {70.0f, 70.0f}, {18.0f, 0.0f}),
                   Icon::Coin);
  style::Label(style::At(scene, cheat.GetTransform(), "Label", {1.0f, 0.5f}, {170.0f, 80.0f}, {-14.0f, 0.0f}), "+1000",
               type::Body, palette::Accent);
  auto& cheatButton = cheat.AddComponent<Button>();
  CoinsCounter(scene, at, TopLeft, {30.0f, 30.0f});
  MakeSettingsButton(scene, at, TopLeft, {30.0f, 150.0f});
  // The order is customization, equipment, fight, coins, not the left-to-right order on the
  // screen. Check it against SetButtons when adding or moving a button.
  screen.SetButtons(&customization, &equipments, &fight, &cheatButton);
  AddScreenAnimations(screen);
  return *root;
}

// One level: its number, three stars, and the locked / open / passed looks.
LevelButton& MakeLevelButton(Scene& scene, Transform& parent, int index, Vec2 position) {
  // The index counts from 0 while the object's name counts from 1, so index 0 becomes
  // "LevelButton1", the name a scripted tap uses.
  GameObject& object =
      style::At(scene, parent, "LevelButton" + std::to_string(index + 1), Centre, {180.0f, 190.0f}, position);
  style::Panel(object, palette::Neutral, style::ButtonRadius);
  // The open look is an accent plate with a neutral face inset by 6, which leaves a 6 unit border.
  // It is created before the number and the stars so that they are drawn on top of it.
  GameObject& open = style::Fill(scene, object.GetTransform(), "Available", 0.0f);
  style::Panel(open, palette::Accent, style::ButtonRadius).SetRaycastTarget(false);
  GameObject& openFace = style::Fill(scene, open.GetTransform(), "Face", 6.0f);
  style::Panel(openFace, palette::Neutral, style::ButtonRadius - 4).SetRaycastTarget(false);
  GameObject& number = style::At(scene, object.GetTransform(), "Id", Top, {170.0f, 110.0f}, {0.0f, 14.0f});
  auto& idText = style::Label(number, "1", type::Heading + 8);
  std::vector<GameObject*> stars;
  for (int star = 0; star < 3; ++star) {
    // Offsets of -52, 0 and 52 for stars 48 wide leave gaps of 4. The empty slot and the lit star
    // share the same place, so hiding the lit one uncovers the slot.
    const Vec2 at{(static_cast<float>(star) - 1.0f) * 52.0f, -22.0f};
    style::IconImage(style::At(scene, object.GetTransform(), "StarSlot", Bottom, {48.0f, 48.0f}, at), Icon::StarOff);
    GameObject& on =
        style::At(scene, object.GetTransform(), "Star" + std::to_string(star + 1), Bottom, {48.0f, 48.0f}, at);
    style::IconImage(on, Icon::Star);
    // Only the lit stars are collected, from left to right; the slots beneath them are never
    // handed to the button and stay as they are.
    stars.push_back(&on);
  }
  // The badge hangs over the top right corner by 14 each way, and a radius of 32 on a side of 64
  // makes it round.
  GameObject& passed = style::At(scene, object.GetTransform(), "Passed", TopRight, {64.0f, 64.0f}, {14.0f, -14.0f});
  style::Panel(passed, palette::Go, 32).SetRaycastTarget(false);
  style::IconImage(style::Fill(scene, passed.GetTransform(), "Check", 12.0f), Icon::Check);
  // Created last among the children, so the locked plate covers the number and the stars. Anything
  // added after it would show through on a locked level.
  GameObject& locked = style::Fill(scene, object.GetTransform(), "NotAvailable");
  style::Panel(locked, palette::Locked, style::ButtonRadius).SetRaycastTarget(false);
  style::IconImage(style::Fill(scene, locked.GetTransform(), "Lock", 45.0f), Icon::Lock);
  auto& button = object.AddComponent<LevelButton>();
  button.SetIdText(&idText);
  button.SetStarsObjects(stars);
  // The order is locked, open, passed. The three are the same pointer type, so a mix-up would
  // compile and show the wrong look.
  button.SetStateObjects(&locked, &open, &passed);
  // Called after the setters, so the button already holds its text, stars and state objects when
  // it takes its first values. The id is the 1-based number that the object's name uses.
  button.Initialize(index + 1, 0, false, false);
  return button;
}

// Builds one page of ten level buttons in two rows of five, with the arrows outside the page panel
// and the location picture behind it. The background is the first child created, which keeps it
// behind the rest.
GameObject& BuildLevelsScreen(Scene& scene, Transform* parent, const json::Json&) {
  GameObject* root = nullptr;
  auto& screen = ScreenRoot<LevelsScreen>(scene, parent, "LevelsScreen", palette::Page, root);
  Transform& at = root->GetTransform();
  // The location's picture behind the page, painted from its arena; transparent until a page
  // names a location.
  GameObject& background = style::Fill(scene, at, "Background");
  auto& backgroundImage = background.AddComponent<Image>();
  backgroundImage.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  backgroundImage.SetRaycastTarget(false);
  GameObject& panel = style::Dialog(scene, at, "Page", {1100.0f, 820.0f}, {0.0f, 20.0f});
  auto& location = Heading(scene, panel.GetTransform(), "Arena", 40.0f, type::Heading, palette::Accent);
  std::vector<LevelButton*> levels;
  // The centres run from -404 to 404, so the row reaches 494 to each side of the middle and leaves
  // 56 to the edge of the 1100 wide panel.
  const auto xs = RowPositions(5, 180.0f, 22.0f);
  // The remainder picks the column and i < 5 the row: i = 7 is column 2 at x = 0 in the lower row,
  // which is LevelButton8. The rows are 250 apart for buttons 190 high, so 60 stays free between
  // them.
  for (int i = 0; i < 10; ++i)
    levels.push_back(&MakeLevelButton(scene, panel.GetTransform(), i,
                                      {xs[static_cast<std::size_t>(i % 5)], i < 5 ? -90.0f : 160.0f}));
  // The arrows are children of the root, not of the panel, and repeat the panel's y of 20 to stay
  // level with it. At 630 with a side of 110 they span 575 to 685: clear of the panel's edge at
  // 550 and inside the central 1400 units.
  auto& previous = IconButton(scene, at, "PreviousLevelsPageButton", Centre, 110.0f, {-630.0f, 20.0f}, Icon::ArrowLeft,
                              palette::Neutral);
  auto& next = IconButton(scene, at, "NextLevelsPageButton", Centre, 110.0f, {630.0f, 20.0f}, Icon::ArrowRight,
                          palette::Neutral);
  auto& hide = IconButton(scene, panel.GetTransform(), "HideButton", TopRight, 96.0f, {-24.0f, 24.0f}, Icon::Close,
                          palette::Stop);
  // The level buttons are passed in creation order, so position 0 in the vector is LevelButton1.
  screen.SetControls(&previous, &next, &hide, levels);
  screen.SetBackground(&backgroundImage, &location, style::LocationPictures());
  AddScreenAnimations(screen);
  return *root;
}

// Builds the pause dialog as one column of buttons. The first four start 135 apart, a height of
// 110 plus a gap of 25. The exit button starts at 780, 45 below the end of the quit button at 735,
// which sets it apart; it ends at 880 and leaves 50 to the bottom of the dialog.
GameObject& BuildPauseScreen(Scene& scene, Transform* parent, const json::Json&) {
  GameObject* root = nullptr;
  auto& screen = ScreenRoot<PauseScreen>(scene, parent, "PauseScreen", palette::Page, root);
  GameObject& dialog = style::Dialog(scene, root->GetTransform(), "Dialog", {720.0f, 930.0f});
  Transform& at = dialog.GetTransform();
  Heading(scene, at, "Paused", 50.0f, type::Title, palette::Text);
  auto& resume = MakeButton(scene, at, "ReturnButton", Top, {560.0f, 110.0f}, {0.0f, 220.0f}, "Resume", palette::Go);
  auto& restart = MakeButton(scene, at, "RestartButton", Top, {560.0f, 110.0f}, {0.0f, 355.0f}, "Restart",
                             palette::Neutral);
  auto& equipments = MakeButton(scene, at, "EquipmentsButton", Top, {560.0f, 110.0f}, {0.0f, 490.0f}, "Equipment",
                                palette::Neutral);
  auto& quit = MakeButton(scene, at, "QuitButton", Top, {560.0f, 110.0f}, {0.0f, 625.0f}, "Quit to lobby",
                          palette::Stop);
  // The desktop's way out of the program; the lobby's quit button only leaves the fight.
  auto& exit = MakeButton(scene, at, "ExitButton", Top, {560.0f, 100.0f}, {0.0f, 780.0f}, "Exit game", palette::Neutral,
                          type::Caption + 4);
  MakeSettingsButton(scene, at, TopRight, {-24.0f, 24.0f});
  // Resume, restart, equipment and quit follow their order on the screen; the exit button has a
  // setter of its own.
  screen.SetButtons(&resume, &restart, &equipments, &quit);
  screen.SetExitButton(&exit);
  AddScreenAnimations(screen);
  return *root;
}

// The result dialogs' bottom row.
template <std::size_t N>
std::array<Button*, N> ResultRow(Scene& scene, Transform& at, const std::array<const char*, N>& names,
                                 const std::array<const char*, N>& texts, const std::array<render::Color, N>& colors) {
  // The three arrays share N, so a row with a name but no text or colour does not compile. Buttons
  // come back in the order of the names, and callers pick them by that index.
  std::array<Button*, N> buttons{};
  // Four buttons get centres at -420, -140, 140 and 420, three get -280, 0 and 280. Four span 1090
  // units, which fits the 1200 wide victory dialog; a fifth would need 1370.
  const auto xs = RowPositions(static_cast<int>(N), 250.0f, 30.0f);
  for (std::size_t i = 0; i < N; ++i)
    buttons[i] = &MakeButton(scene, at, names[i], Bottom, {250.0f, 110.0f}, {xs[i], -40.0f}, texts[i], colors[i],
                             type::Caption + 4);
  return buttons;
}

// Builds the victory dialog from the top down: heading, stars, reward panel, bonus button, result
// row. Offsets from the top are absolute, so a change of one height means moving what lies under
// it: the reward panel ends at 510, the bonus button spans 540 to 650, and the row starts at 860 -
// 40 - 110 = 710.
GameObject& BuildVictoryScreen(Scene& scene, Transform* parent, const json::Json&) {
  GameObject* root = nullptr;
  auto& screen = ScreenRoot<VictoryScreen>(scene, parent, "VictoryScreen", palette::Page, root);
  GameObject& dialog = style::Dialog(scene, root->GetTransform(), "Dialog", {1200.0f, 860.0f});
  Transform& at = dialog.GetTransform();
  Heading(scene, at, "Victory!", 40.0f, type::Title, palette::Accent);
  std::vector<SwitchableUiElement*> stars;
  // The middle star is larger, 190 against 150, and starts 30 higher. With centres 200 apart the
  // gap to each neighbour is 200 - 95 - 75 = 30.
  for (int i = 0; i < 3; ++i)
    stars.push_back(&Star(scene, at, "Star" + std::to_string(i + 1), Top, i == 1 ? 190.0f : 150.0f,
                          {(static_cast<float>(i) - 1.0f) * 200.0f, i == 1 ? 160.0f : 190.0f}));
  screen.SetStars(stars);
  // The reward panel: shown by the battle flow when the stars improved.
  GameObject& reward = style::At(scene, at, "RewardObject", Top, {520.0f, 110.0f}, {0.0f, 400.0f});
  style::Panel(reward, palette::Inset, style::ButtonRadius).SetRaycastTarget(false);
  style::IconImage(style::At(scene, reward.GetTransform(), "Coin", {0.0f, 0.5f}, {80.0f, 80.0f}, {30.0f, 0.0f}),
                   Icon::Coin);
  auto& rewardText =
      style::Label(style::At(scene, reward.GetTransform(), "RewardText", {1.0f, 0.5f}, {370.0f, 90.0f}, {-30.0f, 0.0f}),
                   "+0", type::Heading, palette::Accent);
  // Hidden as a whole, with the coin and the text inside it. The "+0" is a placeholder, and the
  // text stays reachable through the pointer given to SetReward.
  reward.SetActive(false);
  GameObject& bonus = style::At(scene, at, "RewardButton", Top, {620.0f, 110.0f}, {0.0f, 540.0f});
  // This panel is left a raycast target, as it is the tap surface of the Button added to the same
  // object.
  style::Panel(bonus, palette::Accent, style::ButtonRadius);
  style::IconImage(style::At(scene, bonus.GetTransform(), "Coin", {0.0f, 0.5f}, {70.0f, 70.0f}, {24.0f, 0.0f}),
                   Icon::Coin);
  style::Label(style::At(scene, bonus.GetTransform(), "Label", {1.0f, 0.5f}, {500.0f, 90.0f}, {-20.0f, 0.0f}),
               "Watch an ad: x2 coins", type::Caption + 4, palette::TextDark);
  auto& rewardButton = bonus.AddComponent<Button>();
  const auto row = ResultRow<4>(scene, at, {"QuitButton", "EquipmentsButton", "RestartButton", "NextButton"},
                                {"Quit", "Equipment", "Restart", "Next"},
                                {palette::Stop, palette::Neutral, palette::Neutral, palette::Go});
  // The row's indices follow the names above: 0 quit, 1 equipment, 2 restart, 3 next. Reordering
  // the names without changing these arguments would tie the buttons to the wrong actions.
  screen.SetButtons(&rewardButton, row[0], row[1], row[2], row[3]);
  screen.SetReward(&reward, &rewardText);
  AddScreenAnimations(screen);
  return *root;
}

// Builds the defeat dialog, a smaller relative of the victory one. There is no next button, so
// restart takes the green-light colour palette::Go that next has after a victory.
GameObject& BuildDefeatScreen(Scene& scene, Transform* parent, const json::Json&) {
  GameObject* root = nullptr;
  auto& screen = ScreenRoot<DefeatScreen>(scene, parent, "DefeatScreen", palette::Page, root);
  GameObject& dialog = style::Dialog(scene, root->GetTransform(), "Dialog", {1000.0f, 560.0f});
  Transform& at = dialog.GetTransform();
  Heading(scene, at, "Defeat", 50.0f, type::Title, palette::Unaffordable);
  style::Label(style::At(scene, at, "Hint", Top, {900.0f, 60.0f}, {0.0f, 190.0f}),
               "Better equipment makes the next fight easier.", type::Caption, palette::TextDim);
  const auto row = ResultRow<3>(scene, at, {"QuitButton", "EquipmentsButton", "RestartButton"},
                                {"Quit", "Equipment", "Restart"}, {palette::Stop, palette::Neutral, palette::Go});
  // Same index rule as in the victory screen: 0 quit, 1 equipment, 2 restart.
  screen.SetButtons(row[0], row[1], row[2]);
  AddScreenAnimations(screen);
  return *root;
}

// Builds the ad page on a nearly black root with full alpha, so the screen behind does not show.
// The poster is itself a button, while the countdown and the close button are children of the root
// and lie outside it. At the 1080 reference height the poster's top is at 540 - 380 + 30 = 190,
// below the countdown's end at 120 and the close button's at 126.
GameObject& BuildRewardedAdScreen(Scene& scene, Transform* parent, const json::Json&) {
  GameObject* root = nullptr;
  auto& screen = ScreenRoot<RewardedAdScreen>(scene, parent, "RewardedAdScreen", {0.01f, 0.012f, 0.02f, 1.0f}, root);
  Transform& at = root->GetTransform();
  // The ad itself: the game's own poster.
  GameObject& poster = style::Dialog(scene, at, "AdButton", {1300.0f, 760.0f}, {0.0f, 30.0f});
  Transform& body = poster.GetTransform();
  style::Label(style::At(scene, body, "Sponsor", Top, {1100.0f, 50.0f}, {0.0f, 40.0f}), "HOUSE AD", type::Caption,
               palette::TextDim);
  Heading(scene, body, "Forge your champion", 140.0f, type::Title, palette::Accent);
  style::IconImage(style::At(scene, body, "Coin", Centre, {220.0f, 220.0f}, {0.0f, 40.0f}), Icon::Coin);
  style::Label(style::At(scene, body, "Pitch", Bottom, {1100.0f, 60.0f}, {0.0f, -150.0f}),
               "Win duels, earn coins, buy better steel.", type::Body, palette::Text);
  // Added to the poster object itself, so the whole poster is the control rather than a button
  // placed on it.
  auto& adButton = poster.AddComponent<Button>();
  GameObject& countdown = style::At(scene, at, "Countdown", TopLeft, {520.0f, 90.0f}, {60.0f, 30.0f});
  style::Panel(countdown, palette::Inset, style::ButtonRadius).SetRaycastTarget(false);
  // The text is only a starting value; the label is handed to the screen, which can then rewrite
  // it.
  auto& countdownText = style::Label(style::Fill(scene, countdown.GetTransform(), "Text", 10.0f), "Reward in 5",
                                     type::Body, palette::Accent);
  auto& close = IconButton(scene, at, "CloseButton", TopRight, 96.0f, {-60.0f, 30.0f}, Icon::Close, palette::Neutral);
  screen.SetControls(&close, &adButton, &countdownText);
  AddScreenAnimations(screen);
  return *root;
}

// A toolkit toggle: a box with a check mark and its label.
Toggle& MakeToggle(Scene& scene, Transform& parent, const std::string& name, const std::string& label, Vec2 position) {
  GameObject& object = style::At(scene, parent, name, TopLeft, {260.0f, 80.0f}, position);
  // The face is kept in a variable because the toggle needs it below as its target graphic. The
  // box gives up its raycasts, so taps on it fall to this face.
  auto& face = style::Panel(object, palette::Neutral, style::ButtonRadius);
  GameObject& box = style::At(scene, object.GetTransform(), "Box", {0.0f, 0.5f}, {56.0f, 56.0f}, {12.0f, 0.0f});
  style::Panel(box, palette::Inset, 12).SetRaycastTarget(false);
  auto& check = style::IconImage(style::Fill(scene, box.GetTransform(), "Check", 6.0f), Icon::Check);
  // The box ends at 12 + 56 = 68 and the label starts at 260 - 10 - 180 = 70, so the two just fit.
  // A wider label needs a wider toggle.
  style::Label(style::At(scene, object.GetTransform(), "Label", {1.0f, 0.5f}, {180.0f, 70.0f}, {-10.0f, 0.0f}), label,
               type::Caption, palette::Text, Alignment::MiddleLeft);
  auto& toggle = object.AddComponent<Toggle>();
  toggle.SetTargetGraphic(&face);
  // The toggle shows and hides this graphic with its value, so it gets the check mark and not the
  // box, which stays visible in both states.
  toggle.SetGraphic(&check);
  return toggle;
}

// Makes a toolkit button, not the game's own widget. The qualified name is needed: inside this
// namespace a plain Button means ragduel::ui::Button, which hides the toolkit class brought in by
// the using directive.
engine::uikit::Button& StandardButton(Scene& scene, Transform& parent, const std::string& name, Vec2 anchor, Vec2 size,
                                      Vec2 position, const std::string& text, render::Color color) {
  GameObject& object = style::At(scene, parent, name, anchor, size, position);
  style::ButtonFace(scene, object, text, color);
  auto& button = object.AddComponent<engine::uikit::Button>();
  // The Image is looked up on the object, so this has to come after ButtonFace has dressed it.
  button.SetTargetGraphic(object.GetComponent<Image>());
  return button;
}

// Builds the dialog for a single item: picture and price on the left, name, stats and hand toggles
// on the right, action buttons at the bottom right. Pointers to the controls are gathered in
// EquipmentScreenParts and handed over in one call at the end.
GameObject& BuildEquipmentScreen(Scene& scene, Transform* parent, const json::Json&) {
  GameObject* root = nullptr;
  auto& screen = ScreenRoot<EquipmentScreen>(scene, parent, "EquipmentScreen", palette::Page, root);
  GameObject& dialog = style::Dialog(scene, root->GetTransform(), "Dialog", {1300.0f, 800.0f});
  Transform& at = dialog.GetTransform();
  EquipmentScreenParts parts;
  GameObject& well = style::At(scene, at, "Picture", TopLeft, {440.0f, 440.0f}, {60.0f, 60.0f});
  style::Panel(well, palette::Inset).SetRaycastTarget(false);
  // The margin of 40 leaves a picture of 360 by 360 inside the 440 well.
  GameObject& picture = style::Fill(scene, well.GetTransform(), "ItemImage", 40.0f);
  parts.itemImage = &picture.AddComponent<Image>();
  parts.itemImage->SetRaycastTarget(false);
  // The fallback look of the item image: a lock icon in the dim text colour.
  parts.defaultImageColor = palette::TextDim;
  parts.defaultImageSprite = style::IconSprite(Icon::Lock);
  // The column starts at 560, the well's 60 + 440 plus another 60, and ends at 1260 in a dialog
  // 1300 wide.
  GameObject& details = style::At(scene, at, "Details", TopLeft, {700.0f, 600.0f}, {560.0f, 60.0f});
  parts.itemNameText = &style::Label(style::At(scene, details.GetTransform(), "ItemName", TopLeft, {700.0f, 80.0f}),
                                     "Nothing", type::Heading, palette::Accent, Alignment::MiddleLeft);
  parts.attack = &StatRow(scene, details.GetTransform(), "AttackStat", "Attack", 120.0f);
  parts.defence = &StatRow(scene, details.GetTransform(), "DefenceStat", "Defence", 200.0f);
  parts.weight = &StatRow(scene, details.GetTransform(), "WeightStat", "Weight", 280.0f);
  parts.leftHand = &MakeToggle(scene, details.GetTransform(), "LeftHandToggle", "Left hand", {0.0f, 380.0f});
  parts.rightHand = &MakeToggle(scene, details.GetTransform(), "RightHandToggle", "Right hand", {290.0f, 380.0f});
  // The shield toggle has the same place as the left-hand toggle, so the two are alternatives:
  // with both active one covers the other. The right-hand toggle starts at 290, 30 past the end of
  // the left one.
  parts.shield = &MakeToggle(scene, details.GetTransform(), "ShieldToggle", "Shield", {0.0f, 380.0f});
  GameObject& price = style::At(scene, at, "Price", {0.0f, 1.0f}, {440.0f, 110.0f}, {60.0f, -60.0f});
  style::Panel(price, palette::Inset, style::ButtonRadius).SetRaycastTarget(false);
  style::IconImage(style::At(scene, price.GetTransform(), "Coin", {0.0f, 0.5f}, {76.0f, 76.0f}, {24.0f, 0.0f}),
                   Icon::Coin);
  auto& priceText =
      style::Label(style::At(scene, price.GetTransform(), "PriceText", {1.0f, 0.5f}, {300.0f, 90.0f}, {-24.0f, 0.0f}),
                   "", type::Heading, palette::Text);
  // The pricer sits on the price panel and writes to a label inside it, so the label has to exist
  // before SetView.
  parts.pricer = &price.AddComponent<ItemPricer>();
  parts.pricer->SetView(&priceText, "", palette::Affordable, palette::Unaffordable);
  parts.purchase = &StandardButton(scene, at, "PurchaseButton", {1.0f, 1.0f}, {360.0f, 110.0f}, {-60.0f, -60.0f}, "Buy",
                                   palette::Go);
  // Purchase and apply share one place and size, like the shield and left-hand toggles; both
  // pointers go to the screen so that it can choose between them.
  parts.apply =
      &StandardButton(scene, at, "ApplyButton", {1.0f, 1.0f}, {360.0f, 110.0f}, {-60.0f, -60.0f}, "Equip", palette::Go);
  // The text is empty because the cross drawn by the next line is the button's face; a margin of
  // 20 leaves it 56 by 56.
  parts.close = &StandardButton(scene, at, "CloseButton", TopRight, {96.0f, 96.0f}, {-24.0f, 24.0f}, "", palette::Stop);
  style::IconImage(style::Fill(scene, parts.close->GetTransform(), "Icon", 20.0f), Icon::Close);
  screen.SetParts(parts);
  AddScreenAnimations(screen);
  return *root;
}

// The lambda runs while the program's static objects are initialized, so the builders register
// without an explicit call; the constant exists only to trigger it, hence maybe_unused. Each key
// repeats the name given to ScreenRoot. A new builder needs its own line here. The definitions in
// this file have internal linkage, so nothing outside can refer to them: placed in a static
// library, the object file could be left out by the linker, and the registrations with it.
[[maybe_unused]] const bool TemplatesRegistered = [] {
  using engine::assets::TemplateBuilders;
  TemplateBuilders::Register("LobbyScreen", &BuildLobbyScreen);
  TemplateBuilders::Register("LevelsScreen", &BuildLevelsScreen);
  TemplateBuilders::Register("PauseScreen", &BuildPauseScreen);
  TemplateBuilders::Register("VictoryScreen", &BuildVictoryScreen);
  TemplateBuilders::Register("DefeatScreen", &BuildDefeatScreen);
  TemplateBuilders::Register("RewardedAdScreen", &BuildRewardedAdScreen);
  TemplateBuilders::Register("EquipmentScreen", &BuildEquipmentScreen);
  return true;
}();

}  // namespace

}  // namespace ragduel::ui
