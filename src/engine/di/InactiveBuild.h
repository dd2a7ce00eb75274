#pragma once
// Building scene objects whose components take collaborators: build them inactive, inject them,
// then activate them, so each component has its Construct before its first hook (Awake,
// OnEnable). Every scene and template builder that injects goes through here:
//   GameObject& hud = CreateInactive(scene, "Hud");
//   ... add components and children ...
//   InjectAndActivate({&hud, &referee}, inject);
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace ragduel::engine::di {

class Resolver;

// Hands one object (with its children) to a container; may be empty: nothing is injected.
using Injector = std::function<void(GameObject&)>;

// The injector of `resolver` (not owned: it must outlive the injector); an empty one for none.
Injector InjectorOf(Resolver* resolver);

// An inactive object to build under.
GameObject& CreateInactive(Scene& scene, std::string name, Transform* parent = nullptr);

// For each object in order (none are skipped): inject it, then activate it.
void InjectAndActivate(const std::vector<GameObject*>& objects, const Injector& inject);

}  // namespace ragduel::engine::di
