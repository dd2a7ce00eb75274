#pragma once
// LoadingData: an authored scene group (a lobby, a level's arena), its scenes in load order.
// Shared and read-only for the run.
#include <vector>

#include "attributes/DataRecords.h"
#include "levels/LoadingParameters.h"

namespace ragduel::levels {

class LoadingData : public attributes::SerializedData {
 public:
  LoadingData() = default;
  explicit LoadingData(std::vector<levels::LoadingParameters> loadingParameters)
      : _loadingParameters(std::move(loadingParameters)) {}

  const std::vector<levels::LoadingParameters>& LoadingParameters() const { return _loadingParameters; }

  static void ReadContent(engine::json::ContentReader& r, LoadingData& data);

 private:
  std::vector<levels::LoadingParameters> _loadingParameters;
};

[[maybe_unused]] inline const bool LoadingDataRegistered =
    engine::json::ContentTypes::Register<LoadingData>("LoadingData", &LoadingData::ReadContent);

}  // namespace ragduel::levels
