#pragma once
// DamageOperation: a brain's reaction to DamageData, the only road by which a fighter loses
// health. While the health is above its MinValue it is decreased by the damage, or by 0 while the
// fighter holds an InvincibilityEffectAttribute under EffectsTag (no change, so no event). It is
// not clamped: a lethal hit may leave it below MinValue, and from there on nothing changes it.
// The HealthAttribute (under CharacteristicsTag) is looked up at the first damage and kept; a
// fighter without one takes no damage. Other records, and non-finite damage, are ignored.
#include <memory>

#include "attributes/CharacteristicAttributes.h"
#include "attributes/IAttributable.h"
#include "combat/InterfaceRef.h"

namespace ragduel::combat {

class DamageOperation : public attributes::IOperation {
 public:
  // The fighter's own container: a Body component is held weakly, any other is shared.
  explicit DamageOperation(attributes::IAttributable* attributable) : _attributable(attributable) {}
  explicit DamageOperation(std::shared_ptr<attributes::IAttributable> attributable)
      : _attributable(attributable.get()), _sharedAttributable(std::move(attributable)) {}

  void Execute(attributes::IData* data) override;
  void Abort() override {}

 private:
  InterfaceRef<attributes::IAttributable> _attributable;
  std::shared_ptr<attributes::IAttributable> _sharedAttributable;  // keeps a non-component container
  std::shared_ptr<attributes::HealthAttribute> _healthAttribute;
};

}  // namespace ragduel::combat
