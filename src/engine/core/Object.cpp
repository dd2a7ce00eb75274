/*
 * Numbers objects and hands destruction requests to the runtime of the owning scene. Destroy only
 * queues the object; nothing is freed here.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRuntime.h"

namespace ragduel::engine {
namespace {
// Atomic, so objects constructed on different threads still get distinct ids.
std::atomic<std::uint64_t> nextInstanceId{1};
}

Object::Object() : _instanceId(nextInstanceId++) {}
Object::~Object() = default;

void Destroy(Object& object) {
  // Repeated requests for a pending or destroyed object end here.
  if (object.IsDestroyPending()) return;
  GameObject* owner = nullptr;
  if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
    owner = gameObject;
  } else if (auto* component = dynamic_cast<Component*>(&object)) {
    RAGDUEL_ASSERT(dynamic_cast<Transform*>(component) == nullptr, "a Transform is destroyed with its GameObject");
    owner = &component->GetGameObject();
  }
  RAGDUEL_ASSERT(owner, "Destroy needs a GameObject or a Component");
  owner->GetScene().Runtime().QueueDestroy(object);
}

}  // namespace ragduel::engine
