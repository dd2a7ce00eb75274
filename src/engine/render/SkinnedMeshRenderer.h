#pragma once
// SkinnedMeshRenderer: a Renderer that draws its own shared mesh deformed by bones, so it needs
// no MeshFilter. Materials behave as on every Renderer.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace ragduel::engine::render {

class SkinnedMeshRenderer : public Renderer {
 public:
  // Shared, never copied (as on MeshFilter).
  const std::shared_ptr<Mesh>& SharedMesh() const { return _sharedMesh; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { _sharedMesh = std::move(mesh); }

  // Bone i drives the vertices whose BoneWeight names index i. A destroyed bone reads empty and
  // leaves its vertices where the bind pose puts them.
  const std::vector<Ref<Transform>>& Bones() const { return _bones; }
  void SetBones(std::vector<Ref<Transform>> bones) { _bones = std::move(bones); }

 private:
  std::shared_ptr<Mesh> _sharedMesh;  // may be empty: nothing is drawn
  std::vector<Ref<Transform>> _bones;
};

}  // namespace ragduel::engine::render
