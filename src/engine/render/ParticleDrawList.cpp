#include "engine/render/ParticleDrawList.h"

#include <cmath>

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"

namespace ragduel::engine::render {

namespace {

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Vec4 v) { return Finite(Vec3(v)) && std::isfinite(v.w); }

}  // namespace

void ParticleDrawList::Build(const SceneManager& scenes, const Camera* camera) {
  _vertices.clear();
  _indices.clear();
  if (!camera) return;
  const Vec3 right = camera->GetTransform().Right();
  const Vec3 up = camera->GetTransform().Up();

  std::vector<Scene*> ordered = scenes.LoadedScenes();
  if (Scene* survivors = scenes.SurvivorsScene()) ordered.push_back(survivors);
  for (Scene* scene : ordered)
    for (particles::ParticleSystem* system : scene->FindObjectsOfType<particles::ParticleSystem>()) {
      if (!system->IsActiveAndEnabled()) continue;
      for (const particles::Particle& particle : system->Particles()) {
        if (!(particle.size > 0.0f) || !(particle.color.w > 0.0f) || !std::isfinite(particle.size) ||
            !Finite(particle.position) || !Finite(particle.color))
          continue;
        const Vec3 halfRight = right * (particle.size * 0.5f);
        const Vec3 halfUp = up * (particle.size * 0.5f);
        const auto first = static_cast<std::uint32_t>(_vertices.size());
        _vertices.push_back({particle.position - halfRight - halfUp, {0, 0}, particle.color});
        _vertices.push_back({particle.position + halfRight - halfUp, {1, 0}, particle.color});
        _vertices.push_back({particle.position + halfRight + halfUp, {1, 1}, particle.color});
        _vertices.push_back({particle.position - halfRight + halfUp, {0, 1}, particle.color});
        _indices.insert(_indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
      }
    }
}

}  // namespace ragduel::engine::render
