#pragma once
// CustomizationManager: the player's chosen look. It keeps the choices (one customization attribute
// per body part and colour, the sex attribute and the name) as a saved list, offers the record
// catalogue, mirrors every change made on the connected fighter into the list and saves the whole
// list at once, and replaces every choice with a sex's defaults when a sex attribute is added to
// the fighter.
//
// Order of a run: Construct (catalogue; the fighter currently in the data registry, if any, is
// connected) -> Initialize (saved choices, or the first default list written on a first start)
// -> reactions. A fighter is connected each time the data registry announces one under the
// attributable key, and the previous one is released (its events are no longer heard).
//
// Pairs: each connected fighter attribute is paired with the choice of its exact class; a change
// of the fighter attribute is copied into the choice, whose change saves the list.
// A sex switch (a SexAttribute added to the fighter) rebuilds the choices from that sex's
// defaults, puts them on the fighter, leaves the fighter one sex attribute, re-pairs the fighter
// with the new choices and saves, so nothing chosen afterwards is lost. Adding the sex the choices
// already have starts that sex over from its defaults too. A saved list without a sex attribute
// leaves the choices empty (the fighter keeps its own look until a sex is chosen).
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "attributes/Contracts.h"
#include "attributes/IAttributable.h"
#include "customization/AttributablePairs.h"
#include "customization/CustomizationConfig.h"
#include "customization/DataCatalogue.h"
#include "engine/core/Event.h"
#include "persistence/DataManager.h"
#include "persistence/DatabaseManager.h"

namespace ragduel::customization {

class CustomizationManager {
 public:
  CustomizationManager() = default;
  ~CustomizationManager();
  CustomizationManager(const CustomizationManager&) = delete;
  CustomizationManager& operator=(const CustomizationManager&) = delete;

  void Construct(std::shared_ptr<const CustomizationConfig> customizationConfig,
                 persistence::DatabaseManager& databaseManager, persistence::DataManager& dataManager);
  void Initialize();

  // None for an empty or unknown id.
  DataCatalogue::Record GetCustomizationData(std::string_view id) const { return _customizationDatas.Find(id); }
  // The configuration's list as authored.
  const std::vector<std::shared_ptr<attributes::SerializedData>>& GetCustomizationDatas() const;
  // The default list of the sex attribute's exact class; for none or an unknown class, the first.
  const CustomizationConfig::AttributeList& GetDefaultAttributes(const attributes::IAttribute* sexAttribute) const;

  bool IsNeedToDisplay() const { return _isNeedToDisplay; }
  void SetIsNeedToDisplay(bool value) { _isNeedToDisplay = value; }

  // The player's choices, in the order of their default list.
  const std::vector<std::shared_ptr<attributes::IAttribute>>& CustomizationAttributes() const {
    return _customizationAttributes;
  }
  attributes::IAttributable* CustomizationAttributable() const {
    return _customizationAttributableAttributes.Fighter();
  }

  void ReceiveCustomizationAttributesToDatabase();

  void OnCustomizationAttributeChangedHandler(attributes::IAttribute& attribute);
  void OnCustomizationAttributableChangedHandler(engine::Object* value);
  void OnCustomizationAttributableAttributeChangedHandler(attributes::IAttribute& attribute);
  void OnCustomizationAttributeAddedHandler(const std::shared_ptr<attributes::ITag>& tag,
                                            const std::shared_ptr<attributes::IAttribute>& attribute);

 private:
  void ResetChoices(const CustomizationConfig::AttributeList& defaults);
  void SubscribeChoices();
  void UnsubscribeChoices();
  void InitializeCustomizationAttributable();
  void ReleaseCustomizationAttributable();

  std::shared_ptr<const CustomizationConfig> _customizationConfig;
  persistence::DatabaseManager* _databaseManager = nullptr;  // a container singleton; outlives this
  std::vector<std::shared_ptr<attributes::IAttribute>> _customizationAttributes;  // saved
  std::vector<engine::SubscriptionId> _choiceSubscriptions;                       // one per element of the list above
  DataCatalogue _customizationDatas;
  // The connected fighter and its attributes paired with the choices, one per exact class.
  AttributablePairs _customizationAttributableAttributes;
  engine::SubscriptionId _attributeAddedSubscription = 0;
  persistence::DataSubscription _attributableSubscription;
  bool _isNeedToDisplay = false;
};

}  // namespace ragduel::customization
