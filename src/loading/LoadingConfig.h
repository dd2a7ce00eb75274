#pragma once
// LoadingConfig: the scenes loaded once at start and never unloaded by the loading manager (the
// basics), the first scene group shown after start, and the lobby's group (where a fight's quit
// and equipment buttons lead) (content/loading.json). Each may be missing (none). Shared and
// read-only for the run.
#include <memory>

#include "levels/LoadingData.h"

namespace ragduel::loading {

class LoadingConfig {
 public:
  LoadingConfig() = default;
  LoadingConfig(std::shared_ptr<const levels::LoadingData> basicsLoadingData,
                std::shared_ptr<const levels::LoadingData> initialLoadingData)
      : _basicsLoadingData(std::move(basicsLoadingData)), _initialLoadingData(std::move(initialLoadingData)) {}

  const std::shared_ptr<const levels::LoadingData>& BasicsLoadingData() const { return _basicsLoadingData; }
  const std::shared_ptr<const levels::LoadingData>& InitialLoadingData() const { return _initialLoadingData; }
  const std::shared_ptr<const levels::LoadingData>& LobbyLoadingData() const { return _lobbyLoadingData; }
  // Tools that run the game without its first group (simulations play their own duels).
  void SetInitialLoadingData(std::shared_ptr<const levels::LoadingData> data) { _initialLoadingData = std::move(data); }

  static void ReadContent(engine::json::ContentReader& r, LoadingConfig& config);

 private:
  std::shared_ptr<const levels::LoadingData> _basicsLoadingData;
  std::shared_ptr<const levels::LoadingData> _initialLoadingData;
  std::shared_ptr<const levels::LoadingData> _lobbyLoadingData;
};

}  // namespace ragduel::loading
