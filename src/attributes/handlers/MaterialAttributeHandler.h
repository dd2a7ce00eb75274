#pragma once
// MaterialAttributeHandler: puts the first MaterialAttribute under its tag into one material slot
// of the renderer named by the first RendererAttribute there. On each change the renderer's shared
// material list is taken, slot _materialIndex replaced and the whole list given back; the other
// slots are unchanged and an index outside the list changes nothing. The current material is not
// pushed when binding.
#include <memory>

#include "attributes/ReferenceAttributes.h"
#include "attributes/handlers/AttributeHandler.h"
#include "engine/render/Renderer.h"

namespace ragduel::attributes::handlers {

class MaterialAttributeHandler : public AttributeHandler {
 public:
  void SetTag(std::shared_ptr<ITag> tag) { _tag = std::move(tag); }
  void SetMaterialIndex(int index) { _materialIndex = index; }

 protected:
  void OnEnable() override;
  void OnDisable() override { _materialAttribute.Unsubscribe(); }

 private:
  void OnValueChangedHandler(const std::shared_ptr<engine::render::Material>& material);

  std::shared_ptr<ITag> _tag;  // authored
  int _materialIndex = 0;      // authored
  ValueBinding<MaterialAttribute> _materialAttribute;
  std::shared_ptr<RendererAttribute> _rendererAttribute;
  engine::Ref<engine::render::Renderer> _renderer;
};

}  // namespace ragduel::attributes::handlers
