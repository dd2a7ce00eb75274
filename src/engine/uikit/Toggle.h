#pragma once
// Toggle: an on/off control. A click flips it; in a group that allows no switch-off, a click on
// the toggle that is on leaves it on. OnValueChanged is raised only when the value changes. When
// a grouped toggle turns on, the others of its group turn off first (each raising its own
// OnValueChanged(false)), then this one raises OnValueChanged(true).
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/uikit/Selectable.h"
#include "engine/uikit/ToggleGroup.h"

namespace ragduel::engine::uikit {

class Toggle : public Selectable {
 public:
  bool IsOn() const { return _isOn; }
  void SetIsOn(bool isOn) { Set(isOn, true); }
  void SetIsOnWithoutNotify(bool isOn) { Set(isOn, false); }

  // Shown while on (a check mark); may be empty.
  Graphic* GetGraphic() const { return _graphic.Get(); }
  void SetGraphic(Graphic* graphic);

  ToggleGroup* Group() const { return _group.Get(); }
  // Leaves the previous group; joining while on turns the group's other toggles off.
  void SetGroup(ToggleGroup* group);

  Event<bool> OnValueChanged;

 protected:
  void OnClicked() override;
  void OnDestroy() override;

 private:
  void Set(bool isOn, bool notify);
  void ShowGraphic();

  Ref<Graphic> _graphic;
  Ref<ToggleGroup> _group;
  bool _isOn = false;
};

}  // namespace ragduel::engine::uikit
