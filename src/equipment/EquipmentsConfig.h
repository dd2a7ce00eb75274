#pragma once
// EquipmentsConfig: the authored setup of the equipment manager (content type "EquipmentsConfig",
// content/equipment.json).
//   _equipmentsAttributesDatabaseKey  key of the equipped attributes
//   _equipmentsViewedIdsDatabaseKey   key of the viewed equipment ids
//   _equipmentsAttributableKey        id under which the data registry holds the player's fighter
//   _equipmentsTag                    tag of the equipment attributes on the fighter (EquipmentsTag)
//   _equipmentsDefaultAttributes      a new player's equipment: one equipment attribute per slot
//                                     (an empty id: nothing in that slot)
//   _equipmentsDefaultViewedIds       ids that count as viewed on a first start
//   _equipmentsDatas                  the templates (see EquipmentsDatas.h)
// Loading refuses a default that is not an equipment attribute, two defaults of one class, a
// template of the catalogue without a LevelAttribute, and two templates with one id.
#include <memory>
#include <string>
#include <vector>

#include "attributes/Contracts.h"
#include "attributes/DataRecords.h"
#include "equipment/EquipmentsDatas.h"

namespace ragduel::equipment {

class EquipmentsConfig {
 public:
  const std::string& EquipmentsAttributesDatabaseKey() const { return _equipmentsAttributesDatabaseKey; }
  const std::string& EquipmentsViewedIdsDatabaseKey() const { return _equipmentsViewedIdsDatabaseKey; }
  const std::string& EquipmentsAttributableKey() const { return _equipmentsAttributableKey; }
  const std::shared_ptr<attributes::ITag>& EquipmentsTag() const { return _equipmentsTag; }
  const std::vector<std::shared_ptr<attributes::IAttribute>>& EquipmentsDefaultAttributes() const {
    return _equipmentsDefaultAttributes;
  }
  const std::vector<std::string>& EquipmentsDefaultViewedIds() const { return _equipmentsDefaultViewedIds; }
  const std::vector<std::shared_ptr<attributes::SerializedData>>& EquipmentsDatas() const { return _equipmentsDatas; }

  // Authored fields: public so that content readers and tests fill them; users read the properties.
  std::string _equipmentsAttributesDatabaseKey;
  std::string _equipmentsViewedIdsDatabaseKey;
  std::string _equipmentsAttributableKey;
  std::shared_ptr<attributes::ITag> _equipmentsTag;
  std::vector<std::shared_ptr<attributes::IAttribute>> _equipmentsDefaultAttributes;
  std::vector<std::string> _equipmentsDefaultViewedIds;
  std::vector<std::shared_ptr<attributes::SerializedData>> _equipmentsDatas;
};

bool RegisterEquipmentsContent();
[[maybe_unused]] inline const bool EquipmentsContentRegistered = RegisterEquipmentsContent();

}  // namespace ragduel::equipment
