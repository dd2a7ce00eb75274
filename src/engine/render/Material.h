#pragma once
// Material: how a surface is drawn (a colour and an optional texture). Shared data held by
// std::shared_ptr; copying a material makes an independent instance, which is what a renderer
// does the first time its own material is read (see Renderer).
#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace ragduel::engine::render {

class Material {
 public:
  Material() = default;
  explicit Material(std::string name, Color color = Color::White(), std::shared_ptr<Texture> texture = nullptr)
      : _name(std::move(name)), _color(color), _texture(std::move(texture)) {}
  // A copy shares the texture (image data is not duplicated) but nothing else.
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  // A new shared instance copied from `source`, named "<name> (Instance)".
  static std::shared_ptr<Material> Instantiate(const Material& source);

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
  void SetTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }

 private:
  std::string _name;
  Color _color = Color::White();
  std::shared_ptr<Texture> _texture;  // may be empty: untextured
};

}  // namespace ragduel::engine::render
