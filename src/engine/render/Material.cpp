/*
 * Makes independent shared copies of materials; copying a copy appends the name suffix once more.
 */
#include "engine/render/Material.h"

namespace ragduel::engine::render {

std::shared_ptr<Material> Material::Instantiate(const Material& source) {
  auto copy = std::make_shared<Material>(source);
  copy->_name = source._name + " (Instance)";
  return copy;
}

}  // namespace ragduel::engine::render
