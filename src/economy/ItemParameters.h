#pragma once
// ItemParameters: one (item id, amount) pair: a starting item, and the saved form of one inventory
// entry (class "Implementations.Gameplay.ItemParameters", saved as "_id" and "_amount"; the
// read-only properties Id and Amount are not saved).
#include <cstdint>
#include <string>

#include "attributes/ClassRegistry.h"
#include "attributes/ModelObject.h"
#include "engine/json/ContentReader.h"

namespace ragduel::economy {

class ItemParameters : public attributes::ModelObject {
 public:
  ItemParameters() = default;
  ItemParameters(std::string id, std::int32_t amount) : _id(std::move(id)), _amount(amount) {}

  const std::string& Id() const { return _id; }
  std::int32_t Amount() const { return _amount; }

  static void DescribeMembers(attributes::SavedMembers& members);
  static void ReadContent(engine::json::ContentReader& r, ItemParameters& parameters);

 private:
  std::string _id;
  std::int32_t _amount = 0;
};

RAGDUEL_REGISTER_CLASS(ItemParameters, "Implementations.Gameplay");
[[maybe_unused]] inline const bool ItemParametersContentRegistered =
    engine::json::ContentTypes::Register<ItemParameters>("ItemParameters", &ItemParameters::ReadContent);

}  // namespace ragduel::economy
