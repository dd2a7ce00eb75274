#pragma once
// A ticking application with an asset system over a catalogue built in code (sources under the
// generated sounds), and a container holding the asset service, the providers and the asset
// manager. Loads finish on a worker thread, so tests wait for them with TickUntil, never by a
// frame count.
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "assets/AssetsManager.h"
#include "assets/AssetsManagerInstaller.h"
#include "engine/assets/Assets.h"
#include "engine/di/Container.h"
#include "services/assets/Assets.h"
#include "support/Fixtures.h"

namespace ragduel::testing {

class AssetsFixture : public AppFixture {
 protected:
  // Sounds of the generated set, by address "sounds/<name>".
  static void AddSound(engine::assets::AssetCatalog& catalog, const std::string& name) {
    engine::assets::CatalogEntry entry;
    entry.kind = engine::assets::AssetKind::Sound;
    entry.source = "sounds:" + name + ".wav";
    catalog.Add("sounds/" + name, std::move(entry));
  }
  static void AddTemplate(engine::assets::AssetCatalog& catalog, const std::string& address,
                          const std::string& builder) {
    engine::assets::CatalogEntry entry;
    entry.kind = engine::assets::AssetKind::Template;
    entry.builder = builder;
    catalog.Add(address, std::move(entry));
  }

  // Makes the asset system and the container; `extra` adds registrations after the asset manager.
  void Build(engine::assets::AssetCatalog catalog,
             const std::function<void(engine::di::ContainerBuilder&)>& extra = {}) {
    assetSystem = std::make_shared<engine::assets::AssetSystem>(
        *app,
        engine::assets::AssetSystemSettings{.contentRoot = RAGDUEL_SOURCE_DIR "/content",
                                            .soundsRoot = RAGDUEL_SOUNDS_DIR},
        std::move(catalog));
    engine::di::ContainerBuilder builder;
    services::assets::AssetsServiceInstaller().Install(builder);
    ragduel::assets::AssetsManagerInstaller(assetSystem).Install(builder);
    if (extra) extra(builder);
    auto built = builder.Build();
    ASSERT_TRUE(built.Ok()) << built.ErrorMessage();
    container = std::move(built).Value();
    assetsManager = container->Resolve<ragduel::assets::AssetsManager>();
  }

  // Ticks until `done` holds (at most `maxFrames`), giving the worker thread time between frames.
  bool TickUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      Tick();
    }
    return done();
  }
  template <class T>
  bool TickUntilDone(const engine::Task<T>& task, int maxFrames = 600) {
    return TickUntil([&] { return task.IsDone(); }, maxFrames);
  }

  // Scenes go first (their hooks may still revoke assets), then the container and the asset
  // system, then the application.
  void TearDown() override {
    app->Scenes().UnloadAll();
    assetsManager.reset();
    container.reset();
    assetSystem.reset();
    AppFixture::TearDown();
  }

  std::shared_ptr<engine::assets::AssetSystem> assetSystem;
  std::unique_ptr<engine::di::Container> container;
  std::shared_ptr<ragduel::assets::AssetsManager> assetsManager;
};

}  // namespace ragduel::testing
