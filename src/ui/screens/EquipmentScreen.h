#pragma once
// EquipmentScreen: one equipment piece in detail, with its buy and equip controls.
//   Initialize(record)   shows the piece's item: picture (its colour and sprite, else the
//                        defaults), name ("No Name Item" without one, "Nothing" without an item
//                        definition), attack / defence / weight bars (each hidden when the item
//                        lacks it), and its price; then chooses the controls and listens to the
//                        record, so buying it while the screen is open switches to the equip
//                        controls. A record that is no attribute holder closes the screen.
//   PrepareFunctionality  locked: the purchase button; unlocked: the apply button and, for a
//                        one-handed weapon, the left and right hand toggles (set from the record's
//                        hand statuses), or for a shield the shield toggle (the left hand). The
//                        right hand toggle is enabled a frame later unless the piece is a shield.
// Controls, while enabled: purchase -> OnDataProvide(PurchaseData of the price); apply ->
// OnApplied, then the screen deactivates; close -> Hide() (the hide animation); the toggles ->
// OnLeftWeaponSelect / OnRightWeaponSelect with their new value (the shield's: the left hand).
#include <memory>

#include "attributes/Contracts.h"
#include "attributes/IAttributable.h"
#include "economy/ItemsManager.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/di/Injectable.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "ui/AbstractScreen.h"
#include "ui/UiElementTypes.h"

namespace ragduel::engine::uikit {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace ragduel::engine::uikit
namespace ragduel::economy {
class ItemsManager;
}

namespace ragduel::ui {

class ItemPricer;
class StatProgress;

struct EquipmentScreenParts {
  engine::uikit::Image* itemImage = nullptr;
  engine::uikit::Text* itemNameText = nullptr;
  StatProgress* attack = nullptr;
  StatProgress* defence = nullptr;
  StatProgress* weight = nullptr;
  engine::uikit::Toggle* leftHand = nullptr;
  engine::uikit::Toggle* rightHand = nullptr;
  engine::uikit::Toggle* shield = nullptr;
  ItemPricer* pricer = nullptr;
  engine::uikit::Button* purchase = nullptr;
  engine::uikit::Button* apply = nullptr;
  engine::uikit::Button* close = nullptr;
  engine::render::Color defaultImageColor = engine::render::Color::White();
  std::shared_ptr<engine::render::Sprite> defaultImageSprite;
};

class EquipmentScreen final : public AbstractScreen, public engine::di::Injectable<EquipmentScreen> {
 public:
  EquipmentScreen();
  ~EquipmentScreen() override;

  void Construct(std::shared_ptr<economy::ItemsManager> itemsManager);
  void SetParts(EquipmentScreenParts parts);
  const EquipmentScreenParts& Parts() const { return _parts; }

  // An equipment record (a data record of any kind: one that is no attribute holder closes it).
  void Initialize(std::shared_ptr<attributes::ModelObject> data);
  void Close() { Hide(); }
  void PrepareFunctionality();

  engine::Event<const std::shared_ptr<attributes::IData>&> OnDataProvide;
  engine::Event<bool> OnLeftWeaponSelect;
  engine::Event<bool> OnRightWeaponSelect;
  engine::Event<> OnApplied;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Listen(bool listen);
  void OnAttributeAddedHandler(const std::shared_ptr<attributes::ITag>& tag,
                               const std::shared_ptr<attributes::IAttribute>& attribute);
  void OnPurchase();
  void OnApply();
  void OnLeft(bool value) { OnLeftWeaponSelect.Invoke(value); }
  void OnRight(bool value) { OnRightWeaponSelect.Invoke(value); }

  EquipmentScreenParts _parts;
  std::shared_ptr<economy::ItemsManager> _itemsManager;
  std::shared_ptr<attributes::ModelObject> _data;
  std::shared_ptr<attributes::IAttributable> _attributable;
  std::shared_ptr<attributes::ModelObject> _itemData;
  bool _listening = false;
  int _rightToggleInFrames = -1;  // frames until the right hand toggle is (dis)abled; < 0: none due
  bool _rightToggleEnabled = true;
};

RAGDUEL_REGISTER_UI_ELEMENT(EquipmentScreen);

}  // namespace ragduel::ui
