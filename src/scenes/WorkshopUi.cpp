/*
 * Builds the workshop's canvas and wires it to the controller in separate steps. BuildWorkshopUi
 * creates the two windows and the toolbar under an inactive root and returns pointers to the
 * widgets in a WorkshopUi. ConnectWorkshopUi then subscribes the controller's methods to those
 * widgets, and adds the value fields and the fighters' bars. InitialiseWorkshopUi gives the
 * sliders their starting values. Buttons and fields are told apart by index alone, so the order in
 * which they are created must match the enums and config lists that the indexes are later read
 * against.
 */
#include "scenes/WorkshopUi.h"

#include <cmath>

#include "scenes/DuelHud.h"
#include "ui/style/UiStyle.h"
#include "workshop/WorkshopField.h"

namespace ragduel::scenes {

namespace {

using namespace engine;
using namespace engine::uikit;
namespace style = ui::style;
namespace palette = ui::style::palette;
using workshop::WeaponKind;
using workshop::WeaponParameter;
using workshop::WorkshopHand;

// Anchors are fractions of the parent, with y growing downwards. Offsets from the right or bottom
// edge are therefore negative to move inwards, such as -30 for the settings window and the
// toolbar.
constexpr Vec2 TopLeft{0.0f, 0.0f};
constexpr Vec2 TopRight{1.0f, 0.0f};
constexpr Vec2 Bottom{0.5f, 1.0f};
constexpr float WindowWidth = 560.0f;
constexpr float WindowTop = 190.0f;
constexpr int CaptionSize = 26;
constexpr int Small = 22;

// ButtonFace has to run before the lookup of Image, because the button's target graphic is
// whatever image the object carries by then.
Button& MakeButton(Scene& scene, Transform& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 position,
                   const std::string& text, render::Color color, int textSize = CaptionSize) {
  GameObject& object = style::At(scene, parent, name, anchor, size, position);
  style::ButtonFace(scene, object, text, color, textSize);
  auto& button = object.AddComponent<Button>();
  button.SetTargetGraphic(object.GetComponent<Image>());
  return button;
}

Text& Caption(Scene& scene, Transform& parent, const std::string& name, Vec2 size, Vec2 position,
              const std::string& text, int textSize = CaptionSize, Alignment alignment = Alignment::MiddleLeft,
              render::Color color = palette::Text) {
  return style::Label(style::At(scene, parent, name, TopLeft, size, position), text, textSize, color, alignment);
}

// The title is 40 narrower than the window and starts at x 20, which leaves a margin of 20 on both
// sides. Callers place their own content below it, starting at y 66 or 70.
GameObject& Window(Scene& scene, Transform& canvas, const std::string& name, Vec2 anchor, Vec2 size, Vec2 position,
                   const std::string& title) {
  GameObject& window = style::At(scene, canvas, name, anchor, size, position);
  style::Panel(window, {palette::Panel.r, palette::Panel.g, palette::Panel.b, 0.88f});
  Caption(scene, window.GetTransform(), "Title", {size.x - 40.0f, 50.0f}, {20.0f, 10.0f}, title, 34,
          Alignment::MiddleLeft, palette::Accent);
  return window;
}

// The label is also part of the object names in the settings window, such as "Left Mass (kg)", so
// rewording one renames those objects too.
const char* ParameterLabel(WeaponParameter parameter) {
  switch (parameter) {
    case WeaponParameter::Mass:
      return "Mass (kg)";
    case WeaponParameter::MinUnpinPower:
      return "Min unpin";
    case WeaponParameter::MaxUnpinPower:
      return "Max unpin";
    case WeaponParameter::MinPower:
      return "Min power";
    case WeaponParameter::MaxPower:
      return "Max power";
    case WeaponParameter::MaxVelocity:
      return "Max velocity";
  }
  // Reached only by a value without a case above. A parameter added to the enum but not here would
  // get a row with an empty label.
  return "";
}

// Returns the input field and hands its background image back through `background`, because the
// WorkshopField added in ConnectWorkshopUi needs both.
InputField& Field(Scene& scene, Transform& parent, const std::string& name, Vec2 position, Image*& background) {
  GameObject& object = style::At(scene, parent, name, TopLeft, {150.0f, 46.0f}, position);
  background = &style::Panel(object, palette::Inset, 10);
  Text& text = style::Label(style::Fill(scene, object.GetTransform(), "Text", 8.0f), "", CaptionSize, palette::Text,
                            Alignment::MiddleLeft);
  auto& field = object.AddComponent<InputField>();
  field.SetTargetGraphic(background);
  field.SetTextComponent(&text);
  field.SetCharacterLimit(16);
  return field;
}

// A horizontal slider: its track takes the pointer, the fill grows from the left, the handle rides it.
Slider& MakeSlider(Scene& scene, Transform& parent, const std::string& name, Vec2 position, Vec2 range) {
  GameObject& object = style::At(scene, parent, name, TopLeft, {360.0f, 36.0f}, position);
  Image& track = style::Panel(object, palette::Inset, 12);
  GameObject& fill = style::Fill(scene, object.GetTransform(), "Fill");
  // Fill and handle lie over the track. With raycasts left on they would take the pointer in place
  // of the object that holds the Slider.
  style::Panel(fill, palette::Selected, 12).SetRaycastTarget(false);
  GameObject& handle = style::At(scene, object.GetTransform(), "Handle", {0.0f, 0.5f}, {26.0f, 44.0f});
  style::Panel(handle, palette::Accent, 10).SetRaycastTarget(false);
  auto& slider = object.AddComponent<Slider>();
  slider.SetTargetGraphic(&track);
  slider.SetRange(range.x, range.y);
  // The values are decision periods counted in steps, so fractions have no meaning here.
  slider.SetWholeNumbers(true);
  slider.SetFillRect(fill.GetComponent<RectTransform>());
  slider.SetHandleRect(handle.GetComponent<RectTransform>());
  return slider;
}

// Stacks one block per weapon kind, with `y` running down the window. The window's height is
// fixed: eight button rows over all kinds end at 750 of 760, so longer lists need a taller window.
void SelectionWindow(Scene& scene, Transform& canvas, const WorkshopWeaponNames& names, WorkshopUi& ui) {
  GameObject& window =
      Window(scene, canvas, "Weapon Selection", TopLeft, {WindowWidth, 760.0f}, {30.0f, WindowTop}, "Weapons");
  Transform& at = window.GetTransform();
  // The position in this array becomes the index into weaponButtons, which ConnectWorkshopUi casts
  // to WeaponKind. Reordering the entries without the enum would make buttons equip the wrong
  // kind.
  const std::array<std::pair<const char*, const std::vector<std::string>*>, 4> kinds{
      {{"Left", &names.left}, {"Right", &names.right}, {"Shield", &names.shields}, {"Two-handed", &names.twohanded}}};
  float y = 70.0f;
  for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
    Caption(scene, at, std::string(kinds[kind].first) + " Label", {500.0f, 40.0f}, {20.0f, y}, kinds[kind].first,
            CaptionSize, Alignment::MiddleLeft, palette::TextDim);
    y += 42.0f;
    const auto& list = *kinds[kind].second;
    for (std::size_t i = 0; i < list.size(); ++i) {
      // Three buttons to a row, filled from the left: index 4 lands in the second column at x 196,
      // one row (62) down.
      const float x = 20.0f + static_cast<float>(i % 3) * 176.0f;
      const float row = y + static_cast<float>(i / 3) * 62.0f;
      ui.weaponButtons[kind].push_back(&MakeButton(scene, at, std::string(kinds[kind].first) + " " + list[i], TopLeft,
                                                   {168.0f, 54.0f}, {x, row}, list[i], palette::Neutral, Small));
    }
    // Rounds up so that a part-filled row keeps its full height: four names take two rows, 124
    // plus a gap of 8. An empty list adds only the gap, and its label still shows.
    y += std::ceil(static_cast<float>(list.size()) / 3.0f) * 62.0f + 8.0f;
  }
  ui.selectionWindow = &window;
}

void SettingsWindow(Scene& scene, Transform& canvas, const WorkshopConfig& config, WorkshopUi& ui) {
  GameObject& window =
      Window(scene, canvas, "Weapon Settings", TopRight, {WindowWidth, 800.0f}, {-30.0f, WindowTop}, "Weapon settings");
  Transform& at = window.GetTransform();
  Caption(scene, at, "Left Header", {150.0f, 36.0f}, {210.0f, 66.0f}, "Left", CaptionSize, Alignment::MiddleCenter,
          palette::TextDim);
  Caption(scene, at, "Right Header", {150.0f, 36.0f}, {380.0f, 66.0f}, "Right", CaptionSize, Alignment::MiddleCenter,
          palette::TextDim);
  // One row per parameter, 56 apart, with the row number cast to WeaponParameter. The sixth row
  // starts at 388 and ends at 434, just above the warning at 446, so a seventh would run into it.
  for (int p = 0; p < workshop::WeaponParameterCount; ++p) {
    const auto parameter = static_cast<WeaponParameter>(p);
    const float y = 108.0f + static_cast<float>(p) * 56.0f;
    Caption(scene, at, std::string(ParameterLabel(parameter)) + " Label", {190.0f, 46.0f}, {20.0f, y},
            ParameterLabel(parameter));
    // Hand 0 is the left one. Its fields start at x 210 and the right hand's at 380, the same x as
    // the two headers.
    for (int hand = 0; hand < 2; ++hand) {
      const std::string name = std::string(hand == 0 ? "Left " : "Right ") + ParameterLabel(parameter);
      ui.fields[static_cast<std::size_t>(hand)][static_cast<std::size_t>(p)] =
          &Field(scene, at, name, {210.0f + static_cast<float>(hand) * 170.0f, y},
                 ui.fieldBackgrounds[static_cast<std::size_t>(hand)][static_cast<std::size_t>(p)]);
    }
  }
  // One warning text serves the fields of both hands. It starts empty and is passed to each
  // WorkshopField.
  ui.warning = &Caption(scene, at, "Warning", {520.0f, 84.0f}, {20.0f, 446.0f}, "", Small, Alignment::UpperLeft,
                        {1.0f, 0.55f, 0.45f, 1.0f});
  // Both sliders share the configured lowest and highest period. The value is the number of steps
  // between decisions, so a higher one means the agent decides less often.
  const Vec2 range{config.decisionPeriods[0], config.decisionPeriods[1]};
  Caption(scene, at, "Aggression Label", {360.0f, 34.0f}, {20.0f, 534.0f}, "Enemy aggression (fight period)", Small);
  ui.aggression = &MakeSlider(scene, at, "Aggression", {20.0f, 570.0f}, range);
  ui.aggressionValue = &Caption(scene, at, "Aggression Value", {140.0f, 36.0f}, {396.0f, 570.0f}, "", CaptionSize);
  Caption(scene, at, "Activity Label", {360.0f, 34.0f}, {20.0f, 614.0f}, "Enemy activity (step period)", Small);
  ui.activity = &MakeSlider(scene, at, "Activity", {20.0f, 650.0f}, range);
  ui.activityValue = &Caption(scene, at, "Activity Value", {140.0f, 36.0f}, {396.0f, 650.0f}, "", CaptionSize);
  Caption(scene, at, "Policies Label", {170.0f, 50.0f}, {20.0f, 710.0f}, "Step policy", Small);
  // Two policies to a row. The button's index is the number later passed to SetAIBrain, so the
  // order of config.policies must hold.
  for (std::size_t i = 0; i < config.policies.size(); ++i)
    ui.policyButtons.push_back(
        &MakeButton(scene, at, "Policy " + config.policies[i].name, TopLeft, {160.0f, 50.0f},
                    {200.0f + static_cast<float>(i % 2) * 170.0f, 710.0f + static_cast<float>(i / 2) * 56.0f},
                    config.policies[i].name, palette::Neutral, Small));
  ui.settingsWindow = &window;
}

void Toolbar(Scene& scene, Transform& canvas, const WorkshopConfig& config, WorkshopUi& ui) {
  const float width = 200.0f, gap = 14.0f;
  const std::size_t count = 3 + config.scenes.size();
  // Centre of the first button, chosen so that the row is centred on the screen. With two arenas
  // there are five buttons, 1056 wide in all, so x starts at -428 and the third button sits at 0.
  float x = -0.5f * (static_cast<float>(count) * (width + gap) - gap) + 0.5f * width;
  // Each call places a button and moves `x` on, so call order is screen order. The number of calls
  // must equal `count`, or the row is no longer centred.
  auto next = [&](const std::string& name, const std::string& text, render::Color color) -> Button& {
    Button& button = MakeButton(scene, canvas, name, Bottom, {width, 64.0f}, {x, -30.0f}, text, color);
    x += width + gap;
    return button;
  };
  ui.selectionToggle = &next("Weapons Button", "Weapons", palette::Neutral);
  ui.settingsToggle = &next("Settings Button", "Settings", palette::Neutral);
  ui.restart = &next("Restart Button", "Restart", palette::Stop);
  for (const std::string& arena : config.scenes) ui.arenaButtons.push_back(&next("Arena " + arena, arena, palette::Go));
}

// A null button is skipped, so a missing one simply stays unconnected.
template <class F>
void OnClick(Button* button, F&& action) {
  if (button) button->OnClick.Subscribe(std::forward<F>(action));
}

}  // namespace

WorkshopUi BuildWorkshopUi(Scene& scene, const WorkshopConfig& config, const WorkshopWeaponNames& names) {
  WorkshopUi ui;
  GameObject& root = scene.CreateGameObject("Workshop UI");
  // Deactivated before any component is added, so that nothing is enabled half built. The root is
  // still inactive on return, and activating it is left to the caller.
  root.SetActive(false);
  root.AddComponent<RectTransform>();
  root.AddComponent<Canvas>().SetReferenceResolution(Canvas::DefaultReferenceResolution);
  ui.root = &root;
  Transform& canvas = root.GetTransform();
  SelectionWindow(scene, canvas, names, ui);
  SettingsWindow(scene, canvas, config, ui);
  Toolbar(scene, canvas, config, ui);
  return ui;
}

// Call once per built UI: a second call would subscribe the handlers again, so one click would act
// twice, and would add another WorkshopField to each input.
void ConnectWorkshopUi(WorkshopUi& ui, workshop::WorkshopController& controller, const WorkshopConfig& config,
                       attributes::Body& player, attributes::Body& enemy) {
  // The handlers keep a Ref and test it on each event instead of holding a bare pointer, so a
  // click that comes after the controller is gone does nothing.
  Ref<workshop::WorkshopController> owner(controller);
  auto call = [owner](auto method) {
    return [owner, method] {
      if (workshop::WorkshopController* found = owner.Get()) (found->*method)();
    };
  };
  OnClick(ui.selectionToggle, call(&workshop::WorkshopController::DisplayWeaponSelectionWindow));
  OnClick(ui.settingsToggle, call(&workshop::WorkshopController::DisplayWeaponSettingsWindow));
  OnClick(ui.restart, call(&workshop::WorkshopController::Restart));
  for (std::size_t i = 0; i < ui.arenaButtons.size(); ++i)
    OnClick(ui.arenaButtons[i], [owner, i] {
      if (owner) owner->LoadScene(static_cast<int>(i));
    });
  for (std::size_t kind = 0; kind < ui.weaponButtons.size(); ++kind)
    for (std::size_t i = 0; i < ui.weaponButtons[kind].size(); ++i)
      OnClick(ui.weaponButtons[kind][i], [owner, kind, i] {
        if (owner) owner->Use(static_cast<WeaponKind>(kind), static_cast<int>(i));
      });
  for (std::size_t i = 0; i < ui.policyButtons.size(); ++i)
    OnClick(ui.policyButtons[i], [owner, i] {
      if (owner) owner->SetAIBrain(static_cast<int>(i));
    });
  // Both indexes are cast straight to their enums, so they rely on SettingsWindow having filled
  // the arrays in the same order.
  for (std::size_t hand = 0; hand < 2; ++hand)
    for (std::size_t p = 0; p < ui.fields[hand].size(); ++p)
      ui.fields[hand][p]->GetGameObject().AddComponent<workshop::WorkshopField>(
          workshop::WorkshopFieldDef{.controller = &controller,
                                     .hand = static_cast<WorkshopHand>(hand),
                                     .parameter = static_cast<WeaponParameter>(p),
                                     .field = ui.fields[hand][p],
                                     .background = ui.fieldBackgrounds[hand][p],
                                     .warning = ui.warning});
  // The controller and the label are checked separately, so the label still follows the slider
  // when there is no controller left to tell.
  auto slider = [owner](Slider* control, Text* shown, void (workshop::WorkshopController::*method)(float)) {
    control->OnValueChanged.Subscribe([owner, shown = Ref<Text>(*shown), method](float value) {
      if (workshop::WorkshopController* found = owner.Get()) (found->*method)(value);
      if (Text* label = shown.Get()) label->SetText(std::to_string(static_cast<int>(std::lround(value))) + " steps");
    });
  };
  slider(ui.aggression, ui.aggressionValue, &workshop::WorkshopController::OnEnemyAggressiveChanged);
  slider(ui.activity, ui.activityValue, &workshop::WorkshopController::OnEnemyActivityChanged);
  (void)config;
  // The bars are built here and not with the rest of the canvas because they need the two bodies,
  // which BuildWorkshopUi does not receive.
  BuildVitalsBars(ui.root->GetScene(), ui.root->GetTransform(), false, player, "FIGHTER");
  BuildVitalsBars(ui.root->GetScene(), ui.root->GetTransform(), true, enemy, "ENEMY");
}

// Starts both sliders from the periods the enemy's agents already use, then passes the values to
// the controller. It calls the controller directly, so it does not depend on the handlers of
// ConnectWorkshopUi.
void InitialiseWorkshopUi(WorkshopUi& ui, workshop::WorkshopController& controller, FighterCombat& enemyCombat) {
  auto start = [&](Slider* control, Text* shown, engine::agents::DecisionRequester* requester,
                   void (workshop::WorkshopController::*method)(float)) {
    // An enemy without this requester starts at the slider's minimum, so SetRange must already
    // have run.
    const float period = requester ? static_cast<float>(requester->DecisionPeriod()) : control->MinValue();
    // Set without notifying, since the controller call and the label update follow by hand and
    // would otherwise happen twice. Both read the value back from the slider, so they match what
    // it holds even if it adjusted the period.
    control->SetValueWithoutNotify(period);
    (controller.*method)(control->Value());
    shown->SetText(std::to_string(static_cast<int>(std::lround(control->Value()))) + " steps");
  };
  start(ui.aggression, ui.aggressionValue, enemyCombat.FightRequester(),
        &workshop::WorkshopController::OnEnemyAggressiveChanged);
  start(ui.activity, ui.activityValue, enemyCombat.LocomotionRequester(),
        &workshop::WorkshopController::OnEnemyActivityChanged);
}

}  // namespace ragduel::scenes
