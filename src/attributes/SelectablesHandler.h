#pragma once
// SelectablesHandler: keeps at most one of its selectables chosen.
//   enable:   in array order, each selectable reporting IsSelected becomes the current one (the
//             last wins); the handler subscribes to every OnSelected.
//   disable:  unsubscribes; the current selectable stays.
//   selected: the current one (if any) is deselected, even when it is the one that reported, and
//             the reporter becomes current. Callers select only what is not already current.
// Selectables are components of other objects: held weakly, a destroyed one is skipped.
#include <vector>

#include "attributes/ISelectable.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace ragduel::attributes {

class SelectablesHandler : public engine::Component {
 public:
  // Each selectable must be a component. Set before the handler is enabled.
  void SetSelectables(const std::vector<ISelectable*>& selectables);
  // None when nothing is chosen or the chosen one has been destroyed.
  ISelectable* CurrentSelectable() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Entry {
    engine::Ref<engine::Component> owner;
    ISelectable* selectable;  // the same object as `owner`; valid while `owner` reads non-empty
    engine::SubscriptionId subscription = 0;
  };

  ISelectable* Live(const Entry& entry) const { return entry.owner ? entry.selectable : nullptr; }
  void OnSelectedHandler(ISelectable& element);

  std::vector<Entry> _selectables;
  Entry _currentSelectable;  // owner empty: none
};

}  // namespace ragduel::attributes
