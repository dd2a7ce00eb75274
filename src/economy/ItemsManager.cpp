/*
 * Indexes the authored templates by id once, in the constructor, so that later lookups are a
 * single map search. The config must not be null, since it is read at once.
 */
#include "economy/ItemsManager.h"

#include "attributes/StringAttribute.h"
#include "attributes/Tags.h"
#include "engine/core/Log.h"

namespace ragduel::economy {

ItemsManager::ItemsManager(std::shared_ptr<ItemsConfig> itemsConfig) : _itemsConfig(std::move(itemsConfig)) {
  for (const auto& data : _itemsConfig->ItemsDatas()) {
    auto* attributable = dynamic_cast<attributes::IAttributable*>(data.get());
    if (!attributable) continue;
    auto id = attributable->GetAttribute<attributes::StaticsTag, attributes::IdAttribute>();
    if (!id) continue;
    // emplace leaves an existing entry alone, which is what keeps the first template.
    if (!_itemsDatas.emplace(id->Value(), data).second)
      engine::Log::Error("items", "Item id \"" + id->Value() + "\" is given twice; the first template is kept");
  }
}

std::shared_ptr<attributes::SerializedData> ItemsManager::GetItemData(const std::string& id) const {
  // A template whose id is empty can be in the map, yet it is not handed out.
  if (id.empty()) return nullptr;
  auto found = _itemsDatas.find(id);
  return found != _itemsDatas.end() ? found->second : nullptr;
}

}  // namespace ragduel::economy
