#pragma once
// MeshFilter: hands a shared mesh to the renderer on the same object.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace ragduel::engine::render {

class MeshFilter : public Component {
 public:
  // The mesh is shared, never copied: edits to it show on every filter that holds it.
  const std::shared_ptr<Mesh>& SharedMesh() const { return _sharedMesh; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { _sharedMesh = std::move(mesh); }

 private:
  std::shared_ptr<Mesh> _sharedMesh;  // may be empty: nothing is drawn
};

}  // namespace ragduel::engine::render
