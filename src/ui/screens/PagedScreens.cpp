/*
 * Drives a tabbed screen: records enter through Initialize, which deals them out to the list
 * widgets, and the records those lists provide leave through one forwarded event. Listen is the
 * single switch for the event wiring; SetParts, OnEnable and OnDisable throw it, and _listening
 * keeps a repeated call from subscribing twice. Tab clicks and Initialize both change the page
 * through EnableContent, the one method here that writes _currentContentIndex. Subclasses wire
 * their own close controls in ListenToCloseControls, which Listen calls last.
 */
#include "ui/screens/PagedScreens.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "ui/widgets/Buttons.h"

namespace ragduel::ui {

void PagedScreen::SetParts(PagedScreenParts parts) {
  // A template is put together while its object is active: listen again to the new controls.
  Listen(false);
  // Replaced only after Listen(false), which walks the old _parts to unsubscribe; assigned
  // earlier, the old controls would keep their subscriptions.
  _parts = std::move(parts);
  if (IsActiveAndEnabled()) Listen(true);
}

void PagedScreen::Initialize(const DataRecords& datas) {
  std::vector<std::pair<std::type_index, DataRecords>> groups;
  for (const DataRecord& data : datas) {
    if (!data) continue;
    const std::type_index type(typeid(*data));
    // A linear search over a vector keeps the order of first appearance, which a map keyed by type
    // would lose: records of classes A, B, A give A with two records, then B with one.
    auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& each) { return each.first == type; });
    if (group == groups.end()) group = groups.insert(groups.end(), {type, {}});
    group->second.push_back(data);
  }
  _datatableUiElementsControllersMap.clear();
  for (DatatableUiElementsController* list : _parts.lists)
    _datatableUiElementsControllersMap[list->DataType()].push_back(list);
  for (const auto& [type, group] : groups) {
    auto lists = _datatableUiElementsControllersMap.find(type);
    if (lists == _datatableUiElementsControllersMap.end()) continue;
    for (DatatableUiElementsController* list : lists->second) list->Initialize(group);
  }
  EnableContent(0);
}

void PagedScreen::EnableContent(std::int32_t index) {
  const auto pages = static_cast<std::int32_t>(_parts.contentObjects.size());
  if (index >= 0 && index != _currentContentIndex && index < pages) {
    _currentContentIndex = index;
    for (MenuButton* tab : _parts.menuButtons) tab->Deselect();
    if (index < static_cast<std::int32_t>(_parts.menuButtons.size()))
      _parts.menuButtons[static_cast<std::size_t>(index)]->Select();
    for (engine::GameObject* page : _parts.contentObjects) page->SetActive(false);
    _parts.contentObjects[static_cast<std::size_t>(index)]->SetActive(true);
  }
  OnContentRequested(index);
}

void PagedScreen::OnEnable() {
  AbstractScreen::OnEnable();
  Listen(true);
}

void PagedScreen::OnDisable() {
  // Before the element gives itself back: a pooled screen hears nothing.
  Listen(false);
  AbstractScreen::OnDisable();
}

void PagedScreen::Listen(bool listen) {
  if (listen == _listening) return;
  _listening = listen;
  for (DatatableUiElementsController* list : _parts.lists) {
    if (listen)
      list->OnDataProvide().Subscribe(this, &PagedScreen::Forward);
    else
      list->OnDataProvide().Unsubscribe(this, &PagedScreen::Forward);
  }
  if (listen) {
    // The index is captured by value, so the third tab keeps asking for page 2 after the loop
    // ends. Ids are stored in tab order, so entry i belongs to tab i when unsubscribing.
    for (std::size_t i = 0; i < _parts.menuButtons.size(); ++i)
      _tabSubscriptions.push_back(_parts.menuButtons[i]->OnPointerClick().Subscribe(
          [this, i] { EnableContent(static_cast<std::int32_t>(i)); }));
  } else {
    for (std::size_t i = 0; i < _tabSubscriptions.size() && i < _parts.menuButtons.size(); ++i)
      _parts.menuButtons[i]->OnPointerClick().Unsubscribe(_tabSubscriptions[i]);
    _tabSubscriptions.clear();
  }
  ListenToCloseControls(listen);
}

void EquipmentsScreen::Hide() {
  GetGameObject().SetActive(false);
  OnHide.Invoke();
}

void EquipmentsScreen::ListenToCloseControls(bool listen) {
  Button* hide = Parts().hideButton;
  if (!hide) return;
  // Hide is virtual, so the pointer to the base member still runs EquipmentsScreen::Hide.
  // Subscribe and Unsubscribe are given the same object and member pair.
  auto* self = static_cast<AbstractScreen*>(this);
  if (listen)
    hide->OnPointerClick().Subscribe(self, &AbstractScreen::Hide);
  else
    hide->OnPointerClick().Unsubscribe(self, &AbstractScreen::Hide);
}

void CustomizationScreen::EnableApplyButton(bool value) {
  // The two controls get opposite states, so one replaces the other; a null control is skipped.
  if (Button* apply = Parts().applyButton) apply->GetGameObject().SetActive(value);
  if (Button* hide = Parts().hideButton) hide->GetGameObject().SetActive(!value);
}

void CustomizationScreen::ListenToCloseControls(bool listen) {
  auto* self = static_cast<AbstractScreen*>(this);
  for (Button* control : {Parts().hideButton, Parts().applyButton}) {
    if (!control) continue;
    if (listen)
      control->OnPointerClick().Subscribe(self, &AbstractScreen::Hide);
    else
      control->OnPointerClick().Unsubscribe(self, &AbstractScreen::Hide);
  }
}

}  // namespace ragduel::ui
