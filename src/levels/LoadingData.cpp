/*
 * Reads scene groups and their scenes from authored content.
 */
#include "levels/LoadingData.h"

namespace ragduel::levels {

void LoadingParameters::ReadContent(engine::json::ContentReader& r, LoadingParameters& parameters) {
  r.Field("_assetReference", parameters._assetReference);
  // Without the member the mode keeps its default, Single; when present it must be one of the two
  // names below, and errors are reported under the member.
  if (r.Has("_loadSceneMode"))
    r.Within("_loadSceneMode", r.Node()["_loadSceneMode"], [&] {
      r.ReadChoice(parameters._loadSceneMode,
                   {{"Single", engine::LoadSceneMode::Single}, {"Additive", engine::LoadSceneMode::Additive}});
    });
  r.OptionalField("_isActive", parameters._isActive);
  r.OptionalField("_isUnloadable", parameters._isUnloadable);
}

void LoadingData::ReadContent(engine::json::ContentReader& r, LoadingData& data) {
  r.Field("_loadingParameters", data._loadingParameters);
}

}  // namespace ragduel::levels
