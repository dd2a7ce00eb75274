/*
 * Lists the same two members for the save format and for authored content, so both use the same
 * keys.
 */
#include "economy/ItemParameters.h"

namespace ragduel::economy {

void ItemParameters::DescribeMembers(attributes::SavedMembers& members) {
  members.Field("_id", &ItemParameters::_id).Field("_amount", &ItemParameters::_amount);
}

void ItemParameters::ReadContent(engine::json::ContentReader& r, ItemParameters& parameters) {
  r.Field("_id", parameters._id);
  r.Field("_amount", parameters._amount);
}

}  // namespace ragduel::economy
