#include "combat/WeightAttributeHandler.h"

#include "attributes/Tags.h"
#include "combat/detail/Fraction.h"

namespace ragduel::combat {

using namespace attributes;

void WeightAttributeHandler::Awake() { Bind(); }

void WeightAttributeHandler::OnEnable() {
  Bind();
  Apply();
  _weightAttribute.Subscribe([this](float) { Apply(); });
}

void WeightAttributeHandler::OnDisable() { _weightAttribute.Unsubscribe(); }

void WeightAttributeHandler::Bind() {
  const auto tag = std::make_shared<CharacteristicsTag>();
  if (!_weightAttribute) _weightAttribute.Bind(Find<WeightAttribute>(tag));
  if (!_staminaAttribute) _staminaAttribute = Find<StaminaAttribute>(tag);
}

void WeightAttributeHandler::Apply() {
  const auto& weight = _weightAttribute.Attribute();
  if (!IsActive() || !weight || !_staminaAttribute) return;
  const float fraction = _curve.Evaluate(detail::Fraction(weight->Value(), weight->MaxValue()));
  _staminaAttribute->SetActualValue(_staminaAttribute->MaxValue() * fraction);
}

}  // namespace ragduel::combat
