/*
 * Tracks one current choice among a list of selectables, moving it whenever one of them reports a
 * selection. SetSelectables fills the list while the component is disabled; OnEnable adopts what
 * is already selected and subscribes, and OnDisable removes those subscriptions. Stored selectable
 * pointers are used only through Live, which yields null once the owner is gone.
 */
#include "attributes/SelectablesHandler.h"

#include "engine/core/Assert.h"

namespace ragduel::attributes {

void SelectablesHandler::SetSelectables(const std::vector<ISelectable*>& selectables) {
  // Refilling the list discards the subscription ids, so doing it while enabled would leave
  // OnDisable unable to unsubscribe the old entries.
  RAGDUEL_ASSERT(!IsActiveAndEnabled(), "SetSelectables on an enabled selection group");
  _selectables.clear();
  for (ISelectable* selectable : selectables) {
    auto* component = dynamic_cast<engine::Component*>(selectable);
    RAGDUEL_ASSERT(component != nullptr, "a selectable must be a component");
    _selectables.push_back(Entry{engine::Ref<engine::Component>(component), selectable});
  }
}

ISelectable* SelectablesHandler::CurrentSelectable() const { return Live(_currentSelectable); }

void SelectablesHandler::OnEnable() {
  for (Entry& entry : _selectables) {
    ISelectable* selectable = Live(entry);
    if (!selectable) continue;
    if (selectable->IsSelected()) _currentSelectable = Entry{entry.owner, selectable};
    entry.subscription =
        selectable->OnSelected().Subscribe([this](ISelectable& element) { OnSelectedHandler(element); });
  }
}

void SelectablesHandler::OnDisable() {
  for (Entry& entry : _selectables) {
    if (ISelectable* selectable = Live(entry); selectable && entry.subscription)
      selectable->OnSelected().Unsubscribe(entry.subscription);
    entry.subscription = 0;
  }
}

void SelectablesHandler::OnSelectedHandler(ISelectable& element) {
  if (ISelectable* current = Live(_currentSelectable)) current->Deselect();
  _currentSelectable = Entry{engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(&element)), &element};
}

}  // namespace ragduel::attributes
