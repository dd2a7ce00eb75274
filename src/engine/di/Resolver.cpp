/*
 * Walks a scene object's hierarchy depth first and hands this resolver to each component that
 * implements IInjectable, which then resolves its own Construct arguments. It also words the
 * message for a missing registration.
 */
#include "engine/di/Resolver.h"

#include "engine/core/GameObject.h"
#include "engine/di/Injectable.h"

namespace ragduel::engine::di {

std::string MissingMessage(std::string_view requester, std::string_view missing) {
  std::string message = "di: ";
  message.append(requester).append(" needs ").append(missing).append(", which is not registered");
  return message;
}

void Resolver::Inject(GameObject& object) {
  // Snapshots: a Construct may add components or children, which are not injected by this call.
  const auto components = object.Components();
  for (const auto& component : components) {
    // A Construct run earlier in this loop may have destroyed a component the snapshot still
    // lists.
    if (component->IsDestroyed()) continue;
    if (auto* injectable = dynamic_cast<IInjectable*>(component.get())) injectable->InjectFrom(*this);
  }
  const auto children = object.GetTransform().Children();
  for (Transform* child : children) Inject(child->GetGameObject());
}

void Resolver::Inject(IInjectable& object) { object.InjectFrom(*this); }

}  // namespace ragduel::engine::di
