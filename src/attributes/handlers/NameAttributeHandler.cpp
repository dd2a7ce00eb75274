/*
 * Shows a name attribute whose container may arrive late through the data registry. Construct and
 * OnAttributableAnnounced supply the container, while enabling starts a task that waits for
 * construction before initializing.
 */
#include "attributes/handlers/NameAttributeHandler.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"

namespace ragduel::attributes::handlers {

void NameAttributeHandler::Construct(persistence::DataManager& dataManager) {
  // A container set beforehand wins, and then no registry callback is registered either.
  if (!Attributable()) {
    engine::Object* found = dataManager.GetData<IAttributable>(
        _attributableId, _subscription, [this](engine::Object* object) { OnAttributableAnnounced(object); });
    SetAttributable(dynamic_cast<IAttributable*>(found));
  }
  // Set even when the registry held nothing, so the waiting task can finish; a later announcement
  // initializes the handler instead.
  _isConstructed = true;
}

void NameAttributeHandler::OnAttributableAnnounced(engine::Object* object) {
  SetAttributable(dynamic_cast<IAttributable*>(object));
  Initialize();
}

std::shared_ptr<StringAttribute> NameAttributeHandler::Lookup() const { return Find<NameAttribute>(Tag()); }

engine::Task<> NameAttributeHandler::WaitAndInitialize() {
  auto waiting = [this] { return !_isConstructed && !IsDestroyed() && GetGameObject().ActiveInHierarchy(); };
  co_await engine::WaitWhile(waiting);
  // The wait also ends on destruction, in which case there is nothing left to initialize.
  if (IsDestroyed()) co_return;
  Initialize();
}

}  // namespace ragduel::attributes::handlers

template class ragduel::engine::di::Injectable<ragduel::attributes::handlers::NameAttributeHandler>;
