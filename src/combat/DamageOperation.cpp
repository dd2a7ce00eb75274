#include "combat/DamageOperation.h"

#include <cmath>

#include "attributes/MarkerAttributes.h"
#include "attributes/Tags.h"
#include "combat/DamageData.h"

namespace ragduel::combat {

using namespace attributes;

void DamageOperation::Execute(IData* data) {
  auto* damage = dynamic_cast<DamageData*>(data);
  if (!damage) return;
  IAttributable* attributable = _attributable.Get();
  if (!attributable) return;
  if (!_healthAttribute) _healthAttribute = attributable->GetAttribute<CharacteristicsTag, HealthAttribute>();
  if (!_healthAttribute) return;
  // NaN would stick in the health: it is never again above MinValue, so the fighter never dies.
  if (!std::isfinite(damage->Value())) return;

  if (!(_healthAttribute->Value() > _healthAttribute->MinValue())) return;
  const bool invincible = attributable->ContainAttribute<EffectsTag, InvincibilityEffectAttribute>();
  _healthAttribute->DecreaseValue(invincible ? 0.0f : damage->Value());
}

}  // namespace ragduel::combat
