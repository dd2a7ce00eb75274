/*
 * Keeps at most one subscription per handler, dropped on disabling, and paints a fighter's skin.
 * The skin handler gathers its renderers once, holds them weakly, and sets the looked-up material
 * on those still alive.
 */
#include "customization/CustomizationAttributeHandlers.h"

#include "engine/core/GameObject.h"

namespace ragduel::customization {

void CustomizationAttributeHandler::Follow(const std::shared_ptr<attributes::IAttribute>& attribute,
                                           std::function<void()> react) {
  // A second call while a subscription stands is ignored, even for another attribute; 0 means no
  // subscription.
  if (!attribute || _subscription) return;
  _followed = attribute;
  _subscription = attribute->OnChanged.Subscribe([react = std::move(react)](attributes::IAttribute&) { react(); });
}

void CustomizationAttributeHandler::OnDisable() {
  if (_followed && _subscription) _followed->OnChanged.Unsubscribe(_subscription);
  // Cleared so that the next enabling can subscribe again.
  _subscription = 0;
}

std::vector<engine::render::SkinnedMeshRenderer*> SkinColorAttributeHandler::SkinRenderers() const {
  std::vector<engine::render::SkinnedMeshRenderer*> alive;
  for (const auto& renderer : _skinRenderers)
    if (renderer) alive.push_back(renderer.Get());
  return alive;
}

void SkinColorAttributeHandler::OnEnable() {
  if (!_skinAttribute) _skinAttribute = Find<attributes::SkinAttribute>(Tag());
  if (!_built) {
    attributes::IAttributable* fighter = Attributable();
    if (fighter)
      for (const auto& attribute : fighter->GetAttributes<attributes::CustomizationTag, attributes::SkinRendererAttribute>(Tag()))
        if (engine::render::SkinnedMeshRenderer* renderer = attribute->SkinnedRenderer())
          if (auto material = renderer->SharedMaterial(); material && material->Name() == SkinMaterialName)
            _skinRenderers.emplace_back(renderer);
    // Without a fighter the flag stays false and the next enabling searches again. With one the
    // list is final, even if it came out empty.
    _built = fighter != nullptr;
    Apply();
  }
  Follow(_skinAttribute, [this] { Apply(); });
}

void SkinColorAttributeHandler::Apply() {
  auto material = Lookup<attributes::MaterialAttribute>(_skinAttribute.get());
  // A missing manager, record or material leaves the renderers as they are.
  if (!material) return;
  for (const auto& renderer : _skinRenderers)
    if (engine::render::SkinnedMeshRenderer* alive = renderer.Get()) alive->SetMaterial(material);
}

}  // namespace ragduel::customization
