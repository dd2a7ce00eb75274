#pragma once
// The five garment handlers. Applying a garment (on enabling and on every change of its slot):
//   1. the fighter's defence and weight move from the applied item's values to the current one's;
//   2. with an item, the slot's skinned renderer shows the item's mesh and material, active
//      exactly when the item has a mesh; the listed damage receivers take the fighter's defence;
//      without one, the renderer is switched off (receivers keep their defence);
//   3. each body part the item covers (a hide mark on the item) is switched off while a visible
//      piece covers it, and on again otherwise, so taking a piece off shows the part again.
// Renderers that are not skinned are left untouched.
#include <memory>
#include <vector>

#include "attributes/BodyPartAttributes.h"
#include "attributes/CharacteristicAttributes.h"
#include "attributes/EquipmentAttributes.h"
#include "attributes/MarkerAttributes.h"
#include "attributes/ReferenceAttributes.h"
#include "combat/DamageReceiver.h"
#include "engine/core/GameObject.h"
#include "equipment/EquipmentAttributeHandler.h"

namespace ragduel::equipment {

// A body part a garment may cover: the hide mark on the item and the body part's renderer
// attribute on the fighter (under CustomizationTag).
template <class THide, class TBodyRenderer>
struct Covers {
  using Hide = THide;
  using BodyRenderer = TBodyRenderer;
};

template <class TSlot, class TRenderer, class... TCovers>
class GarmentAttributeHandler : public EquipmentAttributeHandler,
                                public engine::di::Injectable<GarmentAttributeHandler<TSlot, TRenderer, TCovers...>> {
 public:
  using EquipmentAttributeHandler::Construct;

  // The body regions the garment protects; held weakly. Sets their defence now when a piece is worn.
  void SetDamageReceivers(const std::vector<combat::DamageReceiver*>& receivers) {
    _damageReceivers.clear();
    for (combat::DamageReceiver* receiver : receivers) _damageReceivers.emplace_back(receiver);
    if (CurrentItem()) SetReceiversDefense(CurrentDefense());
  }

 protected:
  void OnEnable() override { Initialize<TSlot>(); }

  void Apply() override {
    const ItemRecord applied = std::exchange(_appliedItemData, CurrentItem());
    const float defense = MoveCharacteristic<attributes::DefenseAttribute>(applied);
    MoveCharacteristic<attributes::WeightAttribute>(applied);
    auto rendererAttribute = Find<TRenderer>(std::make_shared<attributes::EquipmentsTag>());
    auto* renderer = rendererAttribute ? dynamic_cast<engine::render::SkinnedMeshRenderer*>(rendererAttribute->Value())
                                       : nullptr;
    const ItemRecord& item = CurrentItem();
    auto mesh = ItemAttributeOf<attributes::MeshAttribute>(item);
    const bool shown = mesh && mesh->Value();
    if (renderer) {
      if (item) {
        renderer->SetSharedMesh(mesh ? mesh->Value() : nullptr);
        auto material = ItemAttributeOf<attributes::MaterialAttribute>(item);
        renderer->SetSharedMaterial(material ? material->Value() : nullptr);
      }
      renderer->GetGameObject().SetActive(item && shown);
    }
    if (item && Find<attributes::DefenseAttribute>(std::make_shared<attributes::CharacteristicsTag>()))
      SetReceiversDefense(defense);
    (Uncover<TCovers>(item, shown), ...);
  }

 private:
  float CurrentDefense() const {
    auto defense = Find<attributes::DefenseAttribute>(std::make_shared<attributes::CharacteristicsTag>());
    return defense ? defense->Value() : 0.0f;
  }
  void SetReceiversDefense(float defense) {
    for (const auto& receiver : _damageReceivers)
      if (combat::DamageReceiver* alive = receiver.Get()) alive->SetCurrentDefence(defense);
  }
  template <class Cover>
  void Uncover(const ItemRecord& item, bool pieceShown) {
    auto body = Find<typename Cover::BodyRenderer>(std::make_shared<attributes::CustomizationTag>());
    engine::render::Renderer* renderer = body ? body->Value() : nullptr;
    if (!renderer) return;
    const bool covered = item && ItemAttributeOf<typename Cover::Hide>(item) && pieceShown;
    renderer->GetGameObject().SetActive(!covered);
  }

  std::vector<engine::Ref<combat::DamageReceiver>> _damageReceivers;
};

namespace a = attributes;
class ArmorAttributeHandler final
    : public GarmentAttributeHandler<a::ArmorAttribute, a::ArmorRendererAttribute, Covers<a::BodyHideAttribute, a::BodyRendererAttribute>> {};
class BootsAttributeHandler final
    : public GarmentAttributeHandler<a::BootsAttribute, a::BootsRendererAttribute, Covers<a::FeetHideAttribute, a::FeetRendererAttribute>> {};
class GlovesAttributeHandler final
    : public GarmentAttributeHandler<a::GlovesAttribute, a::GlovesRendererAttribute, Covers<a::HandsHideAttribute, a::HandsRendererAttribute>> {};
class PantsAttributeHandler final
    : public GarmentAttributeHandler<a::PantsAttribute, a::PantsRendererAttribute, Covers<a::LegsHideAttribute, a::LegsRendererAttribute>> {};
class HelmetAttributeHandler final
    : public GarmentAttributeHandler<a::HelmetAttribute, a::HelmetRendererAttribute, Covers<a::HairHideAttribute, a::HairRendererAttribute>, Covers<a::FacialHairHideAttribute, a::FacialHairRendererAttribute>> {};

}  // namespace ragduel::equipment
