/*
 * Wraps a resolver as a callable and keeps objects inactive until they have been injected.
 */
#include "engine/di/InactiveBuild.h"

#include "engine/di/Resolver.h"

namespace ragduel::engine::di {

Injector InjectorOf(Resolver* resolver) {
  if (!resolver) return {};
  return [resolver](GameObject& object) { resolver->Inject(object); };
}

GameObject& CreateInactive(Scene& scene, std::string name, Transform* parent) {
  GameObject& object = scene.CreateGameObject(std::move(name), parent);
  object.SetActive(false);
  return object;
}

void InjectAndActivate(const std::vector<GameObject*>& objects, const Injector& inject) {
  for (GameObject* object : objects) {
    if (!object) continue;
    if (inject) inject(*object);
    // Hooks triggered here can run before later objects in the list have been injected by this
    // call.
    object->SetActive(true);
  }
}

}  // namespace ragduel::engine::di
