/*
 * Builds the duel's canvas and the small components that keep it current. BuildDuelHud creates the
 * vitals panels, the sticks, the banner and the level labels, and returns references to them in a
 * DuelHud, whose methods check a reference before using it. After that the parts update
 * themselves: the bars and name labels follow a Body, while the resting discs poll the sticks'
 * state. The banner and level labels change when their Show and Hide methods are called.
 */
#include "scenes/DuelHud.h"

#include <string>

#include "attributes/CustomizationAttributes.h"
#include "attributes/Tags.h"
#include "attributes/handlers/StringAttributeHandler.h"
#include "diagnostics/HudLook.h"
#include "engine/core/GameObject.h"
#include "engine/uikit/UiKit.h"
#include "input/StickDevices.h"

namespace ragduel::scenes {

namespace {

using namespace engine;
using namespace engine::uikit;

// Stick zones in the lower corners, canvas units: a finger anywhere in one drives that stick.
constexpr Vec2 StickZoneSize{560.0f, 500.0f};
constexpr engine::joystick::JoystickDef StickDef{.handleRange = 1.0f, .deadZone = 0.1f};
// In canvas units that is half of StickDiameter: the base starts to follow once the finger is more
// than 150 from its centre.
constexpr float StickMoveThreshold = 1.0f;  // base radii: past the rim the base follows the finger
constexpr const char* HintText = "Press R to fight again";

// Shows the resting disc exactly while the kit's base is hidden (no finger on the stick). Polled
// after the frame's updates, so a press, a release and a stick switched off mid-drag all show.
class StickRest : public Component {
 public:
  StickRest(RectTransform& base, GameObject& rest) : _base(&base), _rest(&rest) {}

 protected:
  // Reads the base's own active flag, which the kit toggles, instead of listening for presses. If
  // either object is gone, nothing is changed.
  void LateUpdate() override {
    RectTransform* base = _base.Get();
    GameObject* rest = _rest.Get();
    if (base && rest) rest->SetActive(!base->GetGameObject().ActiveSelf());
  }

 private:
  Ref<RectTransform> _base;
  Ref<GameObject> _rest;
};

// A fighter's name in a label: its Body's NameAttribute under the customization tag, followed as
// the customization (the player's saved name) or the level (the opponent's) sets it.
class FighterNameText final : public attributes::handlers::StringAttributeHandler {
 public:
  // Set before the first enabling, which binds the name.
  FighterNameText(Text& text, attributes::Body& body) {
    SetTag(std::make_shared<attributes::CustomizationTag>());
    SetText(&text);
    SetAttributable(&body);
  }

 protected:
  // Searches under the tag given in the constructor, so the tag has to be set before the name is
  // first bound.
  std::shared_ptr<attributes::StringAttribute> Lookup() const override {
    return Find<attributes::NameAttribute>(Tag());
  }
};

// Builds one touch zone with everything its stick needs. The corner's y of 1 is the bottom edge,
// since y runs down, and the right zone is the front stick.
input::CustomJoystick& Stick(Scene& scene, Transform& canvas, bool right) {
  const Vec2 corner{right ? 1.0f : 0.0f, 1.0f};
  GameObject& zone =
      diagnostics::Element(scene, canvas, right ? "Front Stick" : "Back Stick", corner, {0, 0}, StickZoneSize);
  zone.AddComponent<Image>().SetColor({0, 0, 0, 0});  // catches fingers, draws nothing
  const Vec2 centre{0.5f, 0.5f};
  // Same size and centre as the base below, so the disc looks unchanged when the base takes its
  // place.
  const diagnostics::StickLook rest =
      diagnostics::StickDisc(scene, zone.GetTransform(), "Rest", centre, {0, 0}, DuelHud::StickDiameter);
  const diagnostics::StickLook base =
      diagnostics::StickDisc(scene, zone.GetTransform(), "Base", centre, {0, 0}, DuelHud::StickDiameter);
  base.base->GetGameObject().SetActive(false);  // the kit hides it at Start anyway

  auto& stick = zone.AddComponent<input::CustomJoystick>(StickDef, StickMoveThreshold);
  stick.SetBackground(base.base);
  stick.SetHandle(base.knob);
  // Sits on the zone and not on the resting disc: it switches that disc off, and a component on an
  // inactive object would get no more updates to switch it on again.
  zone.AddComponent<StickRest>(*base.base, rest.base->GetGameObject());
  return stick;
}

}  // namespace

// Puts the bar components on the panel's own fill images and hands them the Body directly. The
// returned pointers belong to the scene.
VitalsBars BuildVitalsBars(Scene& scene, Transform& canvas, bool right, attributes::Body& body, const std::string& name) {
  const diagnostics::VitalsLook look = diagnostics::VitalsPanel(scene, canvas, right, name);
  auto& health = look.healthFill->GetGameObject().AddComponent<workshop::HealthBar>();
  health.SetForegroundImage(look.healthFill);
  health.SetAttributable(&body);
  auto& stamina = look.staminaFill->GetGameObject().AddComponent<workshop::StaminaBar>();
  stamina.SetForegroundImage(look.staminaFill);
  stamina.SetExtraForegroundImage(look.staminaLocked);
  stamina.SetThresholdTransform(look.staminaMarker);
  // Taken from the panel's look, so a change to the drawn bar's width carries over to the
  // threshold marker.
  stamina.SetThresholdDistance(look.staminaWidth);
  stamina.SetAttributable(&body);
  return {&health, &stamina, look.name};
}

DuelHud BuildDuelHud(Scene& scene, attributes::Body& player, attributes::Body& opponent, Transform* parent) {
  DuelHud hud;
  GameObject& root = scene.CreateGameObject("Duel HUD", parent);
  root.AddComponent<RectTransform>();
  root.AddComponent<Canvas>().SetReferenceResolution(Canvas::DefaultReferenceResolution);
  hud.root = &root;
  Transform& canvas = root.GetTransform();

  // The player comes first, on the left and at index 0; the opponent is on the right at index 1.
  // The arrays in DuelHud rely on this order.
  for (bool right : {false, true}) {
    attributes::Body& body = right ? opponent : player;
    const VitalsBars bars = BuildVitalsBars(scene, canvas, right, body, right ? "OPPONENT" : "PLAYER");
    const std::size_t side = right ? 1 : 0;
    bars.name->GetGameObject().AddComponent<FighterNameText>(*bars.name, body);
    hud.names[side] = bars.name;
    hud.healthBars[side] = bars.health;
    hud.staminaBars[side] = bars.stamina;
  }
  hud.backStick = &Stick(scene, canvas, false);
  hud.frontStick = &Stick(scene, canvas, true);

  const Vec2 middle{0.5f, 0.5f};
  // Offsets are from the middle with y down: the banner covers -135 to 15 and the hint 25 to 75,
  // which leaves 10 units between them.
  Text& banner = diagnostics::Label(diagnostics::Element(scene, canvas, "Banner", middle, {0, -60}, {1200, 150}), "",
                                    120, Alignment::MiddleCenter, {1.0f, 0.86f, 0.45f, 1});
  Text& hint = diagnostics::Label(diagnostics::Element(scene, canvas, "Banner Hint", middle, {0, 50}, {1200, 50}),
                                  HintText, 36, Alignment::MiddleCenter, {0.92f, 0.92f, 0.9f, 0.9f});
  hud.banner = &banner;
  hud.hint = &hint;
  // Has to follow the two assignments above, because HideBanner works through those references and
  // skips empty ones.
  hud.HideBanner();
  // Bottom centre, between the sticks: the top centre holds the pause button and the lessons.
  const Vec2 bottom{0.5f, 1.0f};
  // The two stick zones take 560 units each of the 1920 wide reference, leaving 800 between them
  // for these 520 wide labels.
  hud.levelNumber = &diagnostics::Label(diagnostics::Element(scene, canvas, "Level Number", bottom, {0, -96}, {520, 40}),
                                        "", 30, Alignment::MiddleCenter, {0.95f, 0.82f, 0.42f, 1});
  hud.levelName = &diagnostics::Label(diagnostics::Element(scene, canvas, "Level Name", bottom, {0, -36}, {520, 56}), "",
                                      46, Alignment::MiddleCenter, {0.97f, 0.96f, 0.92f, 1});
  for (Text* label : {hud.levelNumber.Get(), hud.levelName.Get()}) label->GetGameObject().SetActive(false);
  return hud;
}

// Does nothing unless the canvas and both sticks exist. Each call adds another StickDevices
// component, so call it once per HUD. The weak pointer does not keep the source alive.
void DuelHud::ConnectDevices(std::weak_ptr<platform::IStickSource> source) {
  GameObject* canvas = root.Get();
  input::CustomJoystick* back = backStick.Get();
  input::CustomJoystick* front = frontStick.Get();
  if (canvas && back && front) canvas->AddComponent<input::StickDevices>(std::move(source), *back, *front);
}

// The text is copied, so the caller's view need only last for the call. The hint's wording is
// fixed, so it is just switched on.
void DuelHud::ShowBanner(std::string_view text) {
  if (Text* label = banner.Get()) {
    label->SetText(std::string(text));
    label->GetGameObject().SetActive(true);
  }
  if (Text* label = hint.Get()) label->GetGameObject().SetActive(true);
}

void DuelHud::HideBanner() {
  if (Text* label = banner.Get()) label->GetGameObject().SetActive(false);
  if (Text* label = hint.Get()) label->GetGameObject().SetActive(false);
}

// The number is printed as given, without an offset: 7 becomes "LEVEL 7". Calling again replaces
// both texts.
void DuelHud::ShowLevel(std::int32_t number, std::string_view name) {
  if (Text* label = levelNumber.Get()) {
    label->SetText("LEVEL " + std::to_string(number));
    label->GetGameObject().SetActive(true);
  }
  if (Text* label = levelName.Get()) {
    label->SetText(std::string(name));
    label->GetGameObject().SetActive(true);
  }
}

// Measures the zone, not the base, because the base moves with the finger while the resting disc
// stays at the zone's centre. Without a stick or its rectangle the result is (0, 0).
Vec2 DuelHud::StickCentre(bool front) const {
  const input::CustomJoystick* stick = (front ? frontStick : backStick).Get();
  const RectTransform* zone = stick ? stick->GetGameObject().GetComponent<RectTransform>() : nullptr;
  return zone ? zone->ScreenRect().Center() : Vec2(0.0f);
}

// Half of 300 canvas units times the canvas scale: 150 pixels at a factor of 1, 75 at 0.5. Without
// a canvas the factor is taken as 1.
float DuelHud::StickRadius() const {
  const GameObject* canvas = root.Get();
  const Canvas* found = canvas ? canvas->GetComponent<Canvas>() : nullptr;
  return StickDiameter * 0.5f * (found ? found->ScaleFactor() : 1.0f);
}

}  // namespace ragduel::scenes
