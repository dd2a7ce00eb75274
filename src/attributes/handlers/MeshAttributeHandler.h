#pragma once
// MeshAttributeHandler / SkinnedMeshAttributeHandler: give the first MeshAttribute under the tag,
// on each change, to the mesh filter named by the first MeshFilterAttribute (or to the skinned
// mesh renderer named by the first SkinnedMeshRendererAttribute) there. The mesh is shared, not
// copied; the current mesh is not pushed when binding.
#include <memory>

#include "attributes/ReferenceAttributes.h"
#include "attributes/handlers/AttributeHandler.h"

namespace ragduel::attributes::handlers {

class MeshAttributeHandler : public AttributeHandler {
 public:
  void SetTag(std::shared_ptr<ITag> tag) { _tag = std::move(tag); }

 protected:
  void OnEnable() override;
  void OnDisable() override { _meshAttribute.Unsubscribe(); }

 private:
  std::shared_ptr<ITag> _tag;  // authored
  engine::Ref<engine::render::MeshFilter> _meshFilter;
  std::shared_ptr<MeshFilterAttribute> _meshFilterAttribute;
  ValueBinding<MeshAttribute> _meshAttribute;
};

class SkinnedMeshAttributeHandler : public AttributeHandler {
 public:
  void SetTag(std::shared_ptr<ITag> tag) { _tag = std::move(tag); }

 protected:
  void OnEnable() override;
  void OnDisable() override { _meshAttribute.Unsubscribe(); }

 private:
  std::shared_ptr<ITag> _tag;  // authored
  ValueBinding<MeshAttribute> _meshAttribute;
  std::shared_ptr<SkinnedMeshRendererAttribute> _skinnedMeshRendererAttribute;
  engine::Ref<engine::render::SkinnedMeshRenderer> _skinnedMeshRenderer;
};

}  // namespace ragduel::attributes::handlers
