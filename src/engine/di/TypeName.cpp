/*
 * Turns a type_info name into a short class name: the C++ ABI demangler yields the full name, then
 * one left-to-right pass cuts the qualifiers out.
 */
#include "engine/di/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace ragduel::engine::di {
namespace {

bool IsIdentifierChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Drops every "name::" and "(anonymous namespace)::" qualifier, also inside template arguments.
std::string WithoutQualifiers(const std::string& name) {
  static constexpr std::string_view Anonymous = "(anonymous namespace)::";
  std::string result;
  std::size_t wordStart = 0;  // where the identifier being copied began in `result`
  for (std::size_t i = 0; i < name.size();) {
    // Tested before the plain "::" case, which would cut only the word "namespace" and leave
    // "(anonymous " behind.
    if (name.compare(i, Anonymous.size(), Anonymous) == 0) {
      i += Anonymous.size();
      wordStart = result.size();
      continue;
    }
    if (name.compare(i, 2, "::") == 0) {
      result.resize(wordStart);
      i += 2;
      continue;
    }
    // The next identifier starts after this character. For "a::Box<b::Foo>", '<' sets wordStart to
    // 4, so the following "::" cuts "b" and the result is "Box<Foo>".
    if (!IsIdentifierChar(name[i])) wordStart = result.size() + 1;
    result.push_back(name[i]);
    ++i;
  }
  return result;
}

}  // namespace

std::string TypeName(std::type_index type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence the std::free deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  return WithoutQualifiers(status == 0 && demangled ? demangled.get() : type.name());
}

std::string TypeName(const std::type_info& type) { return TypeName(std::type_index(type)); }

}  // namespace ragduel::engine::di
