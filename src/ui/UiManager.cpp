/*
 * Finds the contract for an element type, awaits an instance from the asset manager, and keeps the
 * ordered list of containers that elements are placed in. Container lookups go through
 * engine::Ref, so an entry whose container no longer exists reads as null and is passed over.
 */
#include "ui/UiManager.h"

#include <algorithm>

namespace ragduel::ui {

void UiManager::Construct(std::shared_ptr<UiConfig> uiConfig, assets::AssetsManager& assetsManager) {
  _uiConfig = std::move(uiConfig);
  _assetsManager = &assetsManager;
}

engine::Task<std::shared_ptr<UiElement>> UiManager::Obtain(std::type_index elementType) {
  auto contract = _uiConfig ? _uiConfig->Find(elementType) : nullptr;
  // A manager that has not been through Construct also yields null here.
  if (!contract || !_assetsManager) co_return nullptr;
  co_return co_await _assetsManager->GetAsset<UiElement>(std::move(contract));
}

void UiManager::HideAllUiElements() {
  for (UiContainer* container : Containers()) container->HideAllElements();
}

void UiManager::HideAllUiElements(UiContainer* container) {
  if (IsRegistered(container)) container->HideAllElements();
}

void UiManager::HideUiElement(UiElement* element) {
  if (element && !element->IsDestroyed()) element->SetContainer(nullptr);
}

void UiManager::RegisterUiContainer(UiContainer* newContainer) {
  if (!newContainer || IsRegistered(newContainer)) return;
  _uiContainers.emplace_back(newContainer);
}

void UiManager::UnregisterUiContainer(UiContainer* container) {
  // Sweeps out entries whose container is gone as well; a null argument does just that sweep.
  std::erase_if(_uiContainers, [&](const auto& each) { return !each.Get() || each.Get() == container; });
}

bool UiManager::IsRegistered(const UiContainer* container) const {
  return container && std::any_of(_uiContainers.begin(), _uiContainers.end(),
                                  [&](const auto& each) { return each.Get() == container; });
}

std::vector<UiContainer*> UiManager::Containers() const {
  std::vector<UiContainer*> live;
  for (const auto& each : _uiContainers)
    if (UiContainer* container = each.Get()) live.push_back(container);
  return live;
}

UiContainer* UiManager::GetUiContainer(std::int32_t layerOrder) const {
  const std::vector<UiContainer*> live = Containers();
  for (UiContainer* container : live)
    if (container->LayerOrder() == layerOrder) return container;
  // With containers of order 1 and 5 registered in that sequence, a request for order 10 gets the
  // one of order 1.
  return live.empty() ? nullptr : live.front();
}

}  // namespace ragduel::ui
