#pragma once
// MeshAttributeHandler / SkinnedMeshAttributeHandler: give the first MeshAttribute under the tag,
// on each change, to the mesh filter named by the first MeshFilterAttribute (or to the skinned
// mesh renderer named by the first SkinnedMeshRendererAttribute) there. The mesh is shared, not
// copied; the current mesh is not pushed when binding.
#include <memory>

#include "attributes/ReferenceAttributes.h"
#include "attributes/handlers/AttributeHandler.h"

namespace ragduel::attributes::handlers {

namespace detail {
// Where is: {Attribute, Target, static Target* Of(const Attribute&)}: the attribute that names the
// component receiving the mesh.
template <class Where>
class MeshTargetHandler : public AttributeHandler {
  using TargetAttribute = typename Where::Attribute;
  using Target = typename Where::Target;

 public:
  void SetTag(std::shared_ptr<ITag> tag) { _tag = std::move(tag); }

 protected:
  void OnEnable() override {
    if (!_targetAttribute) _targetAttribute = Find<TargetAttribute>(_tag);
    if (!_meshAttribute) _meshAttribute.Bind(Find<MeshAttribute>(_tag));
    if (_targetAttribute) _target = engine::Ref<Target>(Where::Of(*_targetAttribute));
    _meshAttribute.Subscribe([this](const std::shared_ptr<engine::render::Mesh>& mesh) {
      if (Target* target = _target.Get()) target->SetSharedMesh(mesh);
    });
  }
  void OnDisable() override { _meshAttribute.Unsubscribe(); }

 private:
  std::shared_ptr<ITag> _tag;  // authored
  std::shared_ptr<TargetAttribute> _targetAttribute;
  engine::Ref<Target> _target;
  ValueBinding<MeshAttribute> _meshAttribute;
};

struct MeshFilterTarget {
  using Attribute = MeshFilterAttribute;
  using Target = engine::render::MeshFilter;
  static Target* Of(const Attribute& attribute) { return attribute.Value(); }
};
struct SkinnedRendererTarget {
  using Attribute = SkinnedMeshRendererAttribute;
  using Target = engine::render::SkinnedMeshRenderer;
  static Target* Of(const Attribute& attribute) { return attribute.SkinnedRenderer(); }
};
}  // namespace detail

class MeshAttributeHandler : public detail::MeshTargetHandler<detail::MeshFilterTarget> {};
class SkinnedMeshAttributeHandler : public detail::MeshTargetHandler<detail::SkinnedRendererTarget> {};

}  // namespace ragduel::attributes::handlers
