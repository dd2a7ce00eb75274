#pragma once
// CustomizationConfig: the authored setup of the customization manager (content type
// "CustomizationConfig", content/customization.json).
//   _customizationDatabaseKey       key of the saved choices
//   _customizationAttributableKey   id under which the data registry holds the player's fighter
//   _customizationTag               tag of the choices on the fighter (CustomizationTag)
//   _customizationDefaultAttributes sex attribute class -> the default choices of that sex, in
//                                   authored order; authored as {"MaleAttribute": [...], ...}
//   _customizationDatas             the record catalogue (see CustomizationDatas.h)
// Loading refuses what the manager cannot work with: no default list, a key that is not a sex
// attribute, a default list without its own sex attribute, and two records with one id.
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "attributes/Contracts.h"
#include "attributes/DataRecords.h"
#include "customization/CustomizationDatas.h"

namespace ragduel::customization {

class CustomizationConfig {
 public:
  using AttributeList = std::vector<std::shared_ptr<attributes::IAttribute>>;
  // One entry per sex attribute class: the key is an instance of that class.
  using DefaultAttributes = std::vector<std::pair<std::shared_ptr<attributes::IAttribute>, AttributeList>>;

  const std::string& CustomizationDatabaseKey() const { return _customizationDatabaseKey; }
  const std::string& CustomizationAttributableKey() const { return _customizationAttributableKey; }
  const std::shared_ptr<attributes::ITag>& CustomizationTag() const { return _customizationTag; }
  const DefaultAttributes& CustomizationDefaultAttributes() const { return _customizationDefaultAttributes; }
  const std::vector<std::shared_ptr<attributes::SerializedData>>& CustomizationDatas() const {
    return _customizationDatas;
  }

  // Authored fields: public so that content readers and tests fill them; users read the properties.
  std::string _customizationDatabaseKey;
  std::string _customizationAttributableKey;
  std::shared_ptr<attributes::ITag> _customizationTag;
  DefaultAttributes _customizationDefaultAttributes;
  std::vector<std::shared_ptr<attributes::SerializedData>> _customizationDatas;
};

// Registers CustomizationConfig and the record classes with engine::json::ContentTypes, and the
// named mesh and material references the records use ("MeshAttribute", "MaterialAttribute":
// {"_value": "proc:hair_short"} gives a mesh or material of that name, resolved when drawn).
bool RegisterCustomizationContent();
[[maybe_unused]] inline const bool CustomizationContentRegistered = RegisterCustomizationContent();

}  // namespace ragduel::customization
