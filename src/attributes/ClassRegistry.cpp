/*
 * Keeps one process-wide table of class records, indexed by C++ type and by save tag. Add
 * completes a record before taking the lock, then enters it in both indexes. Lookups take the same
 * lock and return pointers into the table, which stay valid because no code here removes a record.
 */
#include "attributes/ClassRegistry.h"

#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

namespace ragduel::attributes {
namespace {

// Filled before main by the registration macros; read-only afterwards. The mutex covers late
// registrations (a class registered from a library loaded at run time) against concurrent readers.
struct Table {
  std::mutex mutex;
  // Owns the records; byTag only points at them. Holding them by unique_ptr keeps their addresses
  // fixed when the map rehashes.
  std::unordered_map<std::type_index, std::unique_ptr<ClassInfo>> byType;
  std::map<std::string, const ClassInfo*, std::less<>> byTag;
};

Table& GetTable() {
  // Built on the first call, so registrations running during static initialization find it ready
  // whichever source file starts first.
  static Table table;
  return table;
}

}  // namespace

std::size_t ClassRegistry::HashName(std::string_view name) {
  std::uint64_t hash = 14695981039346656037ull;
  // Unsigned, so bytes above 127 are not sign-extended into the hash.
  for (unsigned char c : name) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return static_cast<std::size_t>(hash);
}

void ClassRegistry::Add(const std::type_info& type, std::string_view classNamespace, std::string_view name,
                        std::shared_ptr<ModelObject> (*create)(), std::vector<SavedMember> members) {
  auto info = std::make_unique<ClassInfo>(
      ClassInfo{type, std::string(name), "", "", HashName(name), create, std::move(members)});
  info->fullName = std::string(classNamespace) + "." + info->name;
  info->typeTag = info->fullName + ", " + std::string(ModuleName);
  Table& table = GetTable();
  std::lock_guard lock(table.mutex);
  RAGDUEL_ASSERT(!table.byType.contains(type), "class registered twice");
  RAGDUEL_ASSERT(!table.byTag.contains(info->typeTag), "two classes registered under one name");
  // Must precede the move below, after which info.get() would be null.
  table.byTag.emplace(info->typeTag, info.get());
  table.byType.emplace(type, std::move(info));
}

const ClassInfo* ClassRegistry::Find(const std::type_info& type) {
  Table& table = GetTable();
  std::lock_guard lock(table.mutex);
  auto it = table.byType.find(type);
  return it == table.byType.end() ? nullptr : it->second.get();
}

const ClassInfo* ClassRegistry::FindByTag(std::string_view typeTag) {
  Table& table = GetTable();
  std::lock_guard lock(table.mutex);
  auto it = table.byTag.find(typeTag);
  return it == table.byTag.end() ? nullptr : it->second;
}

const ClassInfo& ClassRegistry::Get(const std::type_info& type) {
  const ClassInfo* info = Find(type);
  RAGDUEL_ASSERT(info != nullptr, "class used in equality or saves without RAGDUEL_REGISTER_CLASS");
  return *info;
}

}  // namespace ragduel::attributes
