/*
 * Ties the subscription to the enabled state: enabling looks the attribute up until one is found,
 * and disabling drops only the subscription.
 */
#include "attributes/handlers/IntAttributeHandler.h"

namespace ragduel::attributes::handlers {

void IntAttributeHandler::OnEnable() {
  if (!_intAttribute) _intAttribute.Bind(Find<IntAttribute>(_tag));
  _intAttribute.Subscribe([this](std::int32_t value) { OnValueChangedHandler(value); });
}

void IntAttributeHandler::OnDisable() { _intAttribute.Unsubscribe(); }

}  // namespace ragduel::attributes::handlers
