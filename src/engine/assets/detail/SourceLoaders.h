#pragma once
// Reading and decoding one catalogued source into its asset. Runs on the worker thread: touches
// no scene, no application and nothing shared but the (thread-safe) content type registry.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Result.h"

namespace ragduel::engine::assets::detail {

struct LoadedSource {
  std::shared_ptr<void> asset;
  std::type_index type = typeid(void);
};

// A template's builder name and JSON: what instantiating it needs.
struct TemplateSource {
  std::string builder;
  json::Json data;
};

// `file` is the resolved path, `fileName` the name errors use. Errors name the file and the reason;
// the caller adds the address. `progress` reaches 0.5 once the bytes are read.
Result<LoadedSource> LoadSource(const CatalogEntry& entry, const std::filesystem::path& file,
                                const std::string& fileName, std::atomic<float>& progress);

}  // namespace ragduel::engine::assets::detail
