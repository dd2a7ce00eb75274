#pragma once
// The purchases service module in one include. Knows nothing of the game: the game adds price
// kinds (IPrice) and their handlers (PriceHandler<T>).
#include "services/purchases/IPrice.h"
#include "services/purchases/IPriceHandler.h"
#include "services/purchases/IPriceStatus.h"
#include "services/purchases/IPurchasesService.h"
#include "services/purchases/PriceHandler.h"
#include "services/purchases/PurchasesService.h"
