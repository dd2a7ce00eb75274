// Main-thread time per frame of the asset and audio side: 200 audio players sounding (looping,
// with random pitch) and 500 pooled effect instances, 20 of which are taken from the pool and
// given back every frame. Run with the loopback mix (what a headless run pays) and with the
// output off (the bookkeeping alone).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "assets/AssetsManager.h"
#include "assets/AssetsManagerInstaller.h"
#include "audio/AudioManagerInstaller.h"
#include "audio/AudioPlayer.h"
#include "engine/assets/Assets.h"
#include "engine/sound/Sound.h"
#include "services/assets/Assets.h"

namespace {

using namespace ragduel;

class Effect final : public services::assets::AssetInstance {};

[[maybe_unused]] const bool Registered = engine::assets::TemplateBuilders::Register(
    "AudioBench.Effect",
    [](engine::Scene& scene, engine::Transform* parent, const engine::json::Json&) -> engine::GameObject& {
      auto& object = scene.CreateGameObject("Effect", parent);
      object.AddComponent<Effect>();
      return object;
    });

constexpr int Players = 200;
constexpr int PooledInstances = 500;
constexpr int ChurnPerFrame = 20;

struct World {
  explicit World(engine::sound::AudioOutput output) : audio(app, {.output = output}) {
    scene = &app.Scenes().CreateScene("Bench");
    engine::assets::AssetCatalog catalog;
    for (const char* name : {"footstep_1", "hit_metal_1", "swing_1", "music_lobby"}) {
      engine::assets::CatalogEntry entry{.kind = engine::assets::AssetKind::Sound,
                                         .source = std::string("sounds:") + name + ".wav"};
      catalog.Add(std::string("sounds/") + name, entry);
    }
    catalog.Add("templates/effect", {.kind = engine::assets::AssetKind::Template, .builder = "AudioBench.Effect"});
    assetSystem = std::make_shared<engine::assets::AssetSystem>(
        app, engine::assets::AssetSystemSettings{.soundsRoot = RAGDUEL_SOUNDS_DIR}, std::move(catalog));

    std::map<std::string, std::shared_ptr<audio::AudioData>> datas;
    int index = 0;
    for (const char* name : {"footstep_1", "hit_metal_1", "swing_1", "music_lobby"})
      datas["Key" + std::to_string(index++)] = std::make_shared<audio::SingleAudioData>(
          audio::SingleAudioData::Def{.clipAddress = std::string("sounds/") + name,
                                      .volume = 0.3f,
                                      .randomPitch = true,
                                      .pitchAmplitude = 0.1f,
                                      .loop = true});
    engine::di::ContainerBuilder builder;
    services::assets::AssetsServiceInstaller().Install(builder);
    assets::AssetsManagerInstaller(assetSystem).Install(builder);
    audio::AudioManagerInstaller(std::make_shared<audio::AudioConfig>(std::move(datas))).Install(builder);
    container = std::move(builder.Build()).Value();
    manager = container->Resolve<assets::AssetsManager>();

    auto& effects = scene->CreateGameObject("Effects");
    contract = std::make_shared<services::assets::AddressableInstantiateContractT<Effect>>(
        services::assets::ComponentReference<Effect>("templates/effect"));
    contract->SetAssetContainer(&effects.GetTransform());
    std::vector<engine::Task<std::shared_ptr<Effect>>> requests;
    for (int i = 0; i < PooledInstances; ++i) requests.push_back(manager->GetAsset<Effect>(contract));
    for (int i = 0; i < Players; ++i) {
      auto& object = scene->CreateGameObject("Player");
      auto& source = object.AddComponent<engine::sound::AudioSource>();
      auto& player =
          object.AddComponent<audio::AudioPlayer>(audio::AudioPlayerDef{&source, "Key" + std::to_string(i % 4)});
      container->Inject(object);
      players.push_back(&player);
      player.Play().Forget();  // starts once its clip has arrived
    }
    // Until every clip has loaded and every instance exists.
    auto ready = [&] {
      for (auto& request : requests)
        if (!request.IsDone()) return false;
      for (auto* player : players)
        if (!player->Source()->IsPlaying()) return false;
      return true;
    };
    for (int frame = 0; frame < 10000 && !ready(); ++frame) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      app.Tick(1.0f / 60.0f);
    }
    for (auto& request : requests) request.Result()->Release();
  }
  ~World() { app.Scenes().UnloadAll(); }

  void Frame() {
    std::vector<std::shared_ptr<Effect>> taken;
    for (int i = 0; i < ChurnPerFrame; ++i) taken.push_back(manager->GetAsset<Effect>(contract).Result());
    for (auto& effect : taken) effect->Release();
    app.Tick(1.0f / 60.0f);
  }

  engine::Application app;
  engine::sound::AudioSystem audio;
  engine::Scene* scene = nullptr;
  std::shared_ptr<engine::assets::AssetSystem> assetSystem;
  std::unique_ptr<engine::di::Container> container;
  std::shared_ptr<assets::AssetsManager> manager;
  std::shared_ptr<services::assets::AddressableInstantiateContractT<Effect>> contract;
  std::vector<audio::AudioPlayer*> players;
};

void BM_AudioAndAssetsFrame(benchmark::State& state) {
  const auto output = static_cast<engine::sound::AudioOutput>(state.range(0));
  World world(output);
  for (auto _ : state) world.Frame();
  state.SetLabel(std::string(output == engine::sound::AudioOutput::Loopback ? "loopback mix" : "output off") + ", " +
                 std::to_string(world.audio.ActiveSources()) + " sounding, " +
                 std::to_string(world.audio.VoicesInUse()) + " voiced");
}
BENCHMARK(BM_AudioAndAssetsFrame)
    ->Arg(static_cast<int>(engine::sound::AudioOutput::Loopback))
    ->Arg(static_cast<int>(engine::sound::AudioOutput::Off))
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
