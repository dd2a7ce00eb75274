/*
 * Reads a LoadingConfig from JSON content and registers that reader under a type name during
 * static initialization. Each group is parsed into an optional local, then moved into a shared
 * immutable object.
 */
#include "loading/LoadingConfig.h"

#include <optional>

#include "engine/json/ContentReader.h"

namespace ragduel::loading {

namespace {
[[maybe_unused]] const bool ConfigRegistered =
    engine::json::ContentTypes::Register<LoadingConfig>("LoadingConfig", &LoadingConfig::ReadContent);

// An absent group becomes a null pointer, which is what the loading manager tests for.
std::shared_ptr<const levels::LoadingData> Shared(std::optional<levels::LoadingData> data) {
  return data ? std::make_shared<const levels::LoadingData>(std::move(*data)) : nullptr;
}
}  // namespace

void LoadingConfig::ReadContent(engine::json::ContentReader& r, LoadingConfig& config) {
  std::optional<levels::LoadingData> basics, initial, lobby;
  r.OptionalField("_basicsLoadingData", basics);
  r.OptionalField("_initialLoadingData", initial);
  r.OptionalField("_lobbyLoadingData", lobby);
  config._basicsLoadingData = Shared(std::move(basics));
  config._initialLoadingData = Shared(std::move(initial));
  config._lobbyLoadingData = Shared(std::move(lobby));
}

}  // namespace ragduel::loading
