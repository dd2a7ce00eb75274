/*
 * Flips toggles and keeps a group to one toggle on. Every state change goes through Set, which
 * stores the value, has the group turn the other members off, updates the graphic and raises the
 * event last. The group refers to members through Ref, so an entry whose toggle is gone reads as
 * null and is passed over or erased.
 */
#include "engine/uikit/Toggle.h"

#include <algorithm>

#include "engine/uikit/Graphic.h"
#include "engine/uikit/ToggleGroup.h"

namespace ragduel::engine::uikit {

void Toggle::SetGraphic(Graphic* graphic) {
  _graphic = graphic;
  ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* previous = _group.Get()) previous->Unregister(*this);
  _group = group;
  if (!group) return;
  group->Register(*this);
  // The newcomer wins: it stays on and a member that was on goes off.
  if (_isOn) group->NotifyToggleOn(*this);
}

void Toggle::OnClicked() {
  ToggleGroup* group = _group.Get();
  if (_isOn && group && !group->AllowSwitchOff()) return;
  SetIsOn(!_isOn);
}

void Toggle::OnDestroy() {
  if (ToggleGroup* group = _group.Get()) group->Unregister(*this);
}

void Toggle::Set(bool isOn, bool notify) {
  if (_isOn == isOn) return;
  // Stored before the group is told, so handlers run by another member's switch-off already see
  // this toggle on.
  _isOn = isOn;
  // The others raise their events even when this toggle is set without notification.
  if (ToggleGroup* group = _group.Get(); group && isOn) group->NotifyToggleOn(*this);
  ShowGraphic();
  if (notify) OnValueChanged.Invoke(isOn);
}

void Toggle::ShowGraphic() {
  if (Graphic* graphic = _graphic.Get()) graphic->SetEnabled(_isOn);
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> live;
  for (const Ref<Toggle>& toggle : _toggles)
    if (Toggle* member = toggle.Get()) live.push_back(member);
  return live;
}

Toggle* ToggleGroup::FirstActiveToggle() const {
  for (Toggle* toggle : Toggles())
    if (toggle->IsOn()) return toggle;
  return nullptr;
}

void ToggleGroup::Register(Toggle& toggle) {
  std::erase_if(_toggles, [](const Ref<Toggle>& member) { return !member; });
  if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end()) _toggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  std::erase_if(_toggles, [&](const Ref<Toggle>& member) { return !member || member == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
  // A member's OnValueChanged may regroup toggles: work on the members as they were.
  for (Toggle* member : Toggles())
    if (member != &toggle && member->IsOn()) member->SetIsOn(false);
}

}  // namespace ragduel::engine::uikit
