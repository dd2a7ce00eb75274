#pragma once
#include "attributes/IAttributable.h"
#include "persistence/DataProvider.h"
namespace ragduel::persistence {
// Announces a fighter (its Body) under IAttributable: the equipment and customization managers
// mirror the player's saved choices into the one announced as "Player".
class AttributableDataProvider final
    : public DataProvider<attributes::IAttributable, AttributableDataProvider> {};
}  // namespace ragduel::persistence
