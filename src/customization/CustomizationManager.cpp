/*
 * Keeps the player's look as a list of attributes and writes it to the database when it changes.
 * In normal play an attribute of the fighter changes, its paired choice takes the value, and the
 * choice's own event saves the list. Construct must run before Initialize, since it sets the
 * configuration and the database used there. When the choices are replaced, the old pairs and
 * subscriptions have to be dropped first and made again afterwards.
 */
#include "customization/CustomizationManager.h"

#include <typeinfo>

#include "attributes/CustomizationAttributes.h"
#include "attributes/SaveFormat.h"
#include "engine/core/Assert.h"
#include "persistence/SavedState.h"

namespace ragduel::customization {

namespace {

using attributes::IAttribute;
using AttributeList = std::vector<std::shared_ptr<IAttribute>>;

// Exact classes count: a derived class does not match its base.
bool SameClass(const IAttribute& a, const IAttribute& b) { return typeid(a) == typeid(b); }

// A class derived from SexAttribute counts too. The pointer belongs to the list and is valid no
// longer than the element it points to.
const IAttribute* FirstSexAttribute(const AttributeList& list) {
  for (const auto& attribute : list)
    if (dynamic_cast<const attributes::SexAttribute*>(attribute.get())) return attribute.get();
  return nullptr;
}

}  // namespace

CustomizationManager::~CustomizationManager() {
  ReleaseCustomizationAttributable();
  UnsubscribeChoices();
}

void CustomizationManager::Construct(std::shared_ptr<const CustomizationConfig> customizationConfig,
                                     persistence::DatabaseManager& databaseManager,
                                     persistence::DataManager& dataManager) {
  _customizationConfig = std::move(customizationConfig);
  _databaseManager = &databaseManager;
  // Read through the member, as the parameter has been moved from.
  _customizationDatas.Add(_customizationConfig->CustomizationDatas());
  // The present value comes back as the result, so the first fighter is passed to the handler by
  // hand. The choices are still empty at this point, and Initialize pairs that fighter again once
  // they are filled.
  engine::Object* current = dataManager.GetData<attributes::IAttributable>(
      _customizationConfig->CustomizationAttributableKey(), _attributableSubscription,
      [this](engine::Object* value) { OnCustomizationAttributableChangedHandler(value); });
  OnCustomizationAttributableChangedHandler(current);
}

void CustomizationManager::Initialize() {
  const std::string& key = _customizationConfig->CustomizationDatabaseKey();
  auto saved = persistence::SavedState::Read<AttributeList>(*_databaseManager, key, attributes::SaveReader::Attributes);
  if (saved) {
    _isNeedToDisplay = false;
    // Without a sex no default list fits: the choices stay empty and the fighter keeps its own
    // look until a sex is chosen (the game always saves one).
    if (const IAttribute* sex = FirstSexAttribute(*saved))
      for (const auto& attribute : GetDefaultAttributes(sex))
        _customizationAttributes.push_back(attribute->CopyInstance());
    // Lays the saved values over the defaults by exact class. If the defaults hold hair and skin,
    // and the save holds hair and a class the defaults lack, hair takes the saved value, skin
    // keeps its default and the third is dropped.
    for (const auto& savedAttribute : *saved)
      for (const auto& choice : _customizationAttributes)
        if (SameClass(*choice, *savedAttribute)) choice->SetInstance(savedAttribute.get());
  } else {
    _isNeedToDisplay = true;
    for (const auto& attribute : GetDefaultAttributes(nullptr))
      _customizationAttributes.push_back(attribute->CopyInstance());
    // Saved by hand, because the choices are not subscribed to yet.
    ReceiveCustomizationAttributesToDatabase();
  }
  // Comes after the choices are filled, so that loading them does not write them straight back.
  SubscribeChoices();
  // A fighter connected before the choices existed received nothing: pair it now.
  if (CustomizationAttributable()) {
    // Releasing first avoids a second subscription to the fighter's added event.
    ReleaseCustomizationAttributable();
    InitializeCustomizationAttributable();
  }
}

const std::vector<std::shared_ptr<attributes::SerializedData>>& CustomizationManager::GetCustomizationDatas() const {
  return _customizationConfig->CustomizationDatas();
}

// Hands out the configuration's own list by reference, so callers copy each attribute before
// changing it.
const CustomizationConfig::AttributeList& CustomizationManager::GetDefaultAttributes(
    const IAttribute* sexAttribute) const {
  const auto& defaults = _customizationConfig->CustomizationDefaultAttributes();
  RAGDUEL_ASSERT(!defaults.empty(), "CustomizationConfig needs at least one default list");
  if (sexAttribute)
    for (const auto& [sex, list] : defaults)
      if (SameClass(*sex, *sexAttribute)) return list;
  return defaults.front().second;
}

void CustomizationManager::ReceiveCustomizationAttributesToDatabase() {
  // Writes the complete list each time, so a caller need not say what changed.
  _databaseManager->Receive(_customizationConfig->CustomizationDatabaseKey(),
                            attributes::SaveWriter::Attributes(_customizationAttributes));
}

void CustomizationManager::OnCustomizationAttributeChangedHandler(IAttribute&) {
  ReceiveCustomizationAttributesToDatabase();
}

void CustomizationManager::OnCustomizationAttributableChangedHandler(engine::Object* value) {
  // Must precede SetFighter: the release unsubscribes from the fighter still held, which this
  // class can no longer reach afterwards.
  ReleaseCustomizationAttributable();
  _customizationAttributableAttributes.SetFighter(value);
  InitializeCustomizationAttributable();
}

// An attribute without a paired choice is ignored, so a change to a class missing from the choices
// is not saved.
void CustomizationManager::OnCustomizationAttributableAttributeChangedHandler(IAttribute& attribute) {
  // Held here: the choice's change saves, and nothing may drop it mid-call.
  if (auto choice = _customizationAttributableAttributes.PairedWith(attribute)) choice->SetInstance(&attribute);
}

void CustomizationManager::OnCustomizationAttributeAddedHandler(const std::shared_ptr<attributes::ITag>&,
                                                                const std::shared_ptr<IAttribute>& attribute) {
  if (!dynamic_cast<const attributes::SexAttribute*>(attribute.get())) return;
  // Keep the added attribute: removing the other sex below may run handlers that drop it.
  const auto sex = attribute;
  // Every sex added, the current one too, starts over from that sex's defaults.
  ReleaseCustomizationAttributable();
  // Has to run before the clear, as subscription ids are matched to choices by position.
  UnsubscribeChoices();
  _customizationAttributes.clear();
  for (const auto& defaultAttribute : GetDefaultAttributes(sex.get()))
    _customizationAttributes.push_back(defaultAttribute->CopyInstance());
  SubscribeChoices();
  if (auto* fighter = CustomizationAttributable()) {
    // One sex at a time: the other sex attributes leave the fighter.
    const auto& tag = _customizationConfig->CustomizationTag();
    // The comparison by class spares the sex just added, which is itself among those held.
    for (const auto& held : fighter->GetAttributesOf(attributes::ModelClass::Of<attributes::ITag>(), tag,
                                                     attributes::ModelClass::Of<attributes::SexAttribute>(), nullptr))
      if (!SameClass(*held, *sex))
        fighter->RemoveAttributeOf(attributes::ModelClass::Of<attributes::ITag>(), tag,
                                   attributes::ModelClass::Of<attributes::SexAttribute>(), held);
  }
  // Re-paired with the new choices, so every later change on the fighter is saved; the switch
  // itself is saved now, or leaving the game before the next change would lose it.
  InitializeCustomizationAttributable();
  ReceiveCustomizationAttributesToDatabase();
}

void CustomizationManager::SubscribeChoices() {
  // Makes a repeated call harmless: the old subscriptions go before new ones are made.
  UnsubscribeChoices();
  for (const auto& choice : _customizationAttributes)
    _choiceSubscriptions.push_back(
        choice->OnChanged.Subscribe(this, &CustomizationManager::OnCustomizationAttributeChangedHandler));
}

void CustomizationManager::UnsubscribeChoices() {
  // Position i in both lists belongs to the same choice, so this must run while the choices are
  // still those SubscribeChoices saw. The double bound keeps the index inside both lists if their
  // lengths differ.
  for (std::size_t i = 0; i < _choiceSubscriptions.size() && i < _customizationAttributes.size(); ++i)
    _customizationAttributes[i]->OnChanged.Unsubscribe(_choiceSubscriptions[i]);
  _choiceSubscriptions.clear();
}

void CustomizationManager::InitializeCustomizationAttributable() {
  attributes::IAttributable* fighter = CustomizationAttributable();
  if (!fighter) return;
  _customizationAttributableAttributes.Connect(
      _customizationConfig->CustomizationTag(), _customizationAttributes,
      [this](IAttribute& attribute) { OnCustomizationAttributableAttributeChangedHandler(attribute); });
  // Subscribed after Connect: a sex attribute that Connect puts on the fighter would otherwise be
  // heard as a new sex switch and start the handler again.
  _attributeAddedSubscription = fighter->OnAttributeAdded().Subscribe(
      [this](const std::shared_ptr<attributes::ITag>& addedTag, const std::shared_ptr<IAttribute>& attribute) {
        OnCustomizationAttributeAddedHandler(addedTag, attribute);
      });
}

void CustomizationManager::ReleaseCustomizationAttributable() {
  // The fighter is read after this call, here and in OnCustomizationAttributeAddedHandler, so
  // Release must leave it in place and drop just the pairs.
  _customizationAttributableAttributes.Release();
  if (auto* fighter = CustomizationAttributable(); fighter && _attributeAddedSubscription)
    fighter->OnAttributeAdded().Unsubscribe(_attributeAddedSubscription);
  // Zero stands for no subscription, so a second release skips the unsubscribing.
  _attributeAddedSubscription = 0;
}

}  // namespace ragduel::customization
