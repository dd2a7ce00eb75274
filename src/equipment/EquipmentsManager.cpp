/*
 * Keeps the worn equipment, the ids of viewed pieces and the status attributes on the catalogue
 * templates in step. Construct stores the services, fills the catalogue and connects a fighter;
 * Initialize loads or seeds the saved lists, computes the statuses and then starts listening.
 * Later events come in through the handlers, which redo the passes that depend on what changed.
 * The passes share the viewed ids: the selected pass can add to them and the novelty pass reads
 * them, so the selected pass has to run first.
 */
#include "equipment/EquipmentsManager.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "attributes/CharacteristicAttributes.h"
#include "attributes/EquipmentAttributes.h"
#include "attributes/ItemAttributes.h"
#include "attributes/SaveFormat.h"
#include "attributes/StatusAttributes.h"
#include "attributes/Tags.h"
#include "persistence/SavedState.h"

namespace ragduel::equipment {

namespace {

using attributes::DynamicsTag;
using attributes::IAttribute;
using attributes::StaticsTag;
using AttributeList = std::vector<std::shared_ptr<IAttribute>>;
using Template = attributes::AttributableSerializedData;

// A missing LevelAttribute (refused in authored content) needs nothing.
std::int32_t RequiredLevel(Template& data) {
  // A required level of 0 passes the level test for a player level of 0 or more, so a template
  // without the attribute counts as available.
  auto level = data.GetAttribute<StaticsTag, attributes::LevelAttribute>();
  return level ? level->Value() : 0;
}

template <class Status>
void SetStatus(Template& data, bool present) {
  if (present)
    data.AddAttribute<DynamicsTag, Status>();
  else
    data.RemoveAttribute<DynamicsTag, Status>();
}

// The selected statuses form one equality family (any selected status equals another), so each
// removal takes some member of the family: repeat until none is left.
void RemoveSelectedStatuses(Template& data) {
  while (data.ContainAttribute<DynamicsTag, attributes::SelectedStatusAttribute>())
    data.RemoveAttribute<DynamicsTag, attributes::SelectedStatusAttribute>();
}

}  // namespace

EquipmentsManager::~EquipmentsManager() {
  // Released first because the pairing holds a callback that captures this manager.
  _equipmentsAttributableAttributes.Release();
  // The checks cover a manager destroyed before Construct or Initialize: the pointers are then
  // null and the ids still 0, which stands for no subscription.
  if (_inventoryManager && _itemAddedSubscription) _inventoryManager->OnItemAdded.Unsubscribe(_itemAddedSubscription);
  if (_progressionManager && _playerLevelChangedSubscription)
    _progressionManager->OnPlayerLevelChanged.Unsubscribe(_playerLevelChangedSubscription);
}

void EquipmentsManager::Construct(std::shared_ptr<const EquipmentsConfig> equipmentsConfig,
                                  std::shared_ptr<persistence::DatabaseManager> databaseManager,
                                  std::shared_ptr<economy::InventoryManager> inventoryManager,
                                  std::shared_ptr<levels::ProgressionManager> progressionManager,
                                  persistence::DataManager& dataManager) {
  _equipmentsConfig = std::move(equipmentsConfig);
  _databaseManager = std::move(databaseManager);
  _inventoryManager = std::move(inventoryManager);
  _progressionManager = std::move(progressionManager);
  // Reads the config through the member, since the parameter was moved from above.
  _equipmentsDatas.Add(_equipmentsConfig->EquipmentsDatas());
  // GetData registers the callback for later changes and returns the present value. That value is
  // handed to the same handler by hand, so a fighter already in the registry is connected without
  // waiting for a change.
  engine::Object* current = dataManager.GetData<attributes::IAttributable>(
      _equipmentsConfig->EquipmentsAttributableKey(), _attributableSubscription,
      [this](engine::Object* value) { OnEquipmentsAttributableChangedHandler(value); });
  OnEquipmentsAttributableChangedHandler(current);
}

// Run once, after Construct. It dereferences the services stored there, and it appends to both
// lists without clearing them, so a second run would duplicate the slots and viewed ids.
void EquipmentsManager::Initialize() {
  auto saved = persistence::SavedState::Read<AttributeList>(
      *_databaseManager, _equipmentsConfig->EquipmentsAttributesDatabaseKey(), attributes::SaveReader::Attributes);
  // The slots and their order come from the config; a save only supplies values. Copies are taken
  // so that wearing something never alters the shared default attributes.
  for (const auto& attribute : _equipmentsConfig->EquipmentsDefaultAttributes())
    _equipmentsAttributes.push_back(attribute->CopyInstance());
  if (saved) {
    // Matching is by exact class. With defaults for armor and boots and a save holding only boots,
    // armor keeps its default value and boots take the saved one; a saved class with no default
    // slot is dropped.
    for (const auto& savedAttribute : *saved)
      for (const auto& equipped : _equipmentsAttributes)
        if (typeid(*equipped) == typeid(*savedAttribute)) equipped->SetInstance(savedAttribute.get());
  } else {
    ReceiveEquipmentsAttributesToDatabase();
  }

  auto viewed = persistence::SavedState::Read<std::vector<std::string>>(
      *_databaseManager, _equipmentsConfig->EquipmentsViewedIdsDatabaseKey(), attributes::SaveReader::Texts);
  if (viewed) {
    // A saved list is used instead of the default ids, not merged with them.
    _equipmentsViewedIds.insert(_equipmentsViewedIds.end(), viewed->begin(), viewed->end());
  } else {
    const auto& defaults = _equipmentsConfig->EquipmentsDefaultViewedIds();
    _equipmentsViewedIds.insert(_equipmentsViewedIds.end(), defaults.begin(), defaults.end());
    ReceiveEquipmentsNoveltiesIdsToDatabase();
  }

  // A fighter connected at construction met an empty equipped list: pair it now.
  InitializeEquipmentsAttributable();

  // Selected comes before novelty: it marks worn pieces as viewed, and a novelty pass run earlier
  // would still show them as new.
  ActualizeEquipmentsDatasSelectedStatus();
  ActualizeEquipmentsDatasUnlockedStatus();
  ActualizeEquipmentsDatasAvailableStatus();
  ActualizeEquipmentsDatasNoveltyStatus();

  // Subscribed last, so the handlers find loaded lists and computed statuses.
  _itemAddedSubscription = _inventoryManager->OnItemAdded.Subscribe(this, &EquipmentsManager::OnItemAddedHandler);
  _playerLevelChangedSubscription =
      _progressionManager->OnPlayerLevelChanged.Subscribe(this, &EquipmentsManager::OnPlayerLevelChangedHandler);
}

bool EquipmentsManager::GetEquipmentsNoveltyStatus() const {
  // The template keyword is required because the entry's type depends on the generic lambda's
  // parameter.
  return std::any_of(EquipmentsDatas().begin(), EquipmentsDatas().end(), [](const auto& entry) {
    return entry.second->template ContainAttribute<DynamicsTag, attributes::NoveltyStatusAttribute>();
  });
}

void EquipmentsManager::ReceiveEquipmentsAttributesToDatabase() {
  _databaseManager->Receive(_equipmentsConfig->EquipmentsAttributesDatabaseKey(),
                            attributes::SaveWriter::Attributes(_equipmentsAttributes));
}

void EquipmentsManager::ReceiveEquipmentsNoveltiesIdsToDatabase() {
  _databaseManager->Receive(_equipmentsConfig->EquipmentsViewedIdsDatabaseKey(),
                            attributes::SaveWriter::Texts(_equipmentsViewedIds));
}

void EquipmentsManager::OnEquipmentsAttributableChangedHandler(engine::Object* value) {
  _equipmentsAttributableAttributes.Release();
  _equipmentsAttributableAttributes.SetFighter(value);
  InitializeEquipmentsAttributable();
}

void EquipmentsManager::InitializeEquipmentsAttributable() {
  // Releasing first makes this repeatable: Construct has already connected once by the time
  // Initialize calls it.
  _equipmentsAttributableAttributes.Release();
  _equipmentsAttributableAttributes.Connect(
      _equipmentsConfig->EquipmentsTag(), _equipmentsAttributes,
      [this](IAttribute& attribute) { OnEquipmentsAttributeChangedHandler(attribute); });
}

// The attribute passed in belongs to the fighter, and its partner in the equipped list takes over
// its value. An attribute without a partner is ignored. Unlocked and available depend on the
// inventory and the player level, not on what is worn, so they are left alone.
void EquipmentsManager::OnEquipmentsAttributeChangedHandler(IAttribute& attribute) {
  auto equipped = _equipmentsAttributableAttributes.PairedWith(attribute);
  if (!equipped) return;
  equipped->SetInstance(&attribute);
  ActualizeEquipmentsDatasSelectedStatus();
  ActualizeEquipmentsDatasNoveltyStatus();
}

void EquipmentsManager::OnItemAddedHandler(const std::string&, std::int32_t) {
  // The id and amount are not used: each template is checked against the inventory again.
  ActualizeEquipmentsDatasUnlockedStatus();
}

void EquipmentsManager::OnPlayerLevelChangedHandler(std::int32_t) {
  // Both statuses compare the player level with the template's level, so a level change can alter
  // either.
  ActualizeEquipmentsDatasAvailableStatus();
  ActualizeEquipmentsDatasNoveltyStatus();
}

bool EquipmentsManager::IsViewed(const std::string& id) const {
  return std::find(_equipmentsViewedIds.begin(), _equipmentsViewedIds.end(), id) != _equipmentsViewedIds.end();
}

// Works in two steps: gather the worn ids from the slots, then walk the catalogue and rebuild the
// selected statuses from scratch.
void EquipmentsManager::ActualizeEquipmentsDatasSelectedStatus() {
  std::vector<std::string> garments;
  // Weapons are grouped by id with the slots that hold them. The raw pointers are borrowed from
  // the equipped list and do not outlive this call.
  std::vector<std::pair<std::string, std::vector<const attributes::WeaponAttribute*>>> weapons;
  for (const auto& attribute : _equipmentsAttributes) {
    if (auto* garment = dynamic_cast<const attributes::GarmentAttribute*>(attribute.get())) {
      // An empty value is an empty slot and selects nothing.
      if (!garment->Value().empty() && std::find(garments.begin(), garments.end(), garment->Value()) == garments.end())
        garments.push_back(garment->Value());
    } else if (auto* weapon = dynamic_cast<const attributes::WeaponAttribute*>(attribute.get());
               weapon && !weapon->Value().empty()) {
      // One weapon id in both hands gives a single entry with two slots, so its template later
      // receives both the left and the right status.
      auto held = std::find_if(weapons.begin(), weapons.end(),
                               [&](const auto& entry) { return entry.first == weapon->Value(); });
      if (held == weapons.end()) held = weapons.insert(weapons.end(), {weapon->Value(), {}});
      held->second.push_back(weapon);
    }
  }

  bool viewedAdded = false;
  for (const auto& [id, data] : EquipmentsDatas()) {
    // Old statuses go first, otherwise a piece taken off would stay selected.
    RemoveSelectedStatuses(*data);
    bool selected = false;
    // Garments are looked up first; an id found there is not looked up among the weapons.
    if (std::find(garments.begin(), garments.end(), id) != garments.end()) {
      data->AddAttribute<DynamicsTag, attributes::SelectedStatusAttribute>();
      selected = true;
    } else if (auto held =
                   std::find_if(weapons.begin(), weapons.end(), [&](const auto& entry) { return entry.first == id; });
               held != weapons.end()) {
      for (const auto* hand : held->second) {
        if (dynamic_cast<const attributes::LeftWeaponAttribute*>(hand))
          data->AddAttribute<DynamicsTag, attributes::LeftWeaponSelectedStatusAttribute>();
        if (dynamic_cast<const attributes::RightWeaponAttribute*>(hand))
          data->AddAttribute<DynamicsTag, attributes::RightWeaponSelectedStatusAttribute>();
      }
      selected = true;
    }
    // Wearing a piece counts as viewing it. The check keeps ids from being added twice.
    if (selected && !IsViewed(id)) {
      _equipmentsViewedIds.push_back(id);
      viewedAdded = true;
    }
  }
  // Written once after the loop, however many ids were added, and not at all when none was.
  if (viewedAdded) ReceiveEquipmentsNoveltiesIdsToDatabase();
}

void EquipmentsManager::ActualizeEquipmentsDatasUnlockedStatus() {
  for (const auto& [id, data] : EquipmentsDatas()) {
    // A template without an item attribute can never be unlocked.
    auto item = data->GetAttribute<StaticsTag, attributes::ItemAttribute>();
    SetStatus<attributes::UnlockedStatusAttribute>(*data, item && _inventoryManager->ContainsItem(item->Value()));
  }
}

void EquipmentsManager::ActualizeEquipmentsDatasAvailableStatus() {
  const std::int32_t level = _progressionManager->PlayerLevel();
  for (const auto& [id, data] : EquipmentsDatas())
    SetStatus<attributes::AvailableStatusAttribute>(*data, level >= RequiredLevel(*data));
}

void EquipmentsManager::ActualizeEquipmentsDatasNoveltyStatus() {
  // At player level 5, an unviewed template of level 5 is new, while one of level 6 is not until
  // the level rises.
  const std::int32_t level = _progressionManager->PlayerLevel();
  for (const auto& [id, data] : EquipmentsDatas())
    SetStatus<attributes::NoveltyStatusAttribute>(*data, level >= RequiredLevel(*data) && !IsViewed(id));
}

}  // namespace ragduel::equipment
