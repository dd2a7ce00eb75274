#pragma once
// Renderer: draws its object with an ordered list of material slots.
//
// Shared vs own materials. `SharedMaterials()` is the list as assigned: reading it never copies,
// and changing a shared material changes every renderer that uses it. `Materials()` and
// `Material()` give this renderer's own materials: the first read of a slot that does not yet hold
// an instance made by this renderer replaces it with a copy (Material::Instantiate), so edits stay
// on this renderer. Later reads return the same instance. Assigning a list keeps the slots that
// still hold this renderer's instances as its own; any other material assigned is shared until
// read through `Materials()`. The instances are owned here (no leak when the renderer goes).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace ragduel::engine::render {

using MaterialList = std::vector<std::shared_ptr<Material>>;

class Renderer : public Component {
 public:
  const MaterialList& SharedMaterials() const { return _materials; }
  void SetSharedMaterials(MaterialList materials);
  // Slot 0, or empty when there are no slots.
  std::shared_ptr<render::Material> SharedMaterial() const;
  // Replaces slot 0 (creating it when the list is empty).
  void SetSharedMaterial(std::shared_ptr<render::Material> material);

  // Own instances of every non-empty slot (see above).
  MaterialList Materials();
  void SetMaterials(MaterialList materials) { SetSharedMaterials(std::move(materials)); }
  // Own instance of slot 0; empty when there are no slots or slot 0 is empty.
  std::shared_ptr<render::Material> Material();
  void SetMaterial(std::shared_ptr<render::Material> material) { SetSharedMaterial(std::move(material)); }

  int MaterialCount() const { return static_cast<int>(_materials.size()); }

  // A glow of this renderer alone, linear RGB added to the lit surface (black: none). It leaves
  // the materials alone, so a shared material stays shared (a struck part's flash, a charged blade).
  Color Emission() const { return _emission; }
  void SetEmission(Color emission) { _emission = emission; }
  // False: drawn and shadowed, but casts no shadow and leaves the shadow map's fit alone (a
  // backdrop far beyond the fight, a floor), so the fight's shadows stay sharp.
  bool CastsShadows() const { return _castsShadows; }
  void SetCastsShadows(bool casts) { _castsShadows = casts; }
  // True when slot `index` holds an instance this renderer made.
  bool OwnsMaterial(int index) const;

 private:
  std::shared_ptr<render::Material>& OwnSlot(std::size_t index);
  void ForgetReplacedInstances();

  MaterialList _materials;  // slots in draw order; a slot may be empty
  MaterialList _instances;  // copies this renderer made that still sit in a slot
  Color _emission = Color::Black();
  bool _castsShadows = true;
};

}  // namespace ragduel::engine::render
