/*
 * Sets up a container in which a key leads to a spawned, pooled particle effect. Start has to run
 * first, since it fills the shared config, vfxManager and provider and builds the container that
 * MakePlayer injects from. MakePlayer then gives a player for one key, Spawn ticks until that
 * player's task is done, and PlayedOut ticks on until the effect's object is inactive.
 */
#pragma once
// Effects over the real asset layer: a catalogue of effect templates built by the "VfxSystem"
// builder from inline particle settings, the data registry, and a VfxConfig built in code.
#include <nlohmann/json.hpp>

#include "assets/AddressableInstantiateProvider.h"
#include "assets/AssetsFixture.h"
#include "persistence/DataManagerInstaller.h"
#include "vfx/VfxManagerInstaller.h"
#include "vfx/VfxPlayer.h"
#include "vfx/VfxSystem.h"

namespace ragduel::vfx {

class VfxFixture : public testing::AssetsFixture {
 protected:
  // A short burst: `burst` particles living `lifetime` seconds.
  static void AddEffect(engine::assets::AssetCatalog& catalog, const std::string& address, int burst = 4,
                        float lifetime = 0.1f) {
    engine::assets::CatalogEntry entry;
    entry.kind = engine::assets::AssetKind::Template;
    entry.builder = "VfxSystem";
    // With the defaults this yields burstCount 4 and lifetime [0.100000,0.100000]. Both ends of
    // the lifetime range are equal, so the particles of a burst end together.
    entry.data = engine::json::Json::parse(R"({"particles": {"duration": 0.02, "burstCount": )" +
                                           std::to_string(burst) + R"(, "lifetime": [)" + std::to_string(lifetime) +
                                           "," + std::to_string(lifetime) + "]}}");
    catalog.Add(address, std::move(entry));
  }
  static std::shared_ptr<VfxData> Single(const std::string& address) {
    return std::make_shared<SingleVfxData>(address);
  }

  // Keys of datas are what players ask for, while addresses are what the catalogue can build. Data
  // made by Single must therefore name one of the addresses.
  void Start(std::map<std::string, std::shared_ptr<VfxData>> datas,
             std::vector<std::string> addresses = {"vfx/a", "vfx/b"}) {
    engine::assets::AssetCatalog catalog;
    for (const auto& address : addresses) AddEffect(catalog, address);
    // Must be set before Build, whose install callback reads it.
    config = std::make_shared<VfxConfig>(std::move(datas));
    Build(std::move(catalog), [&](engine::di::ContainerBuilder& builder) {
      persistence::DataManagerInstaller().Install(builder);
      VfxManagerInstaller(config).Install(builder);
    });
    vfxManager = container->Resolve<VfxManager>();
    provider = container->Resolve<assets::AddressableInstantiateProvider>();
  }

  VfxPlayer& MakePlayer(const std::string& key) {
    auto& object = Create("Player " + key);
    auto& player = object.AddComponent<VfxPlayer>(key);
    container->Inject(object);
    return player;
  }
  std::shared_ptr<VfxSystem> Spawn(VfxPlayer& player, engine::Vec3 position = {}) {
    auto task = player.SpawnVfx(position, engine::IdentityQuat());
    EXPECT_TRUE(TickUntilDone(task));
    // The failed expectation above does not stop the test, so a task that timed out gives nullptr
    // here. Callers check for null before using the effect.
    return task.IsDone() ? task.Result() : nullptr;
  }
  // Ticks until the effect has played out and been given back (deactivated).
  bool PlayedOut(const std::shared_ptr<VfxSystem>& effect) {
    return TickUntil([&] { return !effect->GetGameObject().ActiveSelf(); });
  }
  // The cast is unchecked, so pass only SingleVfxData, not a playlist.
  static std::shared_ptr<VfxSystemInstantiateContract> ContractOf(const std::shared_ptr<VfxData>& data) {
    return std::static_pointer_cast<SingleVfxData>(data)->VfxSystemContract();
  }

  std::shared_ptr<VfxConfig> config;
  std::shared_ptr<VfxManager> vfxManager;
  std::shared_ptr<assets::AddressableInstantiateProvider> provider;
};

}  // namespace ragduel::vfx
