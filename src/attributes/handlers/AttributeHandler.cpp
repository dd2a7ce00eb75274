/*
 * Holds the handler's container in one of two forms, a weak component reference or a shared
 * pointer. Each setter clears the other form, so Attributable never has to choose between two live
 * containers.
 */
#include "attributes/handlers/AttributeHandler.h"

#include "engine/core/Assert.h"

namespace ragduel::attributes::handlers {

void AttributeHandler::SetAttributable(IAttributable* attributable) {
  auto* component = dynamic_cast<engine::Component*>(attributable);
  RAGDUEL_ASSERT(attributable == nullptr || component != nullptr,
                 "a container that is not a component is handed over shared");
  _component = engine::Ref<engine::Component>(component);
  _componentAttributable = attributable;
  _shared.reset();
}

void AttributeHandler::SetAttributable(std::shared_ptr<IAttributable> attributable) {
  _component.Reset();
  _componentAttributable = nullptr;
  _shared = std::move(attributable);
}

IAttributable* AttributeHandler::Attributable() const {
  if (_shared) return _shared.get();
  // The raw pointer is not cleared when the component is destroyed, so the weak reference must be
  // tested before it is returned.
  return _component ? _componentAttributable : nullptr;
}

}  // namespace ragduel::attributes::handlers
