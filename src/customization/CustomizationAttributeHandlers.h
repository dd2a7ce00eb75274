#pragma once
// The handlers that draw a fighter's customization choices (its attributes under
// CustomizationTag, each naming a record of the customization catalogue):
//   shape handlers: the record's mesh on the skinned renderer of one body part (a record without
//     a mesh clears it; a renderer that is not skinned is left alone);
//   colour handlers: the record's material on the renderer of the hair or the facial hair;
//   the skin handler: the skin record's material on every skin renderer of the fighter.
// Each shows the current choice when enabled and follows every change while enabled.
//
// Skin renderers: the fighter's SkinRendererAttributes under CustomizationTag whose authored
// material is named "Skin" (SkinMaterialName). Body parts the template dresses (a shirt on the
// torso, trousers on the legs) are skin renderer attributes too, but show cloth: the skin colour
// never reaches them. The list is built at the first enabling and kept.
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "attributes/BodyPartAttributes.h"
#include "attributes/CustomizationAttributes.h"
#include "attributes/Tags.h"
#include "attributes/handlers/AttributeHandler.h"
#include "customization/CustomizationManager.h"
#include "engine/di/Injectable.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace ragduel::customization {

inline constexpr std::string_view SkinMaterialName = "Skin";

class CustomizationAttributeHandler : public attributes::handlers::AttributeHandler {
 public:
  void Construct(CustomizationManager& customizationManager) { _customizationManager = &customizationManager; }
  // Without a container (not owned; must outlive the handler).
  void SetManager(const CustomizationManager* customizationManager) { _customizationManager = customizationManager; }

 protected:
  // The value of the record's attribute A (MeshAttribute or MaterialAttribute); none for a
  // missing record or attribute. A copy, as an empty answer has nothing to refer to.
  template <class A, class Value = std::remove_cvref_t<decltype(std::declval<A>().Value())>>
  Value Lookup(const attributes::CustomizationAttribute* choice) const {
    if (!choice || !_customizationManager) return {};
    auto record = _customizationManager->GetCustomizationData(choice->Id());
    auto found = record ? record->GetAttribute<attributes::StaticsTag, A>(std::make_shared<attributes::StaticsTag>())
                        : nullptr;
    return found ? Value(found->Value()) : Value{};
  }
  static std::shared_ptr<attributes::CustomizationTag> Tag() { return std::make_shared<attributes::CustomizationTag>(); }

  // Follows `attribute`'s changes with `react` while enabled.
  void Follow(const std::shared_ptr<attributes::IAttribute>& attribute, std::function<void()> react);
  void OnDisable() override;

 private:
  const CustomizationManager* _customizationManager = nullptr;
  std::shared_ptr<attributes::IAttribute> _followed;
  engine::SubscriptionId _subscription = 0;
};

// Follows the choice TAttribute and draws it on the renderer held by TRenderer: Kind::Shape puts
// the record's mesh on a skinned renderer (another renderer is left alone); Kind::Color puts the
// record's material on any renderer as its own material.
enum class ChoiceKind { Shape, Color };

template <class TAttribute, class TRenderer, ChoiceKind Kind, class Self>
class CustomizationRendererAttributeHandler : public CustomizationAttributeHandler, public engine::di::Injectable<Self> {
 public:
  using CustomizationAttributeHandler::Construct;

 protected:
  void OnEnable() override {
    auto attribute = Find<TAttribute>(Tag());
    auto held = Find<TRenderer>(Tag());
    engine::render::Renderer* renderer = nullptr;
    if constexpr (Kind == ChoiceKind::Shape)
      renderer = held ? held->SkinnedRenderer() : nullptr;
    else
      renderer = held ? held->Value() : nullptr;
    _renderer = engine::Ref<engine::render::Renderer>(renderer);
    Apply(attribute.get());
    Follow(attribute, [this, attribute] { Apply(attribute.get()); });
  }

 private:
  void Apply(const TAttribute* attribute) {
    engine::render::Renderer* renderer = _renderer.Get();
    if (!renderer) return;
    if constexpr (Kind == ChoiceKind::Shape)
      static_cast<engine::render::SkinnedMeshRenderer*>(renderer)->SetSharedMesh(Lookup<attributes::MeshAttribute>(attribute));
    else if (auto material = Lookup<attributes::MaterialAttribute>(attribute))
      renderer->SetMaterial(material);
  }
  engine::Ref<engine::render::Renderer> _renderer;
};

class SkinColorAttributeHandler final : public CustomizationAttributeHandler,
                                        public engine::di::Injectable<SkinColorAttributeHandler> {
 public:
  using CustomizationAttributeHandler::Construct;
  // The renderers the skin colour reaches (built at the first enabling).
  std::vector<engine::render::SkinnedMeshRenderer*> SkinRenderers() const;

 protected:
  void OnEnable() override;

 private:
  void Apply();

  std::shared_ptr<attributes::SkinAttribute> _skinAttribute;
  std::vector<engine::Ref<engine::render::SkinnedMeshRenderer>> _skinRenderers;
  bool _built = false;
};

#define RAGDUEL_SHAPE_HANDLER(Part)                                                                          \
  class Part##ShapeAttributeHandler final                                                                    \
      : public CustomizationRendererAttributeHandler<attributes::Part##Attribute, attributes::Part##RendererAttribute, \
                                                     ChoiceKind::Shape, Part##ShapeAttributeHandler> {}
RAGDUEL_SHAPE_HANDLER(Body);
RAGDUEL_SHAPE_HANDLER(Face);
RAGDUEL_SHAPE_HANDLER(FacialHair);
RAGDUEL_SHAPE_HANDLER(Feet);
RAGDUEL_SHAPE_HANDLER(Hair);
RAGDUEL_SHAPE_HANDLER(Hands);
RAGDUEL_SHAPE_HANDLER(Legs);
#undef RAGDUEL_SHAPE_HANDLER

class FacialHairColorAttributeHandler final
    : public CustomizationRendererAttributeHandler<attributes::FacialHairColorAttribute, attributes::FacialHairRendererAttribute,
                                                   ChoiceKind::Color, FacialHairColorAttributeHandler> {};
class HairColorAttributeHandler final
    : public CustomizationRendererAttributeHandler<attributes::HairColorAttribute, attributes::HairRendererAttribute,
                                                   ChoiceKind::Color, HairColorAttributeHandler> {};

}  // namespace ragduel::customization
