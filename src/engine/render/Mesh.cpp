/*
 * Checks a mesh's arrays against each other and reports the first problem found, with the source
 * and mesh name in the text. Array sizes come first, then whole triangles, then the range of each
 * index.
 */
#include "engine/render/Mesh.h"

#include <string>

namespace ragduel::engine::render {

namespace {

Error MeshError(std::string_view source, const std::string& name, const std::string& what) {
  return Error{std::string(source) + ": mesh \"" + name + "\": " + what};
}

}  // namespace

Status Mesh::Validate(std::string_view source) const {
  const std::size_t count = positions.size();
  // Returns an empty string when the array is absent or matches the positions, otherwise the
  // complaint.
  auto perVertex = [&](std::size_t size, const char* field) -> std::string {
    if (size == 0 || size == count) return {};
    return std::string("expected ") + std::to_string(count) + " " + field + " (one per position), got " +
           std::to_string(size);
  };
  for (const std::string& problem : {perVertex(normals.size(), "normals"), perVertex(uvs.size(), "uvs"),
                                     perVertex(boneWeights.size(), "bone weights")})
    if (!problem.empty()) return MeshError(source, name, problem);
  if (indices.size() % 3 != 0)
    return MeshError(source, name,
                     "expected a multiple of 3 indices (a triangle list), got " + std::to_string(indices.size()));
  // Without positions the limit is 0, so any index fails, while a mesh with neither positions nor
  // indices passes.
  for (std::size_t i = 0; i < indices.size(); ++i)
    if (indices[i] >= count)
      return MeshError(source, name,
                       "indices[" + std::to_string(i) + "]: expected an index below " + std::to_string(count) +
                           ", got " + std::to_string(indices[i]));
  return Success();
}

}  // namespace ragduel::engine::render
