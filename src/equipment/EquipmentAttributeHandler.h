#pragma once
// EquipmentAttributeHandler: base of the handlers that reflect one equipment slot of a fighter
// (its attribute under EquipmentsTag) into the scene. The slot's value names an equipment
// template; the template's ItemAttribute names the inventory item (ItemData) whose values are
// applied: meshes and materials, defence, weight, attack.
//
// Lifecycle: when enabled, the slot attribute of class T is found (Initialize<T>), its current
// item resolved and applied, and every change of the slot resolves and applies again; when
// disabled, the slot is no longer followed.
//
// What the fighter's characteristics hold: the values of the item applied last (`AppliedItem`).
// Applying subtracts those and adds the current item's, so a fighter's defence and weight always
// equal its base plus what it wears, however often a handler is enabled again or a slot changed.
#include <memory>
#include <string>

#include "attributes/Attributable.h"
#include "attributes/EquipmentAttributes.h"
#include "attributes/Tags.h"
#include "attributes/handlers/AttributeHandler.h"
#include "economy/ItemsManager.h"
#include "engine/di/Injectable.h"
#include "equipment/EquipmentsManager.h"

namespace ragduel::equipment {

class EquipmentAttributeHandler : public attributes::handlers::AttributeHandler {
 public:
  using ItemRecord = std::shared_ptr<attributes::AttributableSerializedData>;  // an ItemData, or none

  void Construct(EquipmentsManager& equipmentsManager, economy::ItemsManager& itemsManager);
  // Tests and scenes without a container hand the catalogues over directly (not owned; they must
  // outlive the handler).
  void SetManagers(const EquipmentsManager* equipmentsManager, const economy::ItemsManager* itemsManager);

  const ItemRecord& CurrentItem() const { return _currentItemData; }
  const ItemRecord& LastItem() const { return _lastItemData; }

  // The ItemData named by the ItemAttribute of the template `equipmentId`; none for an empty or
  // unknown id, a template without an item, or an item that is not an ItemData.
  ItemRecord ResolveItem(const std::string& equipmentId) const;
  // A float value of `item` under StaticsTag (A: DefenseAttribute, WeightAttribute, AttackAttribute);
  // 0 for none or a missing attribute.
  template <class A>
  static float ItemValue(const ItemRecord& item) {
    if (!item) return 0.0f;
    auto found = item->GetAttribute<attributes::StaticsTag, A>(std::make_shared<attributes::StaticsTag>());
    return found ? found->Value() : 0.0f;
  }
  template <class A>
  static std::shared_ptr<A> ItemAttributeOf(const ItemRecord& item) {
    return item ? item->GetAttribute<attributes::StaticsTag, A>(std::make_shared<attributes::StaticsTag>()) : nullptr;
  }

 protected:
  // Finds and follows the slot attribute, resolves its item, then applies it.
  template <class T>
  void Initialize() {
    if (!_equipmentAttribute) _equipmentAttribute = Find<T>(std::make_shared<attributes::EquipmentsTag>());
    if (!_equipmentAttribute) return;
    _lastItemData = nullptr;
    _currentItemData = ResolveItem(_equipmentAttribute->Value());
    Subscribe();
    Apply();
  }
  virtual void OnEquipmentAttributeChanged(attributes::IAttribute& attribute);
  // Puts the current item on the fighter.
  virtual void Apply() = 0;
  void OnDisable() override;

  // Moves the characteristic A by (current item's value − applied item's value); none when the
  // fighter lacks A. Returns the fighter's resulting value (0 without A).
  template <class A>
  float MoveCharacteristic(const ItemRecord& applied) {
    auto characteristic = Find<A>(std::make_shared<attributes::CharacteristicsTag>());
    if (!characteristic) return 0.0f;
    const float delta = ItemValue<A>(_currentItemData) - ItemValue<A>(applied);
    if (delta != 0.0f) characteristic->IncreaseValue(delta);
    return characteristic->Value();
  }
  // What the fighter's characteristics hold of this slot; set by Apply.
  ItemRecord _appliedItemData;

 private:
  void Subscribe();

  const EquipmentsManager* _equipmentsManager = nullptr;
  const economy::ItemsManager* _itemsManager = nullptr;
  ItemRecord _lastItemData;
  ItemRecord _currentItemData;
  std::shared_ptr<attributes::EquipmentAttribute> _equipmentAttribute;
  engine::SubscriptionId _subscription = 0;
};

}  // namespace ragduel::equipment
