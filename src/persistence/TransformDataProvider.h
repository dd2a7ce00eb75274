/*
 * Gives engine::Transform a provider type of its own, with its behaviour inherited from
 * DataProvider.
 */
#pragma once
#include "persistence/DataProvider.h"
namespace ragduel::persistence {
class TransformDataProvider final : public DataProvider<engine::Transform, TransformDataProvider> {};
}  // namespace ragduel::persistence
