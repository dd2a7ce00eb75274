#pragma once
// Mesh: plain shared geometry. Held by std::shared_ptr: several mesh filters and skinned renderers
// show the same mesh, and an attribute may hold it while no scene object does.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"

namespace ragduel::engine::render {

// Up to four bone influences per vertex; weights sum to 1 for a skinned vertex.
struct BoneWeight {
  std::array<std::uint16_t, 4> bones{};
  std::array<float, 4> weights{};
};

struct Mesh {
  std::string name;
  std::vector<Vec3> positions;          // metres, in the mesh's own space
  std::vector<Vec3> normals;            // empty, or one per position
  std::vector<Vec2> uvs;                // empty, or one per position
  std::vector<std::uint32_t> indices;   // triangle list: three per triangle
  std::vector<BoneWeight> boneWeights;  // empty, or one per position (skinned meshes)
  // Skinned meshes: per bone, mesh space → that bone's space in the bind pose (the inverse of the
  // bone's placement relative to the mesh when it was bound). Empty: the mesh is drawn unskinned.
  std::vector<Mat4> bindPoses;
  // Bump after editing the arrays in place: the GL renderer keeps a GPU copy per mesh and
  // refreshes it when the revision (or a size) changes.
  std::uint32_t revision = 0;

  std::size_t VertexCount() const { return positions.size(); }
  std::size_t TriangleCount() const { return indices.size() / 3; }

  // Checks what a renderer relies on: per-vertex arrays match the positions, indices form whole
  // triangles and stay in range. `source` names where the mesh came from for the error text.
  Status Validate(std::string_view source) const;
};

}  // namespace ragduel::engine::render
