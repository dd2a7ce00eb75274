#pragma once
// RectTransformData: how a UI rectangle is placed relative to its parent, as a value record (a
// layout description; the UI manager never reads it: placement comes from the template and the
// container). All components are 32-bit floats; angles in degrees.
#include "engine/core/Math.h"

namespace ragduel::ui {

struct RectTransformData {
  engine::Vec2 AnchoredPosition{0.0f};
  engine::Vec3 AnchoredPosition3D{0.0f};
  engine::Vec2 AnchorMax{0.5f};
  engine::Vec2 AnchorMin{0.5f};
  engine::Vec2 OffsetMax{0.0f};
  engine::Vec2 OffsetMin{0.0f};
  engine::Vec2 Pivot{0.5f};
  engine::Vec4 Rect{0.0f};  // x, y, width, height
  engine::Vec2 SizeDelta{0.0f};
  engine::Vec3 LocalScale{1.0f};
  engine::Vec3 LocalRotationAngles{0.0f};

  bool operator==(const RectTransformData&) const = default;
};

}  // namespace ragduel::ui
