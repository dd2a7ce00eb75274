#pragma once
#include "persistence/DataProvider.h"
#include "vfx/VfxPlayer.h"
namespace ragduel::vfx {
// Announces an effects player under VfxPlayer (whoever spawns a scene's effect by its identifier).
class VfxPlayerDataProvider final : public persistence::DataProvider<VfxPlayer, VfxPlayerDataProvider> {};
}  // namespace ragduel::vfx
