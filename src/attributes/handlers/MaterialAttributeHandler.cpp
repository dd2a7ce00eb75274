/*
 * Copies material changes from an attribute into one slot of a renderer. OnEnable resolves both
 * attributes and the renderer before subscribing, so the callback finds its target ready.
 */
#include "attributes/handlers/MaterialAttributeHandler.h"

namespace ragduel::attributes::handlers {

void MaterialAttributeHandler::OnEnable() {
  if (!_rendererAttribute) _rendererAttribute = Find<RendererAttribute>(_tag);
  if (!_materialAttribute) _materialAttribute.Bind(Find<MaterialAttribute>(_tag));
  // Read again on each enable, so a renderer replaced in the attribute is picked up then.
  if (_rendererAttribute) _renderer = engine::Ref<engine::render::Renderer>(_rendererAttribute->Value());
  _materialAttribute.Subscribe([this](const auto& material) { OnValueChangedHandler(material); });
}

void MaterialAttributeHandler::OnValueChangedHandler(const std::shared_ptr<engine::render::Material>& material) {
  engine::render::Renderer* renderer = _renderer.Get();
  // Checked on every change against the current count: with two materials only indexes 0 and 1
  // pass.
  if (!renderer || _materialIndex < 0 || _materialIndex >= renderer->MaterialCount()) return;
  engine::render::MaterialList materials = renderer->SharedMaterials();
  materials[static_cast<std::size_t>(_materialIndex)] = material;
  renderer->SetSharedMaterials(std::move(materials));
}

}  // namespace ragduel::attributes::handlers
