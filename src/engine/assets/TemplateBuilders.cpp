/*
 * Keeps one process-wide map from name to template builder, filled by registrar variables at
 * static initialization and searched by name.
 */
#include "engine/assets/TemplateBuilders.h"

#include <map>

#include "engine/core/Assert.h"

namespace ragduel::engine::assets {

namespace {
// The function-local static is built on first use, so registrars in other source files find it
// ready whatever the initialization order.
std::map<std::string, TemplateBuilder, std::less<>>& Builders() {
  static std::map<std::string, TemplateBuilder, std::less<>> builders;
  return builders;
}
}  // namespace

bool TemplateBuilders::Register(std::string name, TemplateBuilder builder) {
  RAGDUEL_ASSERT(builder, "a null template builder");
  const bool added = Builders().emplace(std::move(name), std::move(builder)).second;
  RAGDUEL_ASSERT(added, "two template builders under one name");
  return true;
}

const TemplateBuilder* TemplateBuilders::Find(std::string_view name) {
  auto it = Builders().find(name);
  return it == Builders().end() ? nullptr : &it->second;
}

}  // namespace ragduel::engine::assets
