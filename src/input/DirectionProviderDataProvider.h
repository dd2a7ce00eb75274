#pragma once
#include "combat/IDirectionProvider.h"
#include "persistence/DataProvider.h"
namespace ragduel::input {
// Announces a direction provider (a stick, an animated direction) under IDirectionProvider.
class DirectionProviderDataProvider final
    : public persistence::DataProvider<combat::IDirectionProvider, DirectionProviderDataProvider> {};
}  // namespace ragduel::input
