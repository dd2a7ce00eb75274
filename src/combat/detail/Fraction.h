#pragma once
// value / max for the curves of the vitals. A maximum that is not positive (an attribute authored
// without bounds) gives 0 rather than NaN, which would stick in the attribute for good.
namespace ragduel::combat::detail {

inline float Fraction(float value, float max) { return max > 0.0f ? value / max : 0.0f; }

}  // namespace ragduel::combat::detail
