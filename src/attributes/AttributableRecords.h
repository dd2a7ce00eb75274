#pragma once
// Data records that carry a material or a mesh together with attributes of their own. Each
// compares by its own class.
#include <memory>

#include "attributes/Attributable.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace ragduel::attributes {

class MaterialData : public AttributableData {
 public:
  RAGDUEL_EQUAL_BY_CLASS(MaterialData)
  MaterialData() = default;
  explicit MaterialData(std::shared_ptr<engine::render::Material> material) : _material(std::move(material)) {}
  MaterialData(std::shared_ptr<engine::render::Material> material, TagDictionary attributes)
      : AttributableData(std::move(attributes)), _material(std::move(material)) {}

  const std::shared_ptr<engine::render::Material>& Material() const { return _material; }

 private:
  std::shared_ptr<engine::render::Material> _material;  // may be empty
};

class MeshData : public AttributableData {
 public:
  RAGDUEL_EQUAL_BY_CLASS(MeshData)
  MeshData() = default;
  explicit MeshData(std::shared_ptr<engine::render::Mesh> mesh) : _mesh(std::move(mesh)) {}
  MeshData(std::shared_ptr<engine::render::Mesh> mesh, TagDictionary attributes)
      : AttributableData(std::move(attributes)), _mesh(std::move(mesh)) {}

  const std::shared_ptr<engine::render::Mesh>& Mesh() const { return _mesh; }

 private:
  std::shared_ptr<engine::render::Mesh> _mesh;  // may be empty
};

}  // namespace ragduel::attributes
