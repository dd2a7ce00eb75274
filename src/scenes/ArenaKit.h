#pragma once
// What the arena builders share (ArenaScene.cpp, ArenaRings.cpp, ArenaBackdrops.cpp): props are
// drawn only, never collide; their placement comes from the kit's own generator, so building an
// arena leaves the engine's seeded generator (and so a seeded fight) alone.
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/render/Material.h"
#include "levels/Locations.h"

namespace ragduel::scenes {

// "proc:box(1,0.5,2)" and the like, numbers written short.
std::string MeshName(const char* shape, std::initializer_list<float> arguments);

struct ArenaKit {
  engine::Scene& scene;
  engine::Transform& root;
  const levels::LocationLook& look;
  unsigned randomState = 0x2545f491u;

  std::shared_ptr<engine::render::Material> Paint(const std::string& name, levels::Color color) const;
  // A drawn prop under the arena's root; `euler` in degrees. Casting shadows is for what stands
  // near the fighters: the shadow map is fitted around every caster.
  engine::GameObject& Prop(const std::string& name, const std::string& mesh,
                           const std::shared_ptr<engine::render::Material>& material, engine::Vec3 position,
                           engine::Vec3 euler = engine::Vec3(0.0f), engine::Vec3 scale = engine::Vec3(1.0f),
                           bool castsShadows = false) const;
  // Uniform in [low, high).
  float Random(float low = 0.0f, float high = 1.0f);
};

// The main camera where the plain arena has it (with the audio listener), its background the
// look's sky, and the scene's sun in the look's light.
engine::GameObject& LightAndSky(engine::Scene& scene, const levels::LocationLook& look);

// What stands on the border line, centred on the walls' colliders.
void BuildRing(ArenaKit& kit, levels::RingKind kind);
// The place around the ring.
void BuildBackdrop(ArenaKit& kit, levels::BackdropKind kind);

}  // namespace ragduel::scenes
