#pragma once
// Records the change events of one attribute, in the order they were raised, as short texts:
// "changed" for OnChanged, "value 10" for OnValueChanged.
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "attributes/Contracts.h"
#include "engine/render/Color.h"

namespace ragduel::attributes::testing {

class EventLog {
 public:
  template <class A>
  explicit EventLog(A& attribute) {
    attribute.OnChanged.Subscribe([this](IAttribute&) { entries.push_back("changed"); });
    attribute.OnValueChanged.Subscribe([this](const auto& value) {
      std::ostringstream text;
      text << "value ";
      if constexpr (std::is_same_v<std::decay_t<decltype(value)>, engine::render::Color>)
        text << value.r << "," << value.g << "," << value.b << "," << value.a;
      else
        text << value;
      entries.push_back(text.str());
    });
  }
  std::vector<std::string> entries;
};

}  // namespace ragduel::attributes::testing
