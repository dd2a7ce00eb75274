/*
 * Keeps a two-way table between class names and run-time types in one static shared by the whole
 * program. Registration writes both directions, and a lookup reads the map keyed by what it is
 * given.
 */
#include "ui/UiElementTypes.h"

#include <map>
#include <string>

#include "engine/core/Assert.h"

namespace ragduel::ui {

namespace {

struct Table {
  // The transparent comparator lets Find search with a string_view without building a std::string.
  std::map<std::string, std::type_index, std::less<>> byName;
  std::map<std::type_index, std::string> byType;
};

// Filled before main by registrar variables: a function-local table is ready whatever the order.
Table& Registered() {
  static Table table;
  return table;
}

}  // namespace

bool UiElementTypes::Register(std::string name, std::type_index type) {
  Table& table = Registered();
  if (auto found = table.byName.find(name); found != table.byName.end()) {
    RAGDUEL_ASSERT(found->second == type, "two UI element classes registered under one name");
    return true;
  }
  // Copies the name, so it must come before the move below. A type registered under two names is
  // found by both, while NameOf gives the later one.
  table.byType.insert_or_assign(type, name);
  table.byName.emplace(std::move(name), type);
  return true;
}

std::optional<std::type_index> UiElementTypes::Find(std::string_view name) {
  const Table& table = Registered();
  if (auto found = table.byName.find(name); found != table.byName.end()) return found->second;
  return std::nullopt;
}

std::string UiElementTypes::NameOf(std::type_index type) {
  const Table& table = Registered();
  auto found = table.byType.find(type);
  return found == table.byType.end() ? std::string() : found->second;
}

std::vector<std::string> UiElementTypes::Names() {
  std::vector<std::string> names;
  for (const auto& [name, type] : Registered().byName) names.push_back(name);
  return names;
}

}  // namespace ragduel::ui
