/*
 * Keeps a number inside a range and moves the fill and handle anchors to match. Pointer positions
 * become a fraction of the control's screen width, then a value; these and changes of range or
 * rounding pass through Set, which limits the value, updates the visuals and raises the event.
 */
#include "engine/uikit/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/uikit/RectTransform.h"

namespace ragduel::engine::uikit {

void Slider::SetRange(float minValue, float maxValue) {
  if (std::isnan(minValue) || std::isnan(maxValue)) return;
  _minValue = std::min(minValue, maxValue);
  _maxValue = std::max(minValue, maxValue);
  Set(_value, true);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
  _wholeNumbers = wholeNumbers;
  Set(_value, true);
}

float Slider::NormalizedValue() const {
  const float range = _maxValue - _minValue;
  return range > 0.0f ? (_value - _minValue) / range : 0.0f;
}

void Slider::SetNormalizedValue(float normalized) {
  if (std::isnan(normalized)) return;
  SetValue(_minValue + std::clamp(normalized, 0.0f, 1.0f) * (_maxValue - _minValue));
}

void Slider::SetFillRect(RectTransform* fill) {
  _fill = fill;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
  _handle = handle;
  UpdateVisuals();
}

void Slider::OnPointerAt(Vec2 screenPoint) {
  const auto* rect = GetGameObject().GetComponent<RectTransform>();
  if (!rect) return;
  const render::Rect area = rect->ScreenRect();
  if (area.width <= 0.0f) return;
  SetNormalizedValue((screenPoint.x - area.x) / area.width);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::Set(float value, bool notify) {
  if (std::isnan(value)) return;
  value = std::clamp(value, _minValue, _maxValue);
  // Clamping to whole bounds keeps rounding inside the range: in 0.4 to 3.6, 0.4 rounds to 0 and
  // becomes 1, and 3.6 rounds to 4 and becomes 3. A range holding no whole number, such as 0.2 to
  // 0.8, leaves the value unrounded.
  if (const float low = std::ceil(_minValue), high = std::floor(_maxValue); _wholeNumbers && low <= high)
    value = std::clamp(std::round(value), low, high);
  const bool changed = value != _value;
  _value = value;
  // Needed even for an unchanged value: 5 moves from 0.5 to 0.25 when the range grows from 0–10 to
  // 0–20.
  UpdateVisuals();
  if (changed && notify) OnValueChanged.Invoke(_value);
}

void Slider::UpdateVisuals() {
  const float at = NormalizedValue();
  if (RectTransform* fill = _fill.Get()) fill->SetAnchors({0.0f, 0.0f}, {at, 1.0f});
  if (RectTransform* handle = _handle.Get()) handle->SetAnchors({at, 0.5f}, {at, 0.5f});
}

}  // namespace ragduel::engine::uikit
