#pragma once
// Image: a sprite (or a plain colour) stretched over its rect, optionally filled only in part:
// a progress bar (horizontal, vertical) or a clock face (radial 360), or sliced in nine: the
// border's corners keep their size, its edges stretch one way and the middle both (rounded panels
// at any size). A border is in sprite pixels, drawn one canvas unit per pixel; a rect smaller than
// the two borders shrinks them in proportion.
#include <memory>

#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/uikit/Graphic.h"

namespace ragduel::engine::uikit {

enum class ImageType { Simple, Filled, Sliced };

// Sprite pixels kept unstretched along each edge of a sliced image.
struct ImageBorder {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
};
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where the fill starts. Horizontal uses Left or Right (anything else counts as Left), vertical
// Bottom or Top (anything else counts as Bottom); radial starts at the given edge's midpoint.
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public Graphic {
 public:
  const std::shared_ptr<render::Sprite>& GetSprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<render::Sprite> sprite) { _sprite = std::move(sprite); }

  ImageType Type() const { return _type; }
  void SetType(ImageType type) { _type = type; }
  FillMethod GetFillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method) { _fillMethod = method; }
  FillOrigin GetFillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(FillOrigin origin) { _fillOrigin = origin; }
  // Radial fills only.
  bool FillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }

  // Sliced images only; negative sides count as 0.
  ImageBorder Border() const { return _border; }
  void SetBorder(ImageBorder border);

  // 0..1. Values outside are clamped; NaN counts as 0 (a progress computed as 0/0 shows empty).
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);

  // The part of `rect` that is drawn: all of it for a simple image or a radial fill (whose
  // visible sector is FillAmount() × 360 degrees), the filled strip for a horizontal or vertical
  // fill.
  render::Rect VisibleRect(const render::Rect& rect) const;

 private:
  std::shared_ptr<render::Sprite> _sprite;  // may be empty: a plain coloured rect
  ImageType _type = ImageType::Simple;
  FillMethod _fillMethod = FillMethod::Radial360;
  FillOrigin _fillOrigin = FillOrigin::Bottom;
  bool _fillClockwise = true;
  float _fillAmount = 1.0f;
  ImageBorder _border;
};

}  // namespace ragduel::engine::uikit
