// The authored audio configuration, silent players, and contact sounds.
#include <gtest/gtest.h>

#include <filesystem>

#include "audio/AudioFixture.h"
#include "audio/AudioMediator.h"
#include "engine/assets/AssetSystem.h"
#include "engine/json/ContentLoader.h"
#include "engine/physics/Collider.h"

namespace ragduel::audio {
namespace {

// Checks that the shipped audio configuration, the asset catalogue and the sound files on disk
// agree, and how bad records, absent records and contacts are handled. The first two tests need no
// fixture: one loads audio.json from the source tree, the other parses small JSON texts. The third
// runs a player over a catalogue built in code, and the last hands made-up collisions straight to
// a mediator.
TEST(AudioContentTest, EverySoundOfTheConfigurationIsCataloguedAndGenerated) {
  const engine::json::ContentLoader content(RAGDUEL_SOURCE_DIR "/content");
  auto config = content.Load<AudioConfig>("audio.json");
  ASSERT_TRUE(config.Ok()) << config.ErrorMessage();
  auto catalog = engine::assets::AssetSystem::ReadCatalog(content.Root(), "catalog.json");
  ASSERT_TRUE(catalog.Ok()) << catalog.ErrorMessage();
  for (const char* key : {"HitMetal1", "HitBody1", "Swing1", "Hurt1", "Death", "Footstep1", "UiClick", "Victory",
                          "Defeat", "MusicFight", "MusicFight2", "MusicLobby"})
    EXPECT_NE(dynamic_cast<SingleAudioData*>(config.Value().GetAudioData(key).get()), nullptr) << key;
  // The fight and the lobby have music of their own, looping without a gap: every track is kept
  // loaded (reusable) and none carries a fade (playlist entries play without fades).
  for (const auto& [playlist, prefix] :
       {std::pair{"FightMusic", "MusicFight"}, std::pair{"LobbyMusic", "MusicLobby"}}) {
    auto* music = dynamic_cast<PlaylistAudioData*>(config.Value().GetAudioData(playlist).get());
    ASSERT_NE(music, nullptr) << playlist;
    EXPECT_TRUE(music->Loop() && music->AutoPlayNext()) << playlist;
    EXPECT_FALSE(music->Keys().empty());
    for (const auto& key : music->Keys()) {
      // Searching back from position 0 can match only at the start, so this is a prefix test:
      // MusicFight2 passes for MusicFight, MusicLobby does not.
      EXPECT_EQ(key.rfind(prefix, 0), 0u) << playlist << " plays " << key;
      auto* track = dynamic_cast<SingleAudioData*>(config.Value().GetAudioData(key).get());
      ASSERT_NE(track, nullptr) << key;
      EXPECT_TRUE(track->Reusable()) << key;
      EXPECT_FALSE(track->Loop()) << key << ": a looping entry never hands over to the next";
      EXPECT_LE(track->FadeInTime(), 0.0f) << key;
      EXPECT_LE(track->FadeOutTime(), 0.0f) << key;
    }
  }

  for (const auto& [key, data] : config.Value().AudioDatas()) {
    auto* single = dynamic_cast<SingleAudioData*>(data.get());
    // A playlist names other records instead of a clip, so it has no address to look up.
    if (!single) continue;
    const auto& address = single->AudioClipContract()->AssetReference().AssetGUID();
    const auto* entry = catalog.Value().Find(address);
    ASSERT_NE(entry, nullptr) << key << " names " << address;
    // The source is resolved against the content root and the separate sounds directory; the check
    // below needs the files to be there before the test runs.
    auto file = engine::assets::ResolveSource(entry->source, content.Root(), RAGDUEL_SOUNDS_DIR);
    ASSERT_TRUE(file.Ok());
    EXPECT_TRUE(std::filesystem::exists(file.Value())) << file.Value();
  }
}

// Each case pairs a JSON text with a fragment of its error: a playlist naming an unknown key, a
// fade-in time without a curve, a fade-out curve whose times run backwards from 1 to 0, and a
// number in place of an address.
TEST(AudioContentTest, BadRecordsAreRefusedWithTheirPlace) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {R"({"_audioDatas": {"L": {"$type": "PlaylistAudioData", "_keys": ["Nope"]}}})", "names \"Nope\""},
      {R"({"_audioDatas": {"S": {"$type": "SingleAudioData", "_audioClipContract": {"_assetReference": "a"},
           "_fadeInTime": 1}}})",
       "needs a \"_fadeInCurve\""},
      {R"({"_audioDatas": {"S": {"$type": "SingleAudioData", "_audioClipContract": {"_assetReference": "a"},
           "_fadeOutTime": 1, "_fadeOutCurve": [{"time": 1, "value": 1}, {"time": 0, "value": 0}]}}})",
       "_fadeOutCurve: invalid curve"},
      {R"({"_audioDatas": {"S": {"$type": "SingleAudioData", "_audioClipContract": {"_assetReference": 3}}}})",
       "expected an asset address"},
  };
  for (const auto& [text, expected] : cases) {
    auto config = engine::json::ReadContent<AudioConfig>(text, "content/audio.json");
    ASSERT_FALSE(config.Ok()) << text;
    EXPECT_NE(config.ErrorMessage().find("content/audio.json: "), std::string::npos) << config.ErrorMessage();
    EXPECT_NE(config.ErrorMessage().find(expected), std::string::npos) << config.ErrorMessage();
  }
}

class SilentPlayerTest : public AudioFixture {};

// Only Click has a record, so the player counts as constructed yet has a null operation. Ready and
// OperationOf dereference the operation and can't be used here.
TEST_F(SilentPlayerTest, AKeyWithoutARecordLeavesThePlayerSilentWithoutAMessage) {
  Start({{"Click", Single("ui_click")}});
  auto& player = MakePlayer("Missing");
  EXPECT_TRUE(player.IsConstructed());
  EXPECT_EQ(player.Operation(), nullptr);
  auto play = player.Play();
  EXPECT_TRUE(play.IsDone());
  player.Pause();
  player.Mute();
  Tick(3);
  EXPECT_FALSE(player.Source()->IsPlaying());
  EXPECT_TRUE(log.Lines().empty());
}

class AudioMediatorTest : public testing::AppFixture {};

TEST_F(AudioMediatorTest, OnlyContactsAboveTheMinimumSpeedOnMaskedLayersPlay) {
  auto& object = Create("Weapon");
  auto& child = Create("Blade", &object.GetTransform());
  const std::vector<engine::sound::AudioSource*> sources{&object.AddComponent<engine::sound::AudioSource>(),
                                                         &child.AddComponent<engine::sound::AudioSource>()};
  for (int i = 0; i < 2; ++i)
    sources[i]->SetClip(
        engine::sound::AudioClip::FromSamples("tone", std::vector<std::int16_t>(44100, 1000), 1, 44100));
  auto& mediator = object.AddComponent<AudioMediator>(AudioMediatorDef{engine::LayerMask::Of({3}), 2.0f});
  // Stands for the struck body; inactive, so it needs no physics world.
  auto& other = Create("Other");
  other.SetActive(false);
  auto& collider = other.AddComponent<engine::physics::Collider>();
  Tick();
  // The mediator was given no sources: it has to find the one on its own object and the one on the
  // child.
  ASSERT_EQ(mediator.SourceCount(), 2u);

  struct Row {
    int layer;
    float speed;
    bool plays;
  };
  // The limit is exclusive: 2.0 on layer 3 stays silent and 2.01 plays, while 9.0 on layer 4 is
  // fast enough but outside the mask.
  for (const Row& row : {Row{3, 2.0f, false}, Row{3, 2.01f, true}, Row{4, 9.0f, false}}) {
    SCOPED_TRACE(::testing::Message() << "layer " << row.layer << ", speed " << row.speed);
    // The one-second tone started by the second row would otherwise still be playing when the
    // third row expects silence.
    for (int i = 0; i < 2; ++i) sources[i]->Stop();
    other.SetLayer(row.layer);
    engine::physics::Collision collision;
    collision.collider = &collider;
    collision.gameObject = &other;
    // The velocity points along minus z, so 2.01 arrives as (0, 0, -2.01) and has to count by its
    // length, not its sign.
    collision.relativeVelocity = {0.0f, 0.0f, -row.speed};
    mediator.OnCollisionEnter(collision);
    EXPECT_EQ(sources[0]->IsPlaying(), row.plays);
    EXPECT_EQ(sources[1]->IsPlaying(), row.plays);
  }
}

}  // namespace
}  // namespace ragduel::audio
