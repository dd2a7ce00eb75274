#pragma once
// The widgets that read the game state themselves. Each waits, every time it is enabled, until it
// has been injected (or its object went inactive again), then reads the state.
//   EquipmentsNoveltyPanel  shows its marker while the shop has a new piece.
//   ItemCounter             an inventory item's amount and icon, following the amount while enabled.
//   AttributeStatProgress   a float attribute of a holder as a bar (value / maximum), with an
//                           optional marker moved along it; the holder is authored or found in the
//                           shared data registry by id, and followed when another is announced.
#include <cstdint>
#include <memory>
#include <string>

#include "attributes/Contracts.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/di/Injectable.h"
#include "persistence/DataManager.h"
#include "ui/UiElementTypes.h"
#include "ui/widgets/Indicators.h"

namespace ragduel::engine::uikit {
class Image;
class RectTransform;
class Text;
}  // namespace ragduel::engine::uikit
namespace ragduel::attributes {
class AmountAttribute;
class FloatAttribute;
class IAttributable;
}  // namespace ragduel::attributes
namespace ragduel::economy {
class InventoryManager;
class Item;
}  // namespace ragduel::economy
namespace ragduel::equipment {
class EquipmentsManager;
}

namespace ragduel::ui {

class EquipmentsNoveltyPanel final : public UiElement, public engine::di::Injectable<EquipmentsNoveltyPanel> {
 public:
  void Construct(std::shared_ptr<equipment::EquipmentsManager> equipmentsManager);
  void SetNoveltyStatusObject(engine::GameObject* object) { _noveltyStatusObject = object; }

 protected:
  void OnEnable() override;

 private:
  engine::Task<> ShowOnceConstructed();

  engine::Ref<engine::GameObject> _noveltyStatusObject;
  std::shared_ptr<equipment::EquipmentsManager> _equipmentsManager;
  bool _isConsctruct = false;
};

class ItemCounter final : public UiElement, public engine::di::Injectable<ItemCounter> {
 public:
  ~ItemCounter() override;
  void Construct(std::shared_ptr<economy::InventoryManager> inventoryManager);
  void SetView(engine::uikit::Text* countText, engine::uikit::Image* iconImage, std::string itemId);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task<> ShowOnceConstructed(std::uint64_t enabling);
  void OnAmountChanged(std::int32_t value);
  void Unwatch();

  engine::Ref<engine::uikit::Text> _itemCountText;
  engine::Ref<engine::uikit::Image> _itemIconImage;
  std::string _itemID;
  std::shared_ptr<economy::InventoryManager> _inventoryManager;
  std::shared_ptr<economy::Item> _item;
  std::shared_ptr<attributes::AmountAttribute> _itemAmountAttribute;
  bool _isConstruct = false;
  std::uint64_t _enablings = 0;  // only the latest enabling's wait reads the inventory
};

class AttributeStatProgress final : public StatProgress, public engine::di::Injectable<AttributeStatProgress> {
 public:
  ~AttributeStatProgress() override;
  void Construct(persistence::DataManager& dataManager);
  // The holder may be none (then it is looked up under `attributableId` at injection); `tag` and
  // `attribute` name the float attribute shown.
  void SetSource(attributes::IAttributable* attributable, std::shared_ptr<attributes::ITag> tag,
                 std::shared_ptr<attributes::IAttribute> attribute, std::string attributableId);
  // Optional: a rectangle moved along the bar, `distance` units for a full one.
  void SetThreshold(engine::uikit::RectTransform* threshold, float distance);

  void OnAttributableChanged(engine::Object* value);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task<> FindOnceConstructed(std::uint64_t enabling);
  void SetHolder(engine::Object* object, attributes::IAttributable* attributable);
  void Find();
  void Unwatch();
  void ShowValue(float);

  // The holder; when it is a scene object it is watched through a Ref and counts as none once gone.
  engine::Ref<engine::Object> _attributableObject;
  bool _attributableIsObject = false;
  attributes::IAttributable* _attributable = nullptr;
  std::shared_ptr<attributes::ITag> _tag;
  std::shared_ptr<attributes::IAttribute> _attribute;
  engine::Ref<engine::uikit::RectTransform> _thresholdTransform;
  float _thresholdDistance = 0.0f;
  std::string _attributableId;
  std::shared_ptr<attributes::FloatAttribute> _floatAttribute;
  persistence::DataSubscription _attributableSubscription;
  bool _isConstructed = false;
  std::uint64_t _enablings = 0;
};

RAGDUEL_REGISTER_UI_ELEMENT(EquipmentsNoveltyPanel);
RAGDUEL_REGISTER_UI_ELEMENT(ItemCounter);
RAGDUEL_REGISTER_UI_ELEMENT(AttributeStatProgress);

}  // namespace ragduel::ui
