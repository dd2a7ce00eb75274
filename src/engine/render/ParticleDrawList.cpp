/*
 * Turns the live particles of the active systems into one vertex and index list that faces the
 * camera. Build() first gathers the systems and an upper bound on their particles, then sizes the
 * arrays once, fills them through raw pointers and trims what was not used. The result holds until
 * the next Build(), which reuses the same storage.
 */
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
  // Cleared before the camera check, so a frame without a camera does not show the previous
  // frame's particles.
  _vertices.clear();
  _indices.clear();
  if (!camera) return;
  const Vec3 right = camera->GetTransform().Right();
  const Vec3 up = camera->GetTransform().Up();

  std::vector<Scene*> ordered = scenes.LoadedScenes();
  if (Scene* survivors = scenes.SurvivorsScene()) ordered.push_back(survivors);
  _systems.clear();
  std::size_t upTo = 0;
  for (Scene* scene : ordered)
    for (particles::ParticleSystem* system : scene->FindObjectsOfType<particles::ParticleSystem>())
      if (system->IsActiveAndEnabled() && system->ParticleCount() > 0) {
        _systems.push_back(system);
        // Counts particles that may be skipped later, so this is a maximum.
        upTo += system->Particles().size();
      }
  // Written in place, then cut to what was drawn: no growth checks per corner.
  _vertices.resize(upTo * 4);
  _indices.resize(upTo * 6);
  // These pointers stay good only because neither vector is resized until the loop has ended.
  ParticleVertex* vertex = _vertices.data();
  std::uint32_t* index = _indices.data();
  std::uint32_t first = 0;
  for (const particles::ParticleSystem* system : _systems)
    for (const particles::Particle& particle : system->Particles()) {
      // Written as negated comparisons so that NaN is rejected along with zero and negative
      // values.
      if (!(particle.size > 0.0f) || !(particle.color.w > 0.0f) || !std::isfinite(particle.size) ||
          !Finite(particle.position) || !Finite(particle.color))
        continue;
      const Vec3 halfRight = right * (particle.size * 0.5f);
      const Vec3 halfUp = up * (particle.size * 0.5f);
      *vertex++ = {particle.position - halfRight - halfUp, {0, 0}, particle.color};
      *vertex++ = {particle.position + halfRight - halfUp, {1, 0}, particle.color};
      *vertex++ = {particle.position + halfRight + halfUp, {1, 1}, particle.color};
      *vertex++ = {particle.position - halfRight + halfUp, {0, 1}, particle.color};
      *index++ = first;
      *index++ = first + 1;
      *index++ = first + 2;
      *index++ = first;
      *index++ = first + 2;
      *index++ = first + 3;
      // Advances only for drawn particles, so skipped ones leave no gap; the second quad drawn
      // uses vertices 4 to 7.
      first += 4;
    }
  // With three particles gathered and one skipped, 12 vertices and 18 indices shrink to 8 and 12.
  _vertices.resize(first);
  _indices.resize(static_cast<std::size_t>(first / 4) * 6);
}

}  // namespace ragduel::engine::render
