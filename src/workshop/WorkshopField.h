#pragma once
// WorkshopField: a text field of the weapon settings window, bound to one parameter of one hand.
// An ended edit goes to the controller (WorkshopController::SetWeaponParameter):
//   applied  → the field shows the value as stored, untinted; the warning line is cleared
//   empty    → nothing changes (the field keeps what it shows)
//   refused  → the field keeps the typed text on a BadColor background, and the warning line says why and
//              which value stays
// A weapon choice for the field's hand shows that weapon's value (the text follows the weapon).
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/InputField.h"
#include "engine/uikit/Text.h"
#include "workshop/WorkshopController.h"

namespace ragduel::workshop {

struct WorkshopFieldDef {
  WorkshopController* controller = nullptr;  // every part is held weakly
  WorkshopHand hand = WorkshopHand::Left;
  WeaponParameter parameter = WeaponParameter::Mass;
  engine::uikit::InputField* field = nullptr;
  engine::uikit::Image* background = nullptr;  // tinted while the text is refused
  engine::uikit::Text* warning = nullptr;      // the window's warning line, shared by its fields
};

class WorkshopField : public engine::Component {
 public:
  static constexpr engine::render::Color BadColor{0.62f, 0.16f, 0.12f, 1.0f};

  explicit WorkshopField(WorkshopFieldDef def);

  // What an ended edit does; the field calls it with its text.
  FieldCheck Submit(const std::string& text);
  // Shows the hand's current value, untinted.
  void Refresh();
  bool IsTinted() const { return _tinted; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Tint(bool bad);

  engine::Ref<WorkshopController> _controller;
  WorkshopHand _hand;
  WeaponParameter _parameter;
  engine::Ref<engine::uikit::InputField> _field;
  engine::Ref<engine::uikit::Image> _background;
  engine::Ref<engine::uikit::Text> _warning;
  engine::render::Color _backgroundColor{1.0f};  // the background's own colour, shown while the text is good
  bool _tinted = false;
  engine::SubscriptionId _editSubscription = 0;    // while enabled
  engine::SubscriptionId _weaponSubscription = 0;  // while enabled
};

}  // namespace ragduel::workshop
