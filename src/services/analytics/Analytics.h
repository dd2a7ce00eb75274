#pragma once
// The analytics service module in one include. Knows nothing of the game or of any SDK:
// handlers (IAnalyticsHandler) carry events to their backends.
#include "services/analytics/AnalyticsParameters.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/IAnalyticsHandler.h"
#include "services/analytics/IAnalyticsService.h"
