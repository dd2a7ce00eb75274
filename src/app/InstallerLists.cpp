/*
 * Makes the scope's two installer lists, giving each configured installer the settings read from
 * its content file. The types of the advertising and analytics settings are registered by a static
 * initializer, so the loader can read them before either list is asked for. A file that fails to
 * load does not stop the list: an installer carrying the error takes its place, and the failure
 * comes out when the scope runs the installers. List order is registration order, and so the order
 * in which managers initialize. The ad SDK object is made while the advertising settings load and
 * is then shared by the ad provider and the container.
 */
#include "app/InstallerLists.h"

#include <memory>
#include <string>
#include <string_view>

#include "app/GameManagerInstaller.h"
#include "assets/AssetsManagerInstaller.h"
#include "audio/AudioManagerInstaller.h"
#include "customization/CustomizationManagerInstaller.h"
#include "economy/InventoryManagerInstaller.h"
#include "economy/ItemPriceHandler.h"
#include "economy/ItemRewardHandler.h"
#include "economy/ItemsManagerInstaller.h"
#include "economy/PurchaseManagerInstaller.h"
#include "economy/RewardsManagerInstaller.h"
#include "engine/di/Container.h"
#include "equipment/EquipmentsManagerInstaller.h"
#include "input/InputManagerInstaller.h"
#include "levels/LevelsManagerInstaller.h"
#include "levels/ProgressionManagerInstaller.h"
#include "levels/LoadingData.h"
#include "loading/LoadingManagerInstaller.h"
#include "monetization/AdvertisementsManagerInstaller.h"
#include "monetization/AnalyticsManagerInstaller.h"
#include "monetization/AppMetricaHandler.h"
#include "monetization/ApplovinProvider.h"
#include "monetization/AppsFlyerHandler.h"
#include "monetization/FacebookHandler.h"
#include "monetization/HouseAdPage.h"
#include "ui/UiManager.h"
#include "monetization/HouseAdsSdk.h"
#include "monetization/JsonLinesAnalyticsHandler.h"
#include "persistence/DataManagerInstaller.h"
#include "persistence/DatabaseManagerInstaller.h"
#include "services/advertisements/AdvertisementsServiceInstaller.h"
#include "services/analytics/AnalyticsServiceInstaller.h"
#include "services/assets/AssetsServiceInstaller.h"
#include "services/purchases/PurchasesServiceInstaller.h"
#include "services/rewards/RewardsServiceInstaller.h"
#include "tutorials/TutorialManagerInstaller.h"
#include "ui/UiManagerInstaller.h"
#include "vfx/VfxManagerInstaller.h"

namespace ragduel::app {

namespace {

using engine::json::ContentReader;
using engine::json::ContentTypes;

// ---- Authored settings of the advertising and analytics SDKs (content/advertisements.json,
// content/analytics.json): keys and unit ids are data, never code.

struct AdvertisementsContent {
  monetization::ApplovinSettings applovin;
  monetization::HouseAdsSettings houseAds;
};

// The handler does not take this struct: its three values are passed one by one where the
// analytics installer is made.
struct AppsFlyerSettings {
  std::string devKey;
  std::string appID;
  bool isDebug = false;
};

struct AnalyticsContent {
  monetization::AppMetricaConfig appMetrica;
  AppsFlyerSettings appsFlyer;
};

// `_houseAds` may be left out of the file, in which case the struct's own defaults stand;
// `_applovin` must be there.
void ReadAdvertisements(ContentReader& r, AdvertisementsContent& content) {
  r.Field("_applovin", content.applovin);
  r.OptionalField("_houseAds", content.houseAds);
}

// Both sections are required, so analytics.json without one of them ends in an error installer.
void ReadAnalytics(ContentReader& r, AnalyticsContent& content) {
  r.Field("_appMetrica", content.appMetrica);
  r.Field("_appsFlyer", content.appsFlyer);
}

// The lambda runs once during static initialization, and the bool exists only to make that happen.
// The order between source files is not fixed at that stage, so no other static initializer may
// count on these types being registered.
[[maybe_unused]] const bool SettingsRegistered = [] {
  // All five fields are required on every platform: a run on Android still needs the iOS unit ids
  // in the file.
  ContentTypes::Register<monetization::ApplovinSettings>(
      "ApplovinSettings", [](ContentReader& r, monetization::ApplovinSettings& s) {
        r.Field("_sdkKey", s.sdkKey);
        r.Field("_androidInterstitialUnitId", s.androidInterstitialUnitId);
        r.Field("_androidRewardedUnitId", s.androidRewardedUnitId);
        r.Field("_iosInterstitialUnitId", s.iosInterstitialUnitId);
        r.Field("_iosRewardedUnitId", s.iosRewardedUnitId);
      });
  ContentTypes::Register<monetization::HouseAdsSettings>(
      "HouseAdsSettings", [](ContentReader& r, monetization::HouseAdsSettings& s) {
        r.OptionalField("_initializeSeconds", s.initializeSeconds);
        r.OptionalField("_loadSeconds", s.loadSeconds);
        r.OptionalField("_fillRate", s.fillRate);
        r.OptionalField("_adSeconds", s.adSeconds);
        // Written as a negated range so that NaN is refused too, since both of its comparisons are
        // false. The bounds themselves pass: 0 and 1 are accepted, 1.5 is not. After an earlier
        // read error the check is skipped, so that error stays the one reported.
        if (!r.Failed() && !(s.fillRate >= 0.0f && s.fillRate <= 1.0f))
          r.ExpectedOfMember("_fillRate", "a number from 0 to 1");
      });
  ContentTypes::Register<monetization::AppMetricaConfig>(
      "AppMetricaConfig", [](ContentReader& r, monetization::AppMetricaConfig& s) {
        r.Field("_apiKey", s.apiKey);
        r.OptionalField("_sessionTimeout", s.sessionTimeout);
        r.OptionalField("_locationTracking", s.locationTracking);
        r.OptionalField("_logs", s.logs);
        r.OptionalField("_handleFirstActivationAsUpdate", s.handleFirstActivationAsUpdate);
        r.OptionalField("_statisticsSending", s.statisticsSending);
      });
  ContentTypes::Register<AppsFlyerSettings>("AppsFlyerSettings", [](ContentReader& r, AppsFlyerSettings& s) {
    r.Field("_devKey", s.devKey);
    r.Field("_appID", s.appID);
    r.OptionalField("_isDebug", s.isDebug);
  });
  // These two are the whole-file types that FromContent loads. Their fields are read through the
  // settings types registered above.
  ContentTypes::Register<AdvertisementsContent>("AdvertisementsContent", &ReadAdvertisements);
  ContentTypes::Register<AnalyticsContent>("AnalyticsContent", &ReadAnalytics);
  return true;
}();

// ---- Installers made from content.

// Stands in for an installer whose configuration did not load: the scope's build fails with the
// loader's message.
class ConfigurationErrorInstaller final : public IInstaller {
 public:
  explicit ConfigurationErrorInstaller(std::string message) : _message(std::move(message)) {}
  // Nothing is reported while the list is being made. The scope runs every installer of both
  // lists, so several bad files each add their own message.
  void Install(engine::di::ContainerBuilder& builder) override { builder.AddError(_message); }

 private:
  std::string _message;
};

// Registers an object made here (the ad SDK the ad page shares) under its own class.
template <class T>
class InstanceInstaller final : public IInstaller {
 public:
  // Shares ownership, so the instance stays alive at least as long as the installer does.
  explicit InstanceInstaller(std::shared_ptr<T> instance) : _instance(std::move(instance)) {}
  void Install(engine::di::ContainerBuilder& builder) override { builder.RegisterInstance(_instance); }

 private:
  std::shared_ptr<T> _instance;
};

// The house ad's page over the game while the SDK stand-in shows an ad.
class HouseAdPageInstaller final : public IInstaller {
 public:
  void Install(engine::di::ContainerBuilder& builder) override {
    // Unlike the instance installer above, this hands over no object: the container makes the page
    // itself when it is built.
    builder.RegisterEntryPoint<monetization::HouseAdPage>();
  }
};

// The installer made by `make` from the configuration in `file`, or one that reports why not.
template <class Config, class Make>
std::shared_ptr<IInstaller> FromContent(const engine::json::ContentLoader& content, std::string_view file, Make make) {
  // On failure `make` is never called, so whatever it would have set up stays unset;
  // ServicesInstallers relies on this for its `sdk`.
  auto loaded = content.Load<Config>(file);
  if (!loaded) return std::make_shared<ConfigurationErrorInstaller>(loaded.ErrorMessage());
  // The loaded value is moved into shared ownership, so an installer can keep the configuration
  // after this call returns.
  return make(std::make_shared<Config>(std::move(loaded).Value()));
}

// Covers installers whose constructor takes just the configuration. Neither type can be deduced
// from the arguments, so callers name both, as in Configured<ui::UiManagerInstaller,
// ui::UiConfig>(content, "ui.json").
template <class Installer, class Config>
std::shared_ptr<IInstaller> Configured(const engine::json::ContentLoader& content, std::string_view file) {
  return FromContent<Config>(content, file, [](std::shared_ptr<Config> config) -> std::shared_ptr<IInstaller> {
    return std::make_shared<Installer>(std::move(config));
  });
}

}  // namespace

Installers ServicesInstallers(const engine::json::ContentLoader& content) {
  // One SDK stand-in for the run: the provider loads and shows its ads, the ad page closes them.
  std::shared_ptr<monetization::HouseAdsSdk> sdk;
  // Must run before the list is put together, because it fills `sdk`. Capturing `sdk` by reference
  // works because FromContent calls the lambda before it returns and does not store it.
  auto advertisements = FromContent<AdvertisementsContent>(
      content, "advertisements.json",
      [&sdk](std::shared_ptr<AdvertisementsContent> settings) -> std::shared_ptr<IInstaller> {
        // The provider below receives this same pointer, and the container gets it at the end of
        // the function, so both act on one ad state.
        sdk = std::make_shared<monetization::HouseAdsSdk>(settings->houseAds);
        return std::make_shared<services::advertisements::AdvertisementsServiceInstaller>(
            std::vector<std::shared_ptr<services::advertisements::IAdvertisementsProvider>>{
                std::make_shared<monetization::ApplovinProvider>(settings->applovin, sdk)});
      });
  // The handlers are made here with their keys already in hand; the settings object itself is not
  // passed on to the installer.
  auto analytics = FromContent<AnalyticsContent>(
      content, "analytics.json", [](std::shared_ptr<AnalyticsContent> settings) -> std::shared_ptr<IInstaller> {
        return std::make_shared<services::analytics::AnalyticsServiceInstaller>(
            std::vector<std::shared_ptr<services::analytics::IAnalyticsHandler>>{
                std::make_shared<monetization::AppMetricaHandler>(settings->appMetrica),
                std::make_shared<monetization::AppsFlyerHandler>(settings->appsFlyer.devKey, settings->appsFlyer.appID,
                                                                 settings->appsFlyer.isDebug),
                std::make_shared<monetization::FacebookHandler>(),
                std::make_shared<monetization::JsonLinesAnalyticsHandler>(),
            });
      });

  Installers installers{
      // Every manager that owns saved state receives the database; those that find scene objects
      // receive the data registry.
      std::make_shared<persistence::DatabaseManagerInstaller>(),
      std::make_shared<persistence::DataManagerInstaller>(),
      std::make_shared<services::assets::AssetsServiceInstaller>(),
      std::make_shared<services::purchases::PurchasesServiceInstaller>(),
      std::make_shared<services::rewards::RewardsServiceInstaller>(),
      advertisements,
      analytics,
  };
  // `sdk` is null when advertisements.json did not load. There is then nothing to register, and
  // the error installer already standing in for `advertisements` fails the build.
  if (sdk) installers.push_back(std::make_shared<InstanceInstaller<monetization::HouseAdsSdk>>(sdk));
  return installers;
}

// The run's asset system over the catalogue (content/catalog.json), handed to the providers.
static std::shared_ptr<IInstaller> AssetsFromCatalogue(const engine::json::ContentLoader& content) {
  // The catalogue is opened from the content root rather than through FromContent, but a failure
  // follows the same rule: an error installer takes this place in the list.
  auto assetSystem = ragduel::assets::CreateAssetSystem(content.Root());
  if (!assetSystem) return std::make_shared<ConfigurationErrorInstaller>(assetSystem.ErrorMessage());
  return std::make_shared<ragduel::assets::AssetsManagerInstaller>(std::move(assetSystem).Value());
}

// `options` is read only during this call, while the loading configuration is adjusted, so a
// temporary is fine as the argument.
Installers ManagersInstallers(const engine::json::ContentLoader& content, const ManagersOptions& options) {
  auto loading = FromContent<loading::LoadingConfig>(
      content, "loading.json",
      [&options](std::shared_ptr<loading::LoadingConfig> config) -> std::shared_ptr<IInstaller> {
        // Replaces the authored group with a single entry. With initialScene "Lobby", the group
        // becomes that one scene, loaded single, active and not unloadable.
        if (!options.initialScene.empty())
          config->SetInitialLoadingData(std::make_shared<const levels::LoadingData>(std::vector<levels::LoadingParameters>{
              {options.initialScene, engine::LoadSceneMode::Single, /*isActive=*/true, /*isUnloadable=*/false}}));
        // Comes after the replacement above, so it wins when both options are set: with
        // loadInitialGroup false there is no initial group, even if initialScene names a scene.
        if (!options.loadInitialGroup) config->SetInitialLoadingData(nullptr);
        return std::make_shared<loading::LoadingManagerInstaller>(std::move(config));
      });
  // The elements are evaluated left to right, so the content files are read in the order written,
  // after loading.json. Moving an entry also moves its manager's Initialize(), so keep each one
  // below the managers it uses.
  return {
      std::make_shared<GameManagerInstaller>(),
      // Screens, sounds and effects come through the asset manager: it goes before their managers.
      AssetsFromCatalogue(content),
      Configured<ui::UiManagerInstaller, ui::UiConfig>(content, "ui.json"),
      // Shows the loading screen through the UI manager and loads scenes from the catalogue.
      loading,
      Configured<audio::AudioManagerInstaller, audio::AudioConfig>(content, "audio.json"),
      Configured<vfx::VfxManagerInstaller, vfx::VfxConfig>(content, "vfx.json"),
      Configured<levels::LevelsManagerInstaller, levels::LevelsConfig>(content, "levels.json"),
      std::make_shared<levels::ProgressionManagerInstaller>(),
      Configured<economy::ItemsManagerInstaller, economy::ItemsConfig>(content, "items.json"),
      Configured<economy::InventoryManagerInstaller, economy::InventoryConfig>(content, "inventory.json"),
      // The handlers pay and grant through the inventory, injected once the scope is built.
      std::make_shared<economy::PurchaseManagerInstaller>(
          std::vector<std::shared_ptr<services::purchases::IPriceHandler>>{
              std::make_shared<economy::ItemPriceHandler>()}),
      std::make_shared<economy::RewardsManagerInstaller>(
          std::vector<std::shared_ptr<services::rewards::IRewardHandler>>{
              std::make_shared<economy::ItemRewardHandler>()}),
      std::make_shared<monetization::AdvertisementsManagerInstaller>(),
      std::make_shared<HouseAdPageInstaller>(),
      std::make_shared<monetization::AnalyticsManagerInstaller>(),
      // Equipment listens to the inventory and the progression, so it comes after both.
      Configured<equipment::EquipmentsManagerInstaller, equipment::EquipmentsConfig>(content, "equipment.json"),
      Configured<customization::CustomizationManagerInstaller, customization::CustomizationConfig>(content,
                                                                                                 "customization.json"),
      Configured<tutorials::TutorialManagerInstaller, tutorials::TutorialConfig>(content, "tutorial.json"),
      // Fingers reach the game's touchable objects once the data registry (a service) is there.
      std::make_shared<input::InputManagerInstaller>(),
  };
}

}  // namespace ragduel::app
