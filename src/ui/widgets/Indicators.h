#pragma once
// The small display widgets.
//   SwitchableUiElement  two looks, on and off (a star won or not): Activate() shows the active
//                        object and hides the other, Deactivate() the reverse.
//   StatProgress         a bar: SetProgress(value) is the fill amount of its image (0 to 1).
//   ItemPricer           a price: its text is the prefix and the amount, coloured by whether the
//                        inventory holds enough of the paying item; it follows that amount while
//                        the price is set (until the next Initialize).
//   CurrentLevelPanel    the current level number, read each time the panel is enabled.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/di/Injectable.h"
#include "engine/render/Color.h"
#include "engine/uikit/Image.h"
#include "economy/InventoryManager.h"
#include "engine/uikit/Text.h"
#include "levels/LevelsManager.h"
#include "ui/UiElement.h"
#include "ui/UiElementTypes.h"

namespace ragduel::economy {
class ItemPrice;
}  // namespace ragduel::economy
namespace ragduel::attributes {
class AmountAttribute;
}

namespace ragduel::ui {

class SwitchableUiElement : public UiElement {
 public:
  void SetStateObjects(engine::GameObject* active, engine::GameObject* deactivated);
  virtual void Activate();
  virtual void Deactivate();
  // Whether the active-state object is shown.
  bool IsActivated() const;

 private:
  engine::Ref<engine::GameObject> _activeStateObject;
  engine::Ref<engine::GameObject> _deactivateStateObject;
};

class StatProgress : public UiElement {
 public:
  void SetProgressImage(engine::uikit::Image* image) { _progressImage = image; }
  void SetProgress(float value);
  float Progress() const;

 private:
  engine::Ref<engine::uikit::Image> _progressImage;
};

class ItemPricer final : public UiElement, public engine::di::Injectable<ItemPricer> {
 public:
  ItemPricer();
  ~ItemPricer() override;

  void Construct(std::shared_ptr<economy::InventoryManager> inventoryManager);
  void SetView(engine::uikit::Text* priceText, std::string initText, engine::render::Color available,
               engine::render::Color notAvailable);

  // None clears the watch; the text then keeps what it showed.
  void Initialize(std::shared_ptr<const economy::ItemPrice> itemPrice);
  const std::shared_ptr<const economy::ItemPrice>& Price() const { return _itemPrice; }

 private:
  void Watch();
  void Unwatch();
  void OnAmountChanged(std::int32_t) { UpdateView(); }
  void OnItemAdded(const std::string& id, std::int32_t amount);
  void UpdateView();

  engine::Ref<engine::uikit::Text> _itemPriceText;
  engine::render::Color _availableStateColor;
  engine::render::Color _notAvailableStateColor;
  std::string _initText;
  std::shared_ptr<economy::InventoryManager> _inventoryManager;
  std::shared_ptr<const economy::ItemPrice> _itemPrice;
  std::shared_ptr<attributes::AmountAttribute> _itemAmoutAttribute;
  bool _watchingInventory = false;
};

class CurrentLevelPanel final : public UiElement, public engine::di::Injectable<CurrentLevelPanel> {
 public:
  void Construct(std::shared_ptr<levels::LevelsManager> levelsManager);
  void SetLevelText(engine::uikit::Text* text) { _levelText = text; }
  // Shows the current level now (also done at each enabling).
  void Refresh();

 protected:
  void OnEnable() override { Refresh(); }

 private:
  engine::Ref<engine::uikit::Text> _levelText;
  std::shared_ptr<levels::LevelsManager> _levelsManager;
};

RAGDUEL_REGISTER_UI_ELEMENT(SwitchableUiElement);
RAGDUEL_REGISTER_UI_ELEMENT(StatProgress);
RAGDUEL_REGISTER_UI_ELEMENT(ItemPricer);
RAGDUEL_REGISTER_UI_ELEMENT(CurrentLevelPanel);

}  // namespace ragduel::ui
