#pragma once
// The paged screens: tabs over content pages, each page holding list widgets of data records.
//   EquipmentsScreen     the shop: a page per kind of piece. Its close control calls its own
//                        Hide(): the screen deactivates at once (back to the pool) and raises its
//                        own OnHide (not the hide animation's event of AbstractScreen).
//   CustomizationScreen  the look: a page per choice (name, face, hair...). Its close and apply
//                        controls start the hide animation (AbstractScreen's OnHide at its end);
//                        EnableApplyButton(true) shows apply in place of close (the first start).
//                        Every EnableContent request raises OnContentChange, a refused one too.
//
// Initialize(records): groups the records by exact class (groups in order of their first record),
// hands each group to every list widget of that class, then EnableContent(0). A list without a
// group keeps what it showed; a group without a list is not shown.
// EnableContent(index): a valid index other than the current one selects its tab (every other tab
// deselected) and shows its page alone. The template shows page 0 with its tab selected, so a new
// screen's first Initialize changes nothing, while a pooled one returns to page 0.
// While enabled, the tabs call EnableContent and every list's OnDataProvide is forwarded.
#include <cstdint>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "ui/AbstractScreen.h"
#include "ui/UiElementTypes.h"
#include "ui/widgets/Datatables.h"

namespace ragduel::ui {

class Button;
class MenuButton;

struct PagedScreenParts {
  std::vector<DatatableUiElementsController*> lists;  // children of the screen
  std::vector<MenuButton*> menuButtons;               // one tab per page
  std::vector<engine::GameObject*> contentObjects;    // the pages, in tab order
  Button* hideButton = nullptr;
  Button* applyButton = nullptr;  // the customization screen's only
};

class PagedScreen : public AbstractScreen {
 public:
  void SetParts(PagedScreenParts parts);
  const PagedScreenParts& Parts() const { return _parts; }

  void Initialize(const DataRecords& datas);
  void EnableContent(std::int32_t index);
  std::int32_t CurrentContentIndex() const { return _currentContentIndex; }
  // The list widgets by record class, as the last Initialize grouped them.
  const std::map<std::type_index, std::vector<DatatableUiElementsController*>>& ListsByType() const {
    return _datatableUiElementsControllersMap;
  }

  DataEvent OnDataProvide;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  virtual void OnContentRequested(std::int32_t) {}
  // The close controls' subscriptions, on top of the tabs and the lists.
  virtual void ListenToCloseControls(bool listen) = 0;

 private:
  void Listen(bool listen);
  void Forward(const DataRecord& data) { OnDataProvide.Invoke(data); }

  PagedScreenParts _parts;
  std::map<std::type_index, std::vector<DatatableUiElementsController*>> _datatableUiElementsControllersMap;
  std::vector<engine::SubscriptionId> _tabSubscriptions;
  std::int32_t _currentContentIndex = 0;
  bool _listening = false;
};

class EquipmentsScreen final : public PagedScreen {
 public:
  // Deactivates the screen (no animation) and raises this screen's own OnHide.
  void Hide() override;
  // The screen's own close event (AbstractScreen::OnHide is the hide animation's).
  engine::Event<> OnHide;

 protected:
  void ListenToCloseControls(bool listen) override;
};

class CustomizationScreen final : public PagedScreen {
 public:
  void EnableApplyButton(bool value);
  engine::Event<std::int32_t> OnContentChange;

 protected:
  void OnContentRequested(std::int32_t index) override { OnContentChange.Invoke(index); }
  void ListenToCloseControls(bool listen) override;
};

RAGDUEL_REGISTER_UI_ELEMENT(EquipmentsScreen);
RAGDUEL_REGISTER_UI_ELEMENT(CustomizationScreen);

}  // namespace ragduel::ui
