/*
 * Turns the equipment id held by one slot attribute into the item whose values a subclass puts on
 * the fighter. A change moves the current item to the last one, resolves the new id through both
 * managers and calls the subclass's Apply. The managers must be set before the handler is enabled,
 * because without them every id resolves to none.
 */
#include "equipment/EquipmentAttributeHandler.h"

#include "attributes/ItemAttributes.h"
#include "economy/ItemData.h"
#include "economy/ItemsManager.h"
#include "equipment/EquipmentsManager.h"

namespace ragduel::equipment {

void EquipmentAttributeHandler::Construct(EquipmentsManager& equipmentsManager, economy::ItemsManager& itemsManager) {
  SetManagers(&equipmentsManager, &itemsManager);
}

void EquipmentAttributeHandler::SetManagers(const EquipmentsManager* equipmentsManager,
                                            const economy::ItemsManager* itemsManager) {
  _equipmentsManager = equipmentsManager;
  _itemsManager = itemsManager;
}

EquipmentAttributeHandler::ItemRecord EquipmentAttributeHandler::ResolveItem(const std::string& equipmentId) const {
  if (equipmentId.empty() || !_equipmentsManager || !_itemsManager) return nullptr;
  auto equipment = _equipmentsManager->GetEquipmentsData(equipmentId);
  if (!equipment) return nullptr;
  auto item = equipment->GetAttribute<attributes::StaticsTag, attributes::ItemAttribute>(
      std::make_shared<attributes::StaticsTag>());
  if (!item) return nullptr;
  return std::dynamic_pointer_cast<economy::ItemData>(_itemsManager->GetItemData(item->Value()));
}

void EquipmentAttributeHandler::OnEquipmentAttributeChanged(attributes::IAttribute&) {
  // The shift comes before resolving, so Apply can compare the old item with the new one.
  _lastItemData = _currentItemData;
  _currentItemData = _equipmentAttribute ? ResolveItem(_equipmentAttribute->Value()) : nullptr;
  Apply();
}

void EquipmentAttributeHandler::Subscribe() {
  // A non-zero id means the slot is already followed; a second subscription would run Apply twice
  // for one change.
  if (_subscription) return;
  _subscription = _equipmentAttribute->OnChanged.Subscribe(
      [this](attributes::IAttribute& attribute) { OnEquipmentAttributeChanged(attribute); });
}

void EquipmentAttributeHandler::OnDisable() {
  if (_equipmentAttribute && _subscription) _equipmentAttribute->OnChanged.Unsubscribe(_subscription);
  // Zero lets the next Subscribe register again.
  _subscription = 0;
}

}  // namespace ragduel::equipment
