/*
 * Maps UI element classes to the contracts used to instantiate them. ReadContent turns the class
 * names in the content into type keys, Find looks them up, and SetAssetsContainer later fills in
 * the parent transform that content cannot supply.
 */
#include "ui/UiConfig.h"

#include <string>

#include "engine/json/ContentReader.h"
#include "ui/UiElementTypes.h"

namespace ragduel::ui {

namespace {

// These flags exist for their initializers, which register the contract and the config reader
// during static initialization.
[[maybe_unused]] const bool ContractRegistered =
    services::assets::RegisterInstantiateContract<UiElement>("UiElementContract");
[[maybe_unused]] const bool ConfigRegistered =
    engine::json::ContentTypes::Register<UiConfig>("UiConfig", &UiConfig::ReadContent);

std::string KnownNames() {
  std::string names;
  for (const std::string& name : UiElementTypes::Names()) names += (names.empty() ? "" : ", ") + name;
  return names.empty() ? "none registered" : names;
}

}  // namespace

std::shared_ptr<UiElementContract> UiConfig::Find(std::type_index elementType) const {
  auto found = _elementsContracts.find(elementType);
  return found == _elementsContracts.end() ? nullptr : found->second;
}

// An existing contract for the same class is replaced, not merged.
void UiConfig::SetContract(std::type_index elementType, std::shared_ptr<UiElementContract> contract) {
  _elementsContracts.insert_or_assign(elementType, std::move(contract));
}

// Reaches only contracts already stored, so it has to run after the config is read.
void UiConfig::SetAssetsContainer(engine::Transform* container) {
  for (auto& [type, contract] : _elementsContracts)
    if (contract && !contract->AssetContainer()) contract->SetAssetContainer(container);
}

void UiConfig::ReadContent(engine::json::ContentReader& r, UiConfig& config) {
  // Parsed into a local map first, so a malformed field returns before `config` is touched.
  std::map<std::string, UiElementContract> contracts;
  r.Field("_elementsContracts", contracts);
  if (r.Failed()) return;
  for (auto& [name, contract] : contracts) {
    const auto type = UiElementTypes::Find(name);
    if (!type) {
      r.Within("_elementsContracts", r.Node()["_elementsContracts"], [&] {
        r.Within(name, r.Node()[name],
                 [&] { r.Fail("\"" + name + "\" is not a UI element class (known: " + KnownNames() + ")"); });
      });
      return;
    }
    config.SetContract(*type, std::make_shared<UiElementContract>(std::move(contract)));
  }
}

}  // namespace ragduel::ui
