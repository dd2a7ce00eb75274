/*
 * Fills the slot with a direction source, handed over directly or delivered by the data registry,
 * with one run-time type check for both.
 */
#include "combat/DirectionProviderSlot.h"

#include "engine/core/Log.h"

namespace ragduel::combat {

engine::Status DirectionProviderSlot::SetObject(engine::Object* object) {
  if (!object) {
    Set(nullptr);
    return engine::Success();
  }
  auto* provider = dynamic_cast<IDirectionProvider*>(object);
  if (!provider)
    return engine::Error{"direction provider \"" + _id + "\": expected an IDirectionProvider, got \"" + object->Name() +
                         "\""};
  Set(provider);
  return engine::Success();
}

void DirectionProviderSlot::Bind(persistence::DataManager& dataManager) {
  // Also runs for the object already registered, so a wrong type there is logged, not returned to
  // Bind's caller. An announced null clears the slot.
  auto take = [this](engine::Object* object) {
    if (auto status = SetObject(object); !status) engine::Log::Error("combat", status.ErrorMessage());
  };
  // Nothing announced yet leaves an authored source in place; later announcements replace it.
  if (engine::Object* current = dataManager.GetData<IDirectionProvider>(_id, _subscription, take)) take(current);
}

}  // namespace ragduel::combat
