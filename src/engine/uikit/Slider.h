#pragma once
// Slider: a value between MinValue and MaxValue picked along the control's own rect, left to right.
// A pointer that goes down on it, and every drag of that pointer, sets the value from where it is
// (clamped to the ends; rounded with WholeNumbers). The fill rect (if set) is anchored from the
// left edge to the value's point, the handle rect (if set) centred on it. OnValueChanged is raised
// only when the value changes.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/uikit/Selectable.h"

namespace ragduel::engine::uikit {

class RectTransform;

class Slider : public Selectable {
 public:
  float MinValue() const { return _minValue; }
  float MaxValue() const { return _maxValue; }
  // A range whose ends are swapped is taken in order; the value is clamped into the new range.
  void SetRange(float minValue, float maxValue);
  bool WholeNumbers() const { return _wholeNumbers; }
  void SetWholeNumbers(bool wholeNumbers);

  float Value() const { return _value; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  // 0..1 along the range (0 when the range is empty).
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);

  void SetFillRect(RectTransform* fill);
  void SetHandleRect(RectTransform* handle);

  Event<float> OnValueChanged;

 protected:
  void OnPointerAt(Vec2 screenPoint) override;
  void OnEnable() override;

 private:
  void Set(float value, bool notify);
  void UpdateVisuals();

  float _minValue = 0.0f;
  float _maxValue = 1.0f;
  bool _wholeNumbers = false;
  float _value = 0.0f;
  Ref<RectTransform> _fill;    // may be empty
  Ref<RectTransform> _handle;  // may be empty
};

}  // namespace ragduel::engine::uikit
