#pragma once
// EquipmentsManager: what the player wears and what the shop shows about each piece.
//   equipped attributes  one equipment attribute per slot, in the order of the defaults; saved on
//                        a first start and when the equipment screens apply or cancel
//   viewed ids           pieces worn at least once; saved on a first start and when one is added
//   statuses             on every template, under DynamicsTag, recomputed in memory, never saved:
//     selected    SelectedStatusAttribute for a worn garment; Left/RightWeaponSelectedStatusAttribute
//                 for a weapon in that hand (both for one weapon in both hands)
//     unlocked    the inventory holds an entry for the template's item (any amount)
//     available   the player level has reached the template's level
//     new         available and never worn
// Order: Construct (catalogue; the fighter in the data registry, if any) -> Initialize (saved or
// default state; statuses selected, unlocked, available, new; then listening to the inventory and
// the progression). A wear on the connected fighter mirrors into the equipped attribute of its
// class and recomputes the selected and new statuses (the screens save the equipped list).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "attributes/Contracts.h"
#include "customization/AttributablePairs.h"
#include "customization/DataCatalogue.h"
#include "economy/InventoryManager.h"
#include "engine/core/Event.h"
#include "equipment/EquipmentsConfig.h"
#include "levels/ProgressionManager.h"
#include "persistence/DataManager.h"
#include "persistence/DatabaseManager.h"

namespace ragduel::equipment {

class EquipmentsManager {
 public:
  EquipmentsManager() = default;
  ~EquipmentsManager();
  EquipmentsManager(const EquipmentsManager&) = delete;
  EquipmentsManager& operator=(const EquipmentsManager&) = delete;

  void Construct(std::shared_ptr<const EquipmentsConfig> equipmentsConfig,
                 std::shared_ptr<persistence::DatabaseManager> databaseManager,
                 std::shared_ptr<economy::InventoryManager> inventoryManager,
                 std::shared_ptr<levels::ProgressionManager> progressionManager, persistence::DataManager& dataManager);
  void Initialize();

  // None for an empty or unknown id.
  customization::DataCatalogue::Record GetEquipmentsData(std::string_view id) const {
    return _equipmentsDatas.Find(id);
  }
  // (id, template) in authored order.
  const auto& EquipmentsDatas() const { return _equipmentsDatas.Records(); }
  // True when at least one template is new.
  bool GetEquipmentsNoveltyStatus() const;

  bool IsNeedToDisplay() const { return _isNeedToDisplay; }
  void SetIsNeedToDisplay(bool value) { _isNeedToDisplay = value; }

  const std::vector<std::shared_ptr<attributes::IAttribute>>& EquipmentsAttributes() const {
    return _equipmentsAttributes;
  }
  const std::vector<std::string>& EquipmentsViewedIds() const { return _equipmentsViewedIds; }
  attributes::IAttributable* EquipmentsAttributable() const { return _equipmentsAttributableAttributes.Fighter(); }

  void ReceiveEquipmentsAttributesToDatabase();
  void ReceiveEquipmentsNoveltiesIdsToDatabase();

  void OnEquipmentsAttributableChangedHandler(engine::Object* value);
  void OnEquipmentsAttributeChangedHandler(attributes::IAttribute& attribute);
  void OnItemAddedHandler(const std::string& id, std::int32_t amount);
  void OnPlayerLevelChangedHandler(std::int32_t value);

 private:
  void InitializeEquipmentsAttributable();
  void ActualizeEquipmentsDatasSelectedStatus();
  void ActualizeEquipmentsDatasUnlockedStatus();
  void ActualizeEquipmentsDatasAvailableStatus();
  void ActualizeEquipmentsDatasNoveltyStatus();
  bool IsViewed(const std::string& id) const;

  std::shared_ptr<const EquipmentsConfig> _equipmentsConfig;
  std::shared_ptr<persistence::DatabaseManager> _databaseManager;
  std::shared_ptr<economy::InventoryManager> _inventoryManager;
  std::shared_ptr<levels::ProgressionManager> _progressionManager;
  std::vector<std::shared_ptr<attributes::IAttribute>> _equipmentsAttributes;  // saved
  std::vector<std::string> _equipmentsViewedIds;                               // saved
  customization::DataCatalogue _equipmentsDatas;
  // The connected fighter and its equipment attributes paired with the equipped ones, per class.
  customization::AttributablePairs _equipmentsAttributableAttributes;
  persistence::DataSubscription _attributableSubscription;
  engine::SubscriptionId _itemAddedSubscription = 0;
  engine::SubscriptionId _playerLevelChangedSubscription = 0;
  bool _isNeedToDisplay = false;
};

}  // namespace ragduel::equipment
