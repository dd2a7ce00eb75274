#pragma once
// ParticleDrawList: the particles one frame draws, gathered on the CPU without any GL, as
// camera-facing quads. Every active and enabled ParticleSystem in the loaded scenes (survivors
// last) contributes its live particles in emission order; an inactive or disabled system keeps its
// particles but shows none. A particle with no size, no opacity or a non-finite value adds nothing.
//
// Each particle is a square of its edge size centred on its world position, spanned by the
// camera's right and up axes, so it faces the camera whatever the camera's roll. Corner uvs run
// 0..1 for the round sprite the GL renderer draws. Colours are the particles' own linear RGBA.
// The GL side draws these additively (order does not matter) after opaque geometry, testing depth
// without writing it.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace ragduel::engine {
class SceneManager;
}

namespace ragduel::engine::particles {
class ParticleSystem;
}

namespace ragduel::engine::render {

class Camera;

struct ParticleVertex {
  Vec3 position;  // world, metres
  Vec2 uv;        // 0..1 across the quad
  Vec4 color;     // linear RGBA
};

class ParticleDrawList {
 public:
  // No camera: nothing to draw.
  void Build(const SceneManager& scenes, const Camera* camera);

  // Four vertices per particle (corners in the order −right−up, +right−up, +right+up, −right+up)
  // and six indices (two triangles) per particle.
  const std::vector<ParticleVertex>& Vertices() const { return _vertices; }
  const std::vector<std::uint32_t>& Indices() const { return _indices; }
  int ParticleCount() const { return static_cast<int>(_vertices.size() / 4); }

 private:
  std::vector<ParticleVertex> _vertices;  // reused from frame to frame
  std::vector<std::uint32_t> _indices;
  std::vector<const particles::ParticleSystem*> _systems;  // this frame's drawn systems
};

}  // namespace ragduel::engine::render
