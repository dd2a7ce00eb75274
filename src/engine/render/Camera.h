#pragma once
// Camera: a perspective view from its object's Transform, looking along the object's forward
// (+Z) with its up (+Y). Camera space is left-handed like the world: x right, y up, z forward.
// Screen points are pixels with the origin at the top-left corner and y downwards (see Screen.h);
// the pixel size follows the current Screen unless set on the camera.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace ragduel::engine::render {

struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction = Axis::Forward;  // unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  // Vertical field of view in degrees, clamped to (0, 180).
  float FieldOfView() const { return _fieldOfView; }
  void SetFieldOfView(float degrees);
  // Metres from the camera; near is kept above 0 and far beyond near.
  float NearClipPlane() const { return _nearClipPlane; }
  float FarClipPlane() const { return _farClipPlane; }
  void SetClipPlanes(float nearPlane, float farPlane);

  // Pixels; the current Screen's size unless a size of its own was set.
  Vec2 PixelSize() const;
  void SetPixelSize(std::optional<Vec2> size);
  float Aspect() const;

  Color BackgroundColor() const { return _backgroundColor; }
  void SetBackgroundColor(Color color) { _backgroundColor = color; }
  // The top of the background, which fades into BackgroundColor() at the horizon (a sky);
  // none: a lighter shade of the background colour.
  std::optional<Color> SkyColor() const { return _skyColor; }
  void SetSkyColor(std::optional<Color> color) { _skyColor = color; }

  // The camera Main() prefers.
  bool IsMain() const { return _isMain; }
  void SetMain(bool isMain) { _isMain = isMain; }

  // World to camera space (the inverse of the object's placement, scale ignored).
  Mat4 WorldToCameraMatrix() const;
  // Camera space to OpenGL clip space (depth -1 at the near plane, +1 at the far plane).
  Mat4 ProjectionMatrix() const;

  // The ray from the near plane through `screenPoint` (pixels, top-left origin). The screen
  // centre gives the camera's forward.
  Ray ScreenPointToRay(Vec2 screenPoint) const;
  // x, y: pixels (top-left origin); z: metres in front of the camera along its forward. A point
  // with z <= 0 is behind the camera and its x, y mean nothing.
  Vec3 WorldToScreenPoint(Vec3 worldPoint) const;

  // The first active and enabled camera marked main in the loaded scenes (survivors included),
  // else the first active and enabled camera; none without an application or a camera.
  static Camera* Main();

 private:
  float _fieldOfView = 60.0f;      // degrees, vertical
  float _nearClipPlane = 0.3f;     // metres
  float _farClipPlane = 1000.0f;   // metres
  std::optional<Vec2> _pixelSize;  // pixels; empty: the current Screen's size
  Color _backgroundColor = Color::Black();
  std::optional<Color> _skyColor;
  bool _isMain = false;
};

}  // namespace ragduel::engine::render
