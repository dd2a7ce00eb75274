#pragma once
// The advertisements service module in one include. Knows nothing of the game or of any SDK:
// providers (IAdvertisementsProvider) bring the ads.
#include "services/advertisements/AdvertisementsService.h"
#include "services/advertisements/AdvertisementsTypes.h"
#include "services/advertisements/IAdvertisementsEventHandler.h"
#include "services/advertisements/IAdvertisementsProvider.h"
#include "services/advertisements/IAdvertisementsService.h"
