// The settings screen's template ("ui/SettingsScreen") and the settings button the lobby and the
// pause screen carry, from the style's pieces at the 1920×1080 reference: a 1360-unit dialog, so
// it fits a 4:3 window. Sound and display on the left, the controls' picture on the right.
#include <sstream>
#include <string>
#include <vector>

#include "audio/AudioPlayer.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/StickControls.h"
#include "engine/sound/Sound.h"
#include "engine/uikit/UiKit.h"
#include "ui/ScreenAnimations.h"
#include "ui/screens/SettingsScreen.h"
#include "ui/screens/SettingsScreenTemplate.h"
#include "ui/style/UiStyle.h"

namespace ragduel::ui {

namespace {

using namespace engine;
using namespace engine::uikit;
namespace palette = style::palette;
namespace type = style::type;

// Anchors are fractions of the parent with y growing downward. The placements below assume that an
// element's own matching point sits on the anchor, so offsets from the right or bottom edge are
// negative.
constexpr Vec2 TopLeft{0.0f, 0.0f};
constexpr Vec2 TopRight{1.0f, 0.0f};
constexpr Vec2 Top{0.5f, 0.0f};
constexpr Vec2 BottomLeft{0.0f, 1.0f};
constexpr Vec2 MiddleLeft{0.0f, 0.5f};
constexpr Vec2 MiddleRight{1.0f, 0.5f};
// The left column spans 60 to 660 of the 1360-unit dialog. The controls' well starts 20 before
// RightColumn, at 700, and ends at 1300, which leaves 60 on either side.
constexpr float ColumnWidth = 600.0f;
constexpr float LeftColumn = 60.0f;
constexpr float RightColumn = 720.0f;
// Two of these make 590. Starting at 710, the pictures span 710 to 1005 and 1005 to 1300, ending
// flush with the well.
constexpr float StickColumn = 295.0f;  // each stick's picture, two side by side in the controls' well

// The object's name is derived from the text: "Sound" becomes "SoundLabel".
Text& SectionLabel(Scene& scene, Transform& parent, const std::string& text, Vec2 position) {
  return style::Label(style::At(scene, parent, text + "Label", TopLeft, {ColumnWidth, 44.0f}, position), text,
                      type::Caption, palette::Accent, Alignment::MiddleLeft);
}

Button& SquareButton(Scene& scene, Transform& parent, const std::string& name, Vec2 anchor, float side,
                     Vec2 position, style::Icon icon, render::Color color) {
  GameObject& object = style::At(scene, parent, name, anchor, {side, side}, position);
  style::Panel(object, color, style::ButtonRadius);
  // The icon's margin scales with the button: 19.2 units on the 96-unit close button, 16 on the
  // 80-unit arrows.
  style::IconImage(style::Fill(scene, object.GetTransform(), "Icon", side * 0.2f), icon);
  return object.AddComponent<Button>();
}

// A volume row: its name, a slider (a track filled to the value, a round handle) and the value.
struct VolumeRow {
  Slider* slider;
  Text* value;
};
// Across the 600 units, the label takes 0 to 170, the slider 185 to 475 and the value the last
// 100. Rows are 70 high and the caller places them 85 apart, leaving gaps of 15.
VolumeRow MakeVolumeRow(Scene& scene, Transform& parent, const std::string& name, const std::string& label, float y) {
  GameObject& row = style::At(scene, parent, name + "Volume", TopLeft, {ColumnWidth, 70.0f}, {LeftColumn, y});
  Transform& at = row.GetTransform();
  style::Label(style::At(scene, at, "Label", MiddleLeft, {170.0f, 70.0f}), label, type::Caption, palette::Text,
               Alignment::MiddleLeft);
  GameObject& object = style::At(scene, at, name + "Slider", MiddleLeft, {290.0f, 70.0f}, {185.0f, 0.0f});
  object.AddComponent<Image>().SetColor(render::Color::Clear());  // the whole row's height takes the finger
  GameObject& track = style::At(scene, object.GetTransform(), "Track", MiddleLeft, {290.0f, 22.0f});
  // A radius of half the height gives round ends: 11 for the 22-unit track, 25 for the 50-unit
  // handle. The painted pieces ignore raycasts, so the pointer meets the clear image on the
  // slider's own object.
  style::Panel(track, palette::Inset, 11).SetRaycastTarget(false);
  GameObject& fill = style::Fill(scene, track.GetTransform(), "Fill");
  style::Panel(fill, palette::Accent, 11).SetRaycastTarget(false);
  GameObject& handle = style::At(scene, track.GetTransform(), "Handle", {0.5f, 0.5f}, {50.0f, 50.0f});
  style::Panel(handle, palette::Text, 25).SetRaycastTarget(false);
  auto& slider = object.AddComponent<Slider>();
  // Fill and handle are children of the track, so the slider moves them within the track's bounds
  // and not the taller touch area's.
  slider.SetFillRect(fill.GetComponent<RectTransform>());
  slider.SetHandleRect(handle.GetComponent<RectTransform>());
  // The text is a placeholder until the screen's ShowValues writes the real volume.
  auto& value = style::Label(style::At(scene, at, "Value", MiddleRight, {100.0f, 70.0f}), "100%", type::Caption,
                             palette::Text, Alignment::MiddleRight);
  return {&slider, &value};
}

// A row that is one toggle: a box with a check mark, then its label.
Toggle& MakeToggleRow(Scene& scene, Transform& parent, const std::string& name, const std::string& label, float y) {
  GameObject& object = style::At(scene, parent, name, TopLeft, {ColumnWidth, 80.0f}, {LeftColumn, y});
  // The face stays a raycast target while the box does not, so the whole row works as the toggle's
  // press area.
  auto& face = style::Panel(object, palette::Neutral, style::ButtonRadius);
  GameObject& box = style::At(scene, object.GetTransform(), "Box", MiddleLeft, {56.0f, 56.0f}, {14.0f, 0.0f});
  style::Panel(box, palette::Inset, 12).SetRaycastTarget(false);
  auto& check = style::IconImage(style::Fill(scene, box.GetTransform(), "Check", 6.0f), style::Icon::Check);
  style::Label(style::At(scene, object.GetTransform(), "Label", MiddleLeft, {500.0f, 70.0f}, {90.0f, 0.0f}), label,
               type::Caption, palette::Text, Alignment::MiddleLeft);
  auto& toggle = object.AddComponent<Toggle>();
  toggle.SetTargetGraphic(&face);
  toggle.SetGraphic(&check);
  return toggle;
}

// A key or button as a rounded cap with its name; `width` 0 fits the name.
GameObject& KeyCap(Scene& scene, Transform& parent, const std::string& text, Vec2 anchor, Vec2 position,
                   float width = 0.0f) {
  const float side = 52.0f;
  // An estimate from the character count, with a square cap as the minimum: "A" gives 41 and is
  // raised to 52, "Space" gives 28 + 65 = 93. A wider font would need new numbers.
  if (width <= 0.0f) width = std::max(side, 28.0f + 13.0f * static_cast<float>(text.size()));
  GameObject& cap = style::At(scene, parent, "Key " + text, anchor, {width, side}, position);
  style::Panel(cap, palette::PanelRim, 12).SetRaycastTarget(false);
  // The face is inset by 3 units, so the panel beneath shows as a rim; its radius is smaller to
  // follow the curve.
  GameObject& face = style::Fill(scene, cap.GetTransform(), "Face", 3.0f);
  style::Panel(face, palette::Selected, 10).SetRaycastTarget(false);
  style::Label(face, text, type::Caption - 6, palette::Text);
  return cap;
}

// Splits on " or " with its spaces: "J or Enter" is cut at 1, the search resumes at 1 + 4 = 5, and
// the rest gives "Enter". Text without the separator comes back as one entry, so a line gets at
// least one cap.
std::vector<std::string> Alternatives(const std::string& keys) {
  std::vector<std::string> each;
  std::size_t start = 0;
  for (std::size_t at; (at = keys.find(" or ", start)) != std::string::npos; start = at + 4)
    each.push_back(keys.substr(start, at - start));
  each.push_back(keys.substr(start));
  return each;
}

// One stick: its name, the stick seen from above with its direction keys around it, and a line
// per other control (caps, then what they do).
void StickPicture(Scene& scene, Transform& parent, const platform::StickControl& control, float x) {
  GameObject& column = style::At(scene, parent, control.name, TopLeft, {StickColumn, 560.0f}, {x, 210.0f});
  Transform& at = column.GetTransform();
  style::Label(style::At(scene, at, "Name", Top, {StickColumn, 44.0f}), control.name, type::Caption, palette::Text);
  const Vec2 centre{0.0f, 190.0f};  // below the column's top centre
  // Placed by its top edge, so half its height of 150 is taken off to put the middle on the centre
  // point; the key caps below do the same with 26.
  GameObject& base = style::At(scene, at, "Stick", Top, {150.0f, 150.0f}, centre - Vec2(0.0f, 75.0f));
  style::Panel(base, palette::Neutral, 75).SetRaycastTarget(false);
  GameObject& knob = style::At(scene, base.GetTransform(), "Knob", {0.5f, 0.5f}, {70.0f, 70.0f});
  style::Panel(knob, palette::TextDim, 35).SetRaycastTarget(false);
  const std::string keys = control.directionKeys;
  // Four characters are read in the order up, left, down, right, so "WASD" puts W above and D at
  // the right. A string of another length draws no direction caps.
  if (keys.size() == 4) {
    // At 110 from the centre, a cap's inner edge is at 84, clear of the stick's radius of 75. The
    // top cap starts at 190 - 110 - 26 = 54, under the 44-unit name, and the bottom one ends at
    // 326, just above the first line at 330.
    const Vec2 offsets[] = {{0.0f, -110.0f}, {-110.0f, 0.0f}, {0.0f, 110.0f}, {110.0f, 0.0f}};
    for (std::size_t i = 0; i < 4; ++i)
      KeyCap(scene, at, std::string(1, keys[i]), Top, centre + offsets[i] - Vec2(0.0f, 26.0f), 52.0f);
  }
  float y = 330.0f;
  // Lines step by 58, so the fourth spans 504 to 556 and still fits the column's 560; a fifth
  // would run past it.
  for (const platform::ControlLine& line : control.lines) {
    GameObject& row =
        style::At(scene, at, std::string(line.does) + " " + line.keys, TopLeft, {StickColumn, 52.0f}, {0.0f, y});
    float left = 0.0f;
    for (const std::string& key : Alternatives(line.keys)) {
      GameObject& cap = KeyCap(scene, row.GetTransform(), key, MiddleLeft, {left, 0.0f});
      // Reads the width back because KeyCap chose it from the text. For "J or Enter" the caps are
      // 52 and 93 wide, so left goes 0, 60, 161 and the description starts at 165.
      left += cap.GetComponent<RectTransform>()->SizeDelta().x + 8.0f;
    }
    style::Label(style::At(scene, row.GetTransform(), "Does", MiddleLeft, {StickColumn - left, 52.0f}, {left + 4.0f, 0.0f}),
                 line.does, type::Caption - 6, palette::TextDim, Alignment::MiddleLeft);
    y += 58.0f;
  }
}

GameObject& BuildSettingsScreen(Scene& scene, Transform* parent, const json::Json&) {
  GameObject& root = scene.CreateGameObject("SettingsScreen", parent);
  // Anchored from corner to corner, so the page colour covers the parent whatever the window's
  // shape, while the dialog keeps its fixed size.
  style::Place(root, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f});
  root.AddComponent<Image>().SetColor(palette::Page);
  auto& screen = root.AddComponent<SettingsScreen>();
  GameObject& dialog = style::Dialog(scene, root.GetTransform(), "Dialog", {1360.0f, 900.0f});
  Transform& at = dialog.GetTransform();
  style::Label(style::At(scene, at, "Title", Top, {1000.0f, 110.0f}, {0.0f, 36.0f}), "Settings", type::Title,
               palette::Text);
  SettingsScreenParts parts;
  parts.close = &SquareButton(scene, at, "CloseButton", TopRight, 96.0f, {-24.0f, 24.0f}, style::Icon::Close,
                              palette::Stop);

  SectionLabel(scene, at, "Sound", {LeftColumn, 170.0f});
  const VolumeRow master = MakeVolumeRow(scene, at, "Master", "Master", 220.0f);
  const VolumeRow music = MakeVolumeRow(scene, at, "Music", "Music", 305.0f);
  const VolumeRow effects = MakeVolumeRow(scene, at, "Effects", "Effects", 390.0f);
  parts.masterVolume = master.slider;
  parts.masterVolumeText = master.value;
  parts.musicVolume = music.slider;
  parts.musicVolumeText = music.value;
  parts.effectsVolume = effects.slider;
  parts.effectsVolumeText = effects.value;
  // The effects slider's sample: the taps' own sound, on the effects group.
  GameObject& sample = scene.CreateGameObject("EffectsSample", &at);
  // The source comes first because the player's definition takes its address; both sit on one
  // object and so share its lifetime.
  auto& source = sample.AddComponent<sound::AudioSource>();
  source.SetGroup(sound::SoundGroup::Effects);
  parts.effectsSample = &sample.AddComponent<audio::AudioPlayer>(audio::AudioPlayerDef{&source, "UiClick"});

  SectionLabel(scene, at, "Display", {LeftColumn, 490.0f});
  parts.fullscreen = &MakeToggleRow(scene, at, "FullscreenToggle", "Fullscreen", 540.0f);
  // Within this row the label ends at 200, the smaller arrow spans 210 to 290 and the larger 520
  // to 600, the column's edge. The screen hides an arrow at the end of the list, and the fixed
  // places keep the rest from shifting.
  GameObject& size = style::At(scene, at, "WindowSize", TopLeft, {ColumnWidth, 80.0f}, {LeftColumn, 640.0f});
  Transform& sizeAt = size.GetTransform();
  style::Label(style::At(scene, sizeAt, "Label", MiddleLeft, {200.0f, 80.0f}), "Window size", type::Caption,
               palette::Text, Alignment::MiddleLeft);
  parts.smallerWindow = &SquareButton(scene, sizeAt, "SmallerButton", MiddleLeft, 80.0f, {210.0f, 0.0f},
                                      style::Icon::ArrowLeft, palette::Neutral);
  parts.windowSizeText = &style::Label(style::At(scene, sizeAt, "Size", MiddleLeft, {230.0f, 80.0f}, {295.0f, 0.0f}),
                                       "1280 \u00d7 720", type::Caption + 4, palette::Text);
  parts.largerWindow = &SquareButton(scene, sizeAt, "LargerButton", MiddleLeft, 80.0f, {520.0f, 0.0f},
                                     style::Icon::ArrowRight, palette::Neutral);
  // Measured up from the bottom edge: in the 900-unit dialog it spans 750 to 850, below the window
  // size row that ends at 720.
  GameObject& reset = style::At(scene, at, "ResetButton", BottomLeft, {420.0f, 100.0f}, {LeftColumn, -50.0f});
  style::ButtonFace(scene, reset, "Reset to defaults", palette::Neutral, type::Caption + 4);
  parts.reset = &reset.AddComponent<Button>();

  // Created before the section label and the stick pictures, which are its siblings, so that they
  // are drawn over it.
  GameObject& well = style::At(scene, at, "Controls", TopLeft, {ColumnWidth, 700.0f}, {RightColumn - 20.0f, 160.0f});
  style::Panel(well, palette::Inset).SetRaycastTarget(false);
  SectionLabel(scene, at, "Controls", {RightColumn, 170.0f});
  // The pictures are placed by index, so the order in StickControls decides which stick stands at
  // the left.
  StickPicture(scene, at, platform::StickControls[0], RightColumn - 10.0f);
  StickPicture(scene, at, platform::StickControls[1], RightColumn - 10.0f + StickColumn);
  style::Label(style::At(scene, at, "PointerNote", TopLeft, {ColumnWidth - 20.0f, 50.0f}, {RightColumn - 10.0f, 790.0f}),
               platform::PointerNote, type::Caption - 6, palette::TextDim);

  // Handed over once the controls exist. The screen component was added earlier and may already be
  // enabled with empty parts; SetParts then subscribes to these and shows the current values.
  screen.SetParts(parts);
  AddScreenAnimations(screen);
  return root;
}

// The initializer runs during static initialization, which registers the builder without a call
// from elsewhere. The name given here is the one the template is looked up by, and the bool exists
// just to carry the call.
[[maybe_unused]] const bool SettingsTemplateRegistered = [] {
  engine::assets::TemplateBuilders::Register("SettingsScreen", &BuildSettingsScreen);
  return true;
}();

}  // namespace

// The position is an offset from the given anchor of the parent. Pressing the button does nothing
// until Construct has given it the UI manager, so the screen that carries it must have it
// injected.
SettingsButton& MakeSettingsButton(engine::Scene& scene, engine::Transform& parent, engine::Vec2 anchor,
                                   engine::Vec2 position) {
  engine::GameObject& object = style::At(scene, parent, "SettingsButton", anchor, {100.0f, 100.0f}, position);
  style::Panel(object, style::palette::Neutral, style::ButtonRadius);
  style::IconImage(style::Fill(scene, object.GetTransform(), "Icon", 18.0f), style::Icon::Gear);
  return object.AddComponent<SettingsButton>();
}

}  // namespace ragduel::ui
