/*
 * Ownership is tracked by pointer identity between two lists: a slot is this renderer's own when
 * its pointer also appears among the instances. OwnSlot adds to both lists, and both setters prune
 * the instances after changing the slots.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

namespace ragduel::engine::render {

void Renderer::SetSharedMaterials(MaterialList materials) {
  _materials = std::move(materials);
  ForgetReplacedInstances();
}

std::shared_ptr<Material> Renderer::SharedMaterial() const { return _materials.empty() ? nullptr : _materials.front(); }

void Renderer::SetSharedMaterial(std::shared_ptr<render::Material> material) {
  if (_materials.empty())
    _materials.push_back(std::move(material));
  else
    _materials.front() = std::move(material);
  ForgetReplacedInstances();
}

MaterialList Renderer::Materials() {
  for (std::size_t i = 0; i < _materials.size(); ++i) OwnSlot(i);
  return _materials;
}

std::shared_ptr<Material> Renderer::Material() {
  if (_materials.empty()) return nullptr;
  return OwnSlot(0);
}

bool Renderer::OwnsMaterial(int index) const {
  if (index < 0 || index >= MaterialCount()) return false;
  const auto& slot = _materials[static_cast<std::size_t>(index)];
  return slot && std::find(_instances.begin(), _instances.end(), slot) != _instances.end();
}

// Returns the slot by reference after swapping in a copy where needed; an empty slot stays empty.
// One material shared by two slots becomes two separate copies.
std::shared_ptr<Material>& Renderer::OwnSlot(std::size_t index) {
  auto& slot = _materials[index];
  if (slot && !OwnsMaterial(static_cast<int>(index))) {
    slot = render::Material::Instantiate(*slot);
    _instances.push_back(slot);
  }
  return slot;
}

// Must run after the slots change. A dropped copy is released here, and counts as shared if it is
// assigned again later.
void Renderer::ForgetReplacedInstances() {
  std::erase_if(_instances, [this](const std::shared_ptr<render::Material>& instance) {
    return std::find(_materials.begin(), _materials.end(), instance) == _materials.end();
  });
}

}  // namespace ragduel::engine::render
