#pragma once
// ToggleGroup: at most one of its toggles is on. With AllowSwitchOff false (the default) a click
// cannot turn the toggle that is on off; setting it off from code still can.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace ragduel::engine::uikit {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool AllowSwitchOff() const { return _allowSwitchOff; }
  void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }

  // Live members in the order they joined.
  std::vector<Toggle*> Toggles() const;
  Toggle* FirstActiveToggle() const;

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  // Turns every other member off (with notification).
  void NotifyToggleOn(Toggle& toggle);

  std::vector<Ref<Toggle>> _toggles;
  bool _allowSwitchOff = false;
};

}  // namespace ragduel::engine::uikit
