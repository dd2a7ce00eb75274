// Main-thread time per frame of the asset and audio side: 200 audio players sounding (looping,
// with random pitch) and 500 pooled effect instances, 20 of which are taken from the pool and
// given back every frame. Run with the loopback mix (what a headless run pays) and with the
// output off (the bookkeeping alone).
//
// BM_DuelSoundFrame: the game's own load, mixed as the game mixes it (headroom, limiter,
// ducking, 32 voices): the fight music playing gapless through its two tracks, and two fighters'
// worth of spatial hit, swing and grunt players with their variants, 6 of them started every
// frame; the short hits end all the time and, with about 100 wanting a voice, voices are taken
// over every frame. Optionally the mix is also written to a WAV file (--audio-out).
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
#include "engine/core/Paths.h"
#include "services/assets/Assets.h"

namespace {

using namespace ragduel;

// Adds nothing to its base. It is the type the pool's requests ask for, so the builder registered
// below has to put one on each object it makes.
class Effect final : public services::assets::AssetInstance {};

// Registration happens while this constant is initialised, before main, so the builder is known by
// the time World fills its catalog. The string must match the `builder` of the "templates/effect"
// entry there.
[[maybe_unused]] const bool Registered = engine::assets::TemplateBuilders::Register(
    "AudioBench.Effect",
    [](engine::Scene& scene, engine::Transform* parent, const engine::json::Json&) -> engine::GameObject& {
      auto& object = scene.CreateGameObject("Effect", parent);
      object.AddComponent<Effect>();
      return object;
    });

constexpr int Players = 200;
constexpr int PooledInstances = 500;
// Keep this at or below PooledInstances: Frame() reads each request's result without a tick in
// between, so every one has to be met by an idle instance.
constexpr int ChurnPerFrame = 20;

// The first benchmark's set-up. The constructor does all the loading and pool filling, so that
// Frame() holds only the steady work to be timed.
struct World {
  explicit World(engine::sound::AudioOutput output) : audio(app, {.output = output}) {
    scene = &app.Scenes().CreateScene("Bench");
    engine::assets::AssetCatalog catalog;
    for (const char* name : {"footstep_1", "hit_metal_1", "swing_1", "music_lobby"}) {
      engine::assets::CatalogEntry entry{.kind = engine::assets::AssetKind::Sound,
                                         .source = std::string("sounds:") + name + ".wav"};
      catalog.Add(std::string("sounds/") + name, entry);
    }
    // Ties the template's address to the builder registered above; the contract further down asks
    // for this same address.
    catalog.Add("templates/effect", {.kind = engine::assets::AssetKind::Template, .builder = "AudioBench.Effect"});
    // The catalog is moved in here, so every entry has to be added before this point.
    assetSystem = std::make_shared<engine::assets::AssetSystem>(
        app, engine::assets::AssetSystemSettings{.soundsRoot = RAGDUEL_SOUNDS_DIR}, std::move(catalog));

    std::map<std::string, std::shared_ptr<audio::AudioData>> datas;
    int index = 0;
    // The index turns the list into keys: footstep_1 becomes Key0 and music_lobby Key3. The
    // players below pick theirs by `i % 4`, so the list must keep four entries. Looping keeps
    // every source sounding, which holds the load level from frame to frame.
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
    // The one contract serves both the filling here and the taking in Frame(), so both ask for the
    // same thing.
    contract = std::make_shared<services::assets::AddressableInstantiateContractT<Effect>>(
        services::assets::ComponentReference<Effect>("templates/effect"));
    contract->SetAssetContainer(&effects.GetTransform());
    // All 500 requests are held together before any is released. Releasing each at once would let
    // the next request reuse it, and the pool would end up far smaller.
    std::vector<engine::Task<std::shared_ptr<Effect>>> requests;
    for (int i = 0; i < PooledInstances; ++i) requests.push_back(manager->GetAsset<Effect>(contract));
    for (int i = 0; i < Players; ++i) {
      auto& object = scene->CreateGameObject("Player");
      auto& source = object.AddComponent<engine::sound::AudioSource>();
      auto& player =
          object.AddComponent<audio::AudioPlayer>(audio::AudioPlayerDef{&source, "Key" + std::to_string(i % 4)});
      // Injection comes after the component is added and before Play(), which needs what the
      // container supplies.
      container->Inject(object);
      players.push_back(&player);
      player.Play().Forget();  // starts once its clip has arrived
    }
    // Until every clip has loaded and every instance exists.
    auto ready = [&] {
      for (auto& request : requests)
        if (!request.IsDone()) return false;
      // This test relies on the clips looping: a one-shot sound could end before the last player
      // starts, and then the condition might never hold for all of them at once.
      for (auto* player : players)
        if (!player->Source()->IsPlaying()) return false;
      return true;
    };
    // Loading needs real time as well as ticks, hence the sleep. The wait is bounded: 10000 frames
    // of at least 1 ms each, so about ten seconds or more before it stops waiting.
    for (int frame = 0; frame < 10000 && !ready(); ++frame) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      app.Tick(1.0f / 60.0f);
    }
    // Hands all the instances back in one go, which leaves the pool full of idle ones for Frame().
    for (auto& request : requests) request.Result()->Release();
  }
  // Unloads in the destructor's body, while the container, the asset system and the audio system
  // are all still alive; the members themselves are destroyed only afterwards.
  ~World() { app.Scenes().UnloadAll(); }

  void Frame() {
    std::vector<std::shared_ptr<Effect>> taken;
    // Takes all 20 before giving any back, so 20 different instances are in use at once. Taking
    // and releasing one by one could pass the same instance round 20 times.
    for (int i = 0; i < ChurnPerFrame; ++i) taken.push_back(manager->GetAsset<Effect>(contract).Result());
    for (auto& effect : taken) effect->Release();
    app.Tick(1.0f / 60.0f);
  }

  // Declared first because the audio system is built from it in the initialiser list; being first,
  // it is also destroyed last.
  engine::Application app;
  engine::sound::AudioSystem audio;
  engine::Scene* scene = nullptr;
  std::shared_ptr<engine::assets::AssetSystem> assetSystem;
  std::unique_ptr<engine::di::Container> container;
  std::shared_ptr<assets::AssetsManager> manager;
  std::shared_ptr<services::assets::AddressableInstantiateContractT<Effect>> contract;
  // Plain pointers to components that belong to the scene's objects, so they are valid only until
  // the scene is unloaded.
  std::vector<audio::AudioPlayer*> players;
};

void BM_AudioAndAssetsFrame(benchmark::State& state) {
  const auto output = static_cast<engine::sound::AudioOutput>(state.range(0));
  // Built outside the timed loop, so loading and pool filling are not measured.
  World world(output);
  for (auto _ : state) world.Frame();
  // The counts are read once, after the last frame, so the label shows that moment and not an
  // average.
  state.SetLabel(std::string(output == engine::sound::AudioOutput::Loopback ? "loopback mix" : "output off") + ", " +
                 std::to_string(world.audio.ActiveSources()) + " sounding, " +
                 std::to_string(world.audio.VoicesInUse()) + " voiced");
}
BENCHMARK(BM_AudioAndAssetsFrame)
    ->Arg(static_cast<int>(engine::sound::AudioOutput::Loopback))
    ->Arg(static_cast<int>(engine::sound::AudioOutput::Off))
    ->Unit(benchmark::kMicrosecond);

constexpr int FighterPlayers = 2 * 16;  // hit players of the guarded parts, swing, grunt, step
constexpr int StartsPerFrame = 6;

// The second benchmark's set-up: one music player and 32 effect players around a listener, with
// Frame() restarting a few effects each time. These effects do not loop, so the load comes from
// the steady restarts.
struct DuelSounds {
  explicit DuelSounds(bool record)
      : audio(app, {.output = engine::sound::AudioOutput::Loopback, .headroom = 0.35f, .outputLimiter = true, .ducking = {}}) {
    scene = &app.Scenes().CreateScene("Duel");
    engine::assets::AssetCatalog catalog;
    const std::vector<std::string> effects{"hit_body_1", "hit_body_2", "hit_metal_1", "hit_metal_2", "swing_1",
                                           "swing_2",    "hurt_1",     "hurt_2",      "footstep_1", "footstep_2"};
    for (const std::string& name : effects) {
      catalog.Add("sounds/" + name, {.kind = engine::assets::AssetKind::Sound, .source = "sounds:" + name + ".wav"});
    }
    for (const char* name : {"music_fight", "music_fight_2"})
      catalog.Add(std::string("sounds/") + name,
                  {.kind = engine::assets::AssetKind::Sound, .source = std::string("sounds:") + name + ".wav"});
    assetSystem = std::make_shared<engine::assets::AssetSystem>(
        app, engine::assets::AssetSystemSettings{.soundsRoot = RAGDUEL_SOUNDS_DIR}, std::move(catalog));
    std::map<std::string, std::shared_ptr<audio::AudioData>> datas;
    // Each effect's name is its key here and, behind "sounds/", its clip address. The players
    // below refer to the keys, for their main sound and for their variants.
    for (const std::string& name : effects)
      datas[name] = std::make_shared<audio::SingleAudioData>(audio::SingleAudioData::Def{
          .clipAddress = "sounds/" + name, .volume = 0.9f, .randomPitch = true, .pitchAmplitude = 0.1f});
    for (const char* name : {"music_fight", "music_fight_2"})
      datas[name] = std::make_shared<audio::SingleAudioData>(
          audio::SingleAudioData::Def{.clipAddress = std::string("sounds/") + name, .volume = 0.5f});
    // The playlist names its tracks by their keys in this same map, not by clip address, so both
    // tracks need their own entries as well.
    datas["FightMusic"] = std::make_shared<audio::PlaylistAudioData>(
        std::vector<std::string>{"music_fight", "music_fight_2"}, false, true, true);
    engine::di::ContainerBuilder builder;
    services::assets::AssetsServiceInstaller().Install(builder);
    assets::AssetsManagerInstaller(assetSystem).Install(builder);
    audio::AudioManagerInstaller(std::make_shared<audio::AudioConfig>(std::move(datas))).Install(builder);
    container = std::move(builder.Build()).Value();

    auto add = [&](const std::string& key, std::vector<std::string> variants, bool spatial) -> audio::AudioPlayer& {
      auto& object = scene->CreateGameObject(key);
      auto& source = object.AddComponent<engine::sound::AudioSource>();
      if (spatial) {
        source.SetSpatial(true);
        source.SetDistances(6.0f, 500.0f);
        // `players` does not yet hold the player being made, so its size is that player's index:
        // 0, 2, 4 go to the left at -0.65 and 1, 3, 5 to the right at 0.65.
        object.GetTransform().SetPosition({players.size() % 2 ? 0.65f : -0.65f, 1.2f, 0.0f});
      } else {
        source.SetGroup(engine::sound::SoundGroup::Music);
      }
      auto& player = object.AddComponent<audio::AudioPlayer>(audio::AudioPlayerDef{&source, key, std::move(variants)});
      container->Inject(object);
      return player;
    };
    // Kept out of `players`, so Frame() never restarts the music.
    music = &add("FightMusic", {}, false);
    for (int i = 0; i < FighterPlayers; ++i) {
      // Each run of 16 is one fighter's set. Kinds 0 to 11 are hits, with 0, 3, 6 and 9 on metal
      // and the other eight on the body; 12 and 13 are swings, 14 is the hurt sound and 15 the
      // footstep.
      const int kind = i % 16;
      if (kind < 12)
        players.push_back(&add(kind % 3 ? "hit_body_1" : "hit_metal_1", {kind % 3 ? "hit_body_2" : "hit_metal_2"}, true));
      else if (kind < 14)
        players.push_back(&add("swing_1", {"swing_2"}, true));
      else if (kind == 14)
        players.push_back(&add("hurt_1", {"hurt_2"}, true));
      else
        players.push_back(&add("footstep_1", {"footstep_2"}, true));
    }
    auto& listener = scene->CreateGameObject("Camera");
    // About 4.46 from every effect player (0.65 across, 0.35 down, 4.4 ahead), so both sides are
    // equally far and all lie nearer than the 6.0 given to SetDistances.
    listener.GetTransform().SetPosition({0.0f, 1.55f, -4.4f});
    listener.AddComponent<engine::sound::AudioListener>();
    if (record) {
      // If the recording cannot be opened, `recorder` stays null and the run goes on without it.
      auto recording = engine::sound::WavRecorder::Record(audio, (folder.Path() / "bench.wav").string());
      if (recording) recorder = std::move(recording).Value();
    }
    music->Play().Forget();
    // A fixed run-in of 30 frames, each with a short sleep, gives the clips real time to load
    // before anything is timed.
    for (int frame = 0; frame < 30; ++frame) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      app.Tick(1.0f / 60.0f);
    }
  }
  ~DuelSounds() {
    // The recording ends before the scene is torn down, so the unloading does not end up in the
    // file.
    recorder.reset();
    app.Scenes().UnloadAll();
  }

  void Frame() {
    // Steps through the players by 7: 0, 7, 14, 21, 28, then 35 % 32 = 3. As 7 and 32 share no
    // factor, 32 starts reach each player once, so with 6 a frame a player comes round about every
    // 5.3 frames. Another player count should keep that property.
    for (int i = 0; i < StartsPerFrame; ++i) players[(next++ * 7) % players.size()]->Play().Forget();
    app.Tick(1.0f / 60.0f);
  }

  // Declared first so that it outlives the recorder that writes into it.
  engine::TemporaryDirectory folder{"bench-audio"};
  engine::Application app;
  engine::sound::AudioSystem audio;
  std::unique_ptr<engine::sound::WavRecorder> recorder;
  engine::Scene* scene = nullptr;
  std::shared_ptr<engine::assets::AssetSystem> assetSystem;
  std::unique_ptr<engine::di::Container> container;
  audio::AudioPlayer* music = nullptr;
  std::vector<audio::AudioPlayer*> players;
  std::size_t next = 0;
};

void BM_DuelSoundFrame(benchmark::State& state) {
  DuelSounds duel(state.range(0) != 0);
  // Read after the set-up, so the starts of the run-in are left out of the count.
  const std::uint64_t started = engine::sound::AudioSource::StartedCount();
  for (auto _ : state) duel.Frame();
  // Already divided by the frames, so it is a plain counter without a rate flag. It counts the
  // sources that really started, to be held against the StartsPerFrame asked for.
  state.counters["starts/frame"] = benchmark::Counter(
      static_cast<double>(engine::sound::AudioSource::StartedCount() - started) / static_cast<double>(state.iterations()));
  state.SetLabel(std::string(state.range(0) ? "written to a WAV, " : "") + std::to_string(duel.audio.ActiveSources()) +
                 " sounding, " + std::to_string(duel.audio.VoicesInUse()) + " voiced, music " +
                 (duel.music->Source()->IsPlaying() ? "playing" : "silent"));
}
BENCHMARK(BM_DuelSoundFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
