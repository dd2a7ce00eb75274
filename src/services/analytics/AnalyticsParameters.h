#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace ragduel::services::analytics {

using AnalyticsValue = std::variant<std::int64_t, std::string>;

// An event's parameters: names to integers or strings, kept in the order they were first set
// (handlers report them in that order). Setting a name again replaces its value in place.
class AnalyticsParameters {
 public:
  using Entry = std::pair<std::string, AnalyticsValue>;

  AnalyticsParameters() = default;
  AnalyticsParameters(std::initializer_list<Entry> entries) {
    for (const auto& [name, value] : entries) Set(name, value);
  }

  AnalyticsParameters& Set(std::string_view name, AnalyticsValue value) {
    for (auto& entry : _entries) {
      if (entry.first == name) {
        entry.second = std::move(value);
        return *this;
      }
    }
    _entries.emplace_back(std::string(name), std::move(value));
    return *this;
  }

  // The value of `name`, or nullptr.
  const AnalyticsValue* Find(std::string_view name) const {
    for (const auto& entry : _entries)
      if (entry.first == name) return &entry.second;
    return nullptr;
  }

  const std::vector<Entry>& Entries() const { return _entries; }
  std::size_t Size() const { return _entries.size(); }
  bool operator==(const AnalyticsParameters&) const = default;

 private:
  std::vector<Entry> _entries;
};

}  // namespace ragduel::services::analytics
