#pragma once
// GpuCache: GPU copies of shared meshes and textures, made on first use and refreshed when the
// source's revision or sizes change. Entries are keyed by the source object but hold only a weak
// reference to it: a copy whose source is gone is freed by Sweep(), and a new object that reuses
// a freed address is never mistaken for the old one. Needs a current GL context for its life.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace ragduel::engine::render {

struct GpuMesh {
  unsigned vertexArray = 0;
  unsigned vertexBuffer = 0;
  unsigned indexBuffer = 0;
  int indexCount = 0;
};

class GpuCache {
 public:
  GpuCache();
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  // The uploaded mesh; none when it fails validation (logged once per revision).
  const GpuMesh* Mesh(const std::shared_ptr<render::Mesh>& mesh);
  // The uploaded texture; a white texel for none, or for a texture without pixels.
  unsigned Texture(const std::shared_ptr<render::Texture>& texture);
  unsigned White() const { return _white; }
  // Frees copies whose sources are gone.
  void Sweep();

 private:
  struct MeshEntry {
    std::weak_ptr<render::Mesh> source;
    std::uint32_t revision = 0;
    std::size_t vertices = 0, indices = 0;
    bool valid = false;
    GpuMesh gpu;
  };
  struct TextureEntry {
    std::weak_ptr<render::Texture> source;
    std::uint32_t revision = 0;
    int width = 0, height = 0;
    unsigned handle = 0;
  };
  static void Upload(const render::Mesh& mesh, MeshEntry& entry);
  static void Upload(const render::Texture& texture, TextureEntry& entry);
  static void Free(MeshEntry& entry);

  std::unordered_map<const render::Mesh*, MeshEntry> _meshes;
  std::unordered_map<const render::Texture*, TextureEntry> _textures;
  unsigned _white = 0;
};

}  // namespace ragduel::engine::render
