#pragma once
// DamageData: the damage a body part took after its defence, handed through Body::Decide to the
// brain's operation for this record class (DamageOperation). Any two compare equal, whatever
// they hold, and hash as the name "DamageData": a brain keys its operations by record class.
#include "attributes/Contracts.h"

namespace ragduel::combat {

class DamageData : public attributes::IData {
 public:
  RAGDUEL_EQUAL_BY_CLASS(DamageData)
  explicit DamageData(float value) : _value(value) {}
  float Value() const { return _value; }

 private:
  float _value;  // health points
};

// In the header: the record has no out-of-line function whose file would carry the registration.
RAGDUEL_REGISTER_CLASS(DamageData, "Implementations.Fundamentals.Specifics");

}  // namespace ragduel::combat
