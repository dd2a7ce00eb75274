/*
 * Keeps one process-wide table of content types, searchable by authored name and by C++ type. Add
 * fills both indexes under a mutex that the lookups also take. Callers use the returned pointers
 * after the lock is released, which works because entries are not changed or removed once added.
 */
#include "engine/json/ContentTypes.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <unordered_map>

#include "engine/core/Assert.h"

namespace ragduel::engine::json {
namespace {

struct Registry {
  std::mutex mutex;
  // Node-based maps: entries never move, so returned pointers stay valid while more are added.
  std::map<std::string, ContentTypeInfo, std::less<>> byName;
  // Points at the values owned by byName.
  std::unordered_map<std::type_index, const ContentTypeInfo*> byType;
};

// Function-local: registrars in other files may run before this file's statics are initialized.
Registry& Instance() {
  static Registry registry;
  return registry;
}

}  // namespace

// The base is matched before anything is created, so on a null result concrete is left untouched.
// On success both pointers share ownership of the new object.
std::shared_ptr<void> ContentTypeInfo::CreateAs(std::type_index base, std::shared_ptr<void>& concrete) const {
  if (!create) return nullptr;
  for (const auto& [type, upcast] : upcasts) {
    if (type != base) continue;
    concrete = create();
    return upcast(concrete);
  }
  return nullptr;
}

// Compares with the registered list, not the C++ hierarchy: a base left out at registration does
// not count, while the type itself does.
bool ContentTypeInfo::IsA(std::type_index base) const {
  for (const auto& upcast : upcasts)
    if (upcast.first == base) return true;
  return false;
}

void ContentTypes::Add(ContentTypeInfo info) {
  Registry& registry = Instance();
  std::lock_guard lock(registry.mutex);
  RAGDUEL_ASSERT(!info.name.empty(), "a content type needs a name");
  RAGDUEL_ASSERT(!registry.byName.contains(info.name), "content type name registered twice");
  RAGDUEL_ASSERT(!registry.byType.contains(info.type), "content type registered twice");
  // Type and name are copied first because info is moved into the map below.
  const std::type_index type = info.type;
  std::string name = info.name;
  auto [it, inserted] = registry.byName.emplace(std::move(name), std::move(info));
  registry.byType.emplace(type, &it->second);
}

const ContentTypeInfo* ContentTypes::Find(std::string_view name) {
  Registry& registry = Instance();
  std::lock_guard lock(registry.mutex);
  auto it = registry.byName.find(name);
  return it == registry.byName.end() ? nullptr : &it->second;
}

const ContentTypeInfo* ContentTypes::Find(std::type_index type) {
  Registry& registry = Instance();
  std::lock_guard lock(registry.mutex);
  auto it = registry.byType.find(type);
  return it == registry.byType.end() ? nullptr : it->second;
}

// Find locks the registry mutex, which is not recursive, so this must not be called with it held.
std::string ContentTypes::NameOf(std::type_index type) {
  if (const ContentTypeInfo* info = Find(type)) return info->name;
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled) ? demangled : type.name();
  // The demangler allocates its result with malloc; freeing null after a failure is harmless.
  std::free(demangled);
  // Messages name the class as authors know it: without its namespaces.
  int depth = 0;
  std::size_t start = 0;
  // Only a "::" outside angle brackets moves the start, so a::Box<b::C> becomes Box<b::C>.
  for (std::size_t i = 0; i + 1 < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    if (name[i] == '>') --depth;
    if (depth == 0 && name[i] == ':' && name[i + 1] == ':') start = i + 2;
  }
  return name.substr(start);
}

}  // namespace ragduel::engine::json
