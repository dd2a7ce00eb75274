#pragma once
// UiElementTypes: the one registry of UI element classes by name. The UI configuration names the
// classes it has templates for ("LoadingScreen"), and the scripted player names shown screens the
// same way. Each element class registers once, next to its declaration:
//   RAGDUEL_REGISTER_UI_ELEMENT(LoadingScreen);
// (an inline variable: every program that includes the header knows the class).
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace ragduel::ui {

class UiElementTypes {
 public:
  // A second class under one name is a programmer error. Returns true for a registrar variable.
  static bool Register(std::string name, std::type_index type);
  template <class T>
  static bool Register(std::string name) {
    return Register(std::move(name), std::type_index(typeid(T)));
  }
  // None when no class is registered under `name`.
  static std::optional<std::type_index> Find(std::string_view name);
  // The registered name of `type`, or "" when it has none.
  static std::string NameOf(std::type_index type);
  // Every registered name, sorted (for error messages).
  static std::vector<std::string> Names();
};

}  // namespace ragduel::ui

#define RAGDUEL_REGISTER_UI_ELEMENT(Class) \
  [[maybe_unused]] inline const bool Class##UiElementRegistered = ::ragduel::ui::UiElementTypes::Register<Class>(#Class)
