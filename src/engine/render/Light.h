#pragma once
// Light: the scene's directional light (the sun), shining along its object's forward (+Z), and the
// ambient light of the scene as a hemisphere: surfaces facing up get the sky colour, surfaces
// facing down the ground colour. The renderer uses the first active light it finds.
#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace ragduel::engine::render {

class Light : public Component {
 public:
  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  // Multiplies the colour; 0 turns the direct light off (ambient stays).
  float Intensity() const { return _intensity; }
  void SetIntensity(float intensity) { _intensity = intensity < 0.0f ? 0.0f : intensity; }

  bool Shadows() const { return _shadows; }
  void SetShadows(bool shadows) { _shadows = shadows; }
  // 0 (no darkening) .. 1 (shadowed surfaces get ambient light only); clamped.
  float ShadowStrength() const { return _shadowStrength; }
  void SetShadowStrength(float strength) {
    _shadowStrength = strength < 0.0f ? 0.0f : (strength > 1.0f ? 1.0f : strength);
  }

  Color AmbientSky() const { return _ambientSky; }
  Color AmbientGround() const { return _ambientGround; }
  void SetAmbient(Color sky, Color ground) {
    _ambientSky = sky;
    _ambientGround = ground;
  }

 private:
  Color _color{1.0f, 0.96f, 0.9f, 1.0f};
  float _intensity = 1.0f;
  bool _shadows = true;
  float _shadowStrength = 0.85f;
  Color _ambientSky{0.42f, 0.46f, 0.55f, 1.0f};
  Color _ambientGround{0.22f, 0.2f, 0.18f, 1.0f};
};

}  // namespace ragduel::engine::render
