/*
 * Forwards mesh changes to a mesh filter or a skinned mesh renderer. Both OnEnable bodies keep
 * attributes already found, refresh the weak reference to the receiving component, and then
 * subscribe.
 */
#include "attributes/handlers/MeshAttributeHandler.h"

namespace ragduel::attributes::handlers {

void MeshAttributeHandler::OnEnable() {
  if (!_meshFilterAttribute) _meshFilterAttribute = Find<MeshFilterAttribute>(_tag);
  if (!_meshAttribute) _meshAttribute.Bind(Find<MeshAttribute>(_tag));
  if (_meshFilterAttribute) _meshFilter = engine::Ref<engine::render::MeshFilter>(_meshFilterAttribute->Value());
  // The callback captures the handler rather than the filter, so it uses whichever filter the
  // latest enable stored.
  _meshAttribute.Subscribe([this](const std::shared_ptr<engine::render::Mesh>& mesh) {
    if (engine::render::MeshFilter* filter = _meshFilter.Get()) filter->SetSharedMesh(mesh);
  });
}

void SkinnedMeshAttributeHandler::OnEnable() {
  if (!_skinnedMeshRendererAttribute) _skinnedMeshRendererAttribute = Find<SkinnedMeshRendererAttribute>(_tag);
  if (!_meshAttribute) _meshAttribute.Bind(Find<MeshAttribute>(_tag));
  if (_skinnedMeshRendererAttribute)
    _skinnedMeshRenderer = engine::Ref<engine::render::SkinnedMeshRenderer>(_skinnedMeshRendererAttribute->SkinnedRenderer());
  _meshAttribute.Subscribe([this](const std::shared_ptr<engine::render::Mesh>& mesh) {
    // Get yields null once the renderer is destroyed, and the change is then dropped.
    if (engine::render::SkinnedMeshRenderer* renderer = _skinnedMeshRenderer.Get()) renderer->SetSharedMesh(mesh);
  });
}

}  // namespace ragduel::attributes::handlers
