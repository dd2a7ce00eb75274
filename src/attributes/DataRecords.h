#pragma once
// Small data records handed to operations and handlers. Each compares by its own class (any two
// FloatData are equal, whatever they hold). MaterialData and MeshData, which carry attributes, are
// in AttributableRecords.h.
#include <memory>
#include <string>

#include "attributes/Contracts.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

namespace ragduel::attributes {

class ColorData : public IData {
 public:
  RAGDUEL_EQUAL_BY_CLASS(ColorData)
  ColorData() = default;
  explicit ColorData(engine::render::Color color) : _color(color) {}
  engine::render::Color Color() const { return _color; }

 private:
  engine::render::Color _color{0.0f, 0.0f, 0.0f, 0.0f};
};

class FloatData : public IData {
 public:
  RAGDUEL_EQUAL_BY_CLASS(FloatData)
  FloatData() = default;
  explicit FloatData(float value) : _value(value) {}
  float Value() const { return _value; }

 private:
  float _value = 0.0f;
};

class StringData : public IData {
 public:
  RAGDUEL_EQUAL_BY_CLASS(StringData)
  const std::string& Value() const { return _value; }
  // Plain assignment: no events.
  void SetValue(std::string value) { _value = std::move(value); }

 private:
  std::string _value;
};

class SpriteData : public IData {
 public:
  RAGDUEL_EQUAL_BY_CLASS(SpriteData)
  SpriteData() = default;
  explicit SpriteData(std::shared_ptr<engine::render::Sprite> sprite) : _sprite(std::move(sprite)) {}
  const std::shared_ptr<engine::render::Sprite>& Sprite() const { return _sprite; }

 private:
  std::shared_ptr<engine::render::Sprite> _sprite;  // may be empty
};

// Base of authored configuration assets that carry data (EnemyData, item and equipment data).
// Shared and read-mostly for the whole run.
class SerializedData : public ModelObject {};

}  // namespace ragduel::attributes
