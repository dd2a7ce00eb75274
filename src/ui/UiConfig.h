#pragma once
// UiConfig: for each UI element class, the template the asset service instantiates and the parent
// it is made under (content/ui.json):
//   { "_elementsContracts": { "LoadingScreen": { "_assetReference": "ui/LoadingScreen" } } }
// Keys are registered element class names (UiElementTypes); an unknown name is a load error that
// lists the known ones. The asset container of a contract is a scene transform: the persistent UI
// sets it at run time (SetAssetsContainer). Shared and read-mostly for the run.
#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <typeinfo>

#include "services/assets/AddressableContracts.h"
#include "ui/UiElement.h"

namespace ragduel::engine::json {
class ContentReader;
}

namespace ragduel::ui {

using UiElementContract = services::assets::AddressableInstantiateContractT<UiElement>;

class UiConfig {
 public:
  UiConfig() = default;

  // The contract stored under exactly the requested class (`elementType`, else T); none when the
  // dictionary has no such key. A given element type is never replaced by T.
  template <class T>
  std::shared_ptr<UiElementContract> GetUiElementContract(
      std::optional<std::type_index> elementType = std::nullopt) const {
    return Find(elementType.value_or(std::type_index(typeid(T))));
  }
  std::shared_ptr<UiElementContract> Find(std::type_index elementType) const;

  void SetContract(std::type_index elementType, std::shared_ptr<UiElementContract> contract);
  const std::map<std::type_index, std::shared_ptr<UiElementContract>>& ElementsContracts() const {
    return _elementsContracts;
  }
  // Gives every contract without an asset container this one (not owned: a persistent transform).
  void SetAssetsContainer(engine::Transform* container);

  static void ReadContent(engine::json::ContentReader& r, UiConfig& config);

 private:
  std::map<std::type_index, std::shared_ptr<UiElementContract>> _elementsContracts;
};

}  // namespace ragduel::ui
