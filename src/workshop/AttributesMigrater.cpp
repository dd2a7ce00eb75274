/*
 * Walks two lists of attributables in step and adds each source's tagged attribute lists to the
 * target at the same index.
 */
#include "workshop/AttributesMigrater.h"

#include <algorithm>
#include <typeinfo>

#include "attributes/ClassRegistry.h"
#include "engine/core/Log.h"

namespace ragduel::workshop {

void AttributesMigrater::Migrate() {
  const std::size_t pairs = std::min(_attributablesFrom.size(), _attributablesTo.size());
  for (std::size_t i = 0; i < pairs; ++i) {
    attributes::IAttributable* from = _attributablesFrom[i];
    attributes::IAttributable* to = _attributablesTo[i];
    // A null on either side skips that pair only; later pairs keep their indexes.
    if (!from || !to) continue;
    // A copy of the entries: adding to `to` may be adding to a list `from` shares.
    const std::vector<attributes::TagDictionary::Entry> entries = from->Attributes().Entries();
    for (const auto& entry : entries) {
      // A tag class absent from the registry is logged under its typeid name, and its list is
      // still added.
      const attributes::ClassInfo* info = attributes::ClassRegistry::Find(typeid(*entry.tag));
      engine::Log::Info("workshop", info ? info->name : std::string(typeid(*entry.tag).name()));
      to->AddAttributes<attributes::ITag, attributes::IAttribute>(entry.tag, &entry.attributes);
    }
  }
}

}  // namespace ragduel::workshop
