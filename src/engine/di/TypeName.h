#pragma once
// Readable class names for configuration errors: demangled, without namespace qualifiers
// ("ragduel::levels::LevelsManager" reads "LevelsManager"), so messages stay short.
#include <string>
#include <typeindex>
#include <typeinfo>

namespace ragduel::engine::di {

std::string TypeName(const std::type_info& type);
std::string TypeName(std::type_index type);

template <class T>
std::string TypeName() {
  return TypeName(typeid(T));
}

}  // namespace ragduel::engine::di
