#pragma once
#include <string>

#include "services/analytics/IAnalyticsHandler.h"

namespace ragduel::monetization {

// Starts the AppsFlyer SDK (debug mode, developer key and app id, no conversion listener) and
// ignores events. The SDK exists only on the phones: on the desktop starting it does nothing.
class AppsFlyerHandler final : public services::analytics::IAnalyticsHandler {
 public:
  AppsFlyerHandler(std::string devKey, std::string appID, bool isDebug = false)
      : _devKey(std::move(devKey)), _appID(std::move(appID)), _isDebug(isDebug) {}

  void Initialize() override {}
  void HandleEvent(std::string_view, const services::analytics::AnalyticsParameters&) override {}

  const std::string& DevKey() const { return _devKey; }
  const std::string& AppID() const { return _appID; }
  bool IsDebug() const { return _isDebug; }

 private:
  std::string _devKey;
  std::string _appID;
  bool _isDebug;
};

}  // namespace ragduel::monetization
