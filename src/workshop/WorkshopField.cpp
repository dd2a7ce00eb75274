/*
 * Carries one parameter both ways between a text field and the WorkshopController. While the
 * component is enabled, an ended edit runs Submit, and a weapon choice for the field's hand runs
 * Refresh, which reads the controller's value back. The field stores no value of its own, and a
 * part that is missing just has its step skipped.
 */
#include "workshop/WorkshopField.h"

namespace ragduel::workshop {

WorkshopField::WorkshopField(WorkshopFieldDef def)
    : _controller(def.controller),
      _hand(def.hand),
      _parameter(def.parameter),
      _field(def.field),
      _background(def.background),
      _warning(def.warning) {
  if (def.background) _backgroundColor = def.background->GetColor();
}

void WorkshopField::OnEnable() {
  if (engine::uikit::InputField* field = _field.Get())
    _editSubscription = field->OnEndEdit.Subscribe([this](const std::string& text) { Submit(text); });
  if (WorkshopController* controller = _controller.Get())
    _weaponSubscription = controller->OnWeaponsChanged.Subscribe([this](WorkshopHand hand) {
      // The event reaches the fields of both hands: a Right choice leaves the Left fields, and
      // text typed in them, alone.
      if (hand == _hand) Refresh();
    });
  // Weapon choices made while disabled went unheard, so the value is read afresh.
  Refresh();
}

void WorkshopField::OnDisable() {
  if (engine::uikit::InputField* field = _field.Get(); field && _editSubscription)
    field->OnEndEdit.Unsubscribe(_editSubscription);
  if (WorkshopController* controller = _controller.Get(); controller && _weaponSubscription)
    controller->OnWeaponsChanged.Unsubscribe(_weaponSubscription);
  // Zero stands for no subscription, so a repeated OnDisable has nothing to unsubscribe.
  _editSubscription = _weaponSubscription = 0;
}

FieldCheck WorkshopField::Submit(const std::string& text) {
  WorkshopController* controller = _controller.Get();
  if (!controller) return {};
  FieldCheck check = controller->SetWeaponParameter(_hand, _parameter, text);
  if (check.Refused()) {
    Tint(true);
    if (engine::uikit::Text* warning = _warning.Get()) warning->SetText(check.warning);
  } else if (check.applied) {
    // Reads the stored value back, so a typed "1000000" turns into "1e+06".
    Refresh();
    if (engine::uikit::Text* warning = _warning.Get()) warning->SetText("");
  }
  return check;
}

void WorkshopField::Refresh() {
  Tint(false);
  WorkshopController* controller = _controller.Get();
  engine::uikit::InputField* field = _field.Get();
  if (controller && field)
    field->SetTextWithoutNotify(FormatParameter(controller->WeaponParameterValue(_hand, _parameter)));
}

void WorkshopField::Tint(bool bad) {
  _tinted = bad;
  if (engine::uikit::Image* background = _background.Get()) background->SetColor(bad ? BadColor : _backgroundColor);
}

}  // namespace ragduel::workshop
