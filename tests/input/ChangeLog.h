#pragma once
// ChangeLog: every change event of a direction provider, in order, as text ("H0.50 D(0.50,0.00) "),
// to compare what two ways of moving a stick announce.
#include <cstdio>
#include <string>

#include "combat/IDirectionProvider.h"

namespace ragduel::input {

inline std::string Format(const char* name, engine::Vec2 value) {
  char text[64];
  std::snprintf(text, sizeof text, "%s(%.2f,%.2f) ", name, value.x, value.y);
  return text;
}
inline std::string Format(const char* name, float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%s%.2f ", name, value);
  return text;
}

struct ChangeLog {
  explicit ChangeLog(combat::IDirectionProvider& provider) {
    provider.OnHorizontalChanged().Subscribe([this](float v) { text += Format("H", v); });
    provider.OnVerticalChanged().Subscribe([this](float v) { text += Format("V", v); });
    provider.OnDirectionChanged().Subscribe([this](engine::Vec2 v) { text += Format("D", v); });
  }
  ChangeLog(const ChangeLog&) = delete;
  std::string text;
};

}  // namespace ragduel::input
