// A stop that cancels a sound still loading, pause/resume/mute/unmute and a stop during the
// fade-in, playlists that move on without a gap, and players that pick among variants.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "audio/AudioFixture.h"
#include "audio/PlaylistAudioOperation.h"

namespace ragduel::audio {
namespace {

class AudioStopAndVariantsTest : public AudioFixture {
 protected:
  AudioStopAndVariantsTest() { Start(PlaybackSounds()); }
};

// Stop, or disabling the player, before the clip has arrived: the sound never starts, and the
// callback says false once, however many Plays were waiting.
TEST_F(AudioStopAndVariantsTest, AStopBeforeTheClipArrivesCancelsThePendingPlay) {
  struct Row {
    const char* name;
    const char* key;
    int plays;
    bool disable;  // disable the player instead of Stop
  };
  for (const Row& row : {Row{"stop", "Thud", 1, false}, Row{"two plays, one stop", "Thud", 2, false},
                         Row{"disable", "Thud", 1, true}, Row{"playlist entry loading", "Loading", 1, false}}) {
    SCOPED_TRACE(row.name);
    callbacks.clear();
    auto& player = MakePlayer(row.key);
    std::vector<engine::Task<>> plays;
    for (int i = 0; i < row.plays; ++i) plays.push_back(player.Play());
    if (row.disable)
      player.SetEnabled(false);
    else
      player.Stop().Forget();
    bool started = false;
    for (int frame = 0; frame < 90; ++frame) {
      Tick();
      started = started || player.Source()->IsPlaying();
    }
    EXPECT_FALSE(started) << "a sound asked to stop must not start later";
    EXPECT_EQ(callbacks, std::vector<bool>{false});
    for (const auto& play : plays) EXPECT_TRUE(play.IsDone());
    if (row.disable) continue;
    // The player is not spoilt: the next Play sounds.
    callbacks.clear();
    player.Play().Forget();
    EXPECT_TRUE(TickUntil([&] { return player.Source()->IsPlaying(); }));
    player.Stop().Forget();
    EXPECT_EQ(callbacks, std::vector<bool>{false});
  }
}

TEST_F(AudioStopAndVariantsTest, PauseResumeMuteAndUnmuteHoldTheSoundAndAStopDuringTheFadeInFadesOut) {
  auto& player = MakePlayer("Music");
  ASSERT_TRUE(Ready(player));
  auto& operation = OperationOf(player);
  auto* source = player.Source();
  // Well inside the fade-in: the stop fades out from the data volume along its curve.
  player.Play().Forget();
  Tick(30);
  EXPECT_NEAR(source->Volume(), 0.4f, 0.03f);
  player.Stop().Forget();
  Tick();
  EXPECT_NEAR(source->Volume(), 0.8f, 0.02f);
  Tick(29);
  EXPECT_NEAR(source->Volume(), 0.4f, 0.03f);
  Tick(45);
  EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(callbacks, std::vector<bool>{false});

  callbacks.clear();
  player.Play().Forget();
  Tick(70);
  player.Pause();
  EXPECT_TRUE(source->IsPaused());
  EXPECT_TRUE(operation.IsPaused() && operation.IsPlayed());
  const float pausedAt = source->Time();
  Tick(60);
  EXPECT_FLOAT_EQ(source->Time(), pausedAt) << "a paused sound keeps its place";
  EXPECT_TRUE(callbacks.empty()) << "a pause is not an end";
  player.Resume();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FALSE(operation.IsPaused());
  player.Mute();
  EXPECT_TRUE(source->Mute());
  Tick(5);
  EXPECT_TRUE(source->IsPlaying()) << "a muted sound goes on";
  player.Unmute();
  EXPECT_FALSE(source->Mute());
  EXPECT_FLOAT_EQ(source->Volume(), 0.8f);
  player.Stop().Forget();
  Tick(70);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(callbacks, std::vector<bool>{false});
}

// An auto-playing playlist of reusable entries: every clip loaded before its turn, and the
// source never stops between entries; the whole lasts as long as its clips together.
TEST_F(AudioStopAndVariantsTest, AnAutoPlayingPlaylistMovesOnWithoutAGap) {
  auto& player = MakePlayer("Gapless");
  auto& operation = dynamic_cast<PlaylistAudioOperation&>(*player.Operation());
  auto* source = player.Source();
  ASSERT_TRUE(TickUntil([&] {
    return assetSystem->ReferenceCount("sounds/ui_click") > 0 && assetSystem->ReferenceCount("sounds/footstep_1") > 0 &&
           assetSystem->ReferenceCount("sounds/hit_metal_1") > 0;
  })) << "every entry loads ahead of its turn";
  Tick(2);
  const int reads = assetSystem->SourceReads();
  float expected = 0.0f;
  for (const char* key : {"A", "B", "C"})
    expected += dynamic_cast<SingleAudioData&>(*container->Resolve<AudioManager>()->GetAudioData(key))
                    .AudioClipContract()
                    ->Asset()
                    ->Length();

  const auto startedBefore = engine::sound::AudioSource::StartedCount();
  player.Play().Forget();
  std::vector<std::string> order{operation.CurrentKey()};
  int frames = 0;
  while (source->IsPlaying() && frames < 600) {
    Tick();
    ++frames;
    if (source->IsPlaying() && operation.CurrentKey() != order.back()) order.push_back(operation.CurrentKey());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_NEAR(frames / 60.0f, expected, 2.0f / 60.0f) << "no frame of silence between the entries";
  EXPECT_EQ(engine::sound::AudioSource::StartedCount() - startedBefore, 3u);
  EXPECT_EQ(assetSystem->SourceReads(), reads) << "no entry waited for the disk";
  Tick();
  EXPECT_EQ(callbacks, std::vector<bool>{true}) << "once, after the last entry";
  EXPECT_EQ(operation.OrderIndex(), 3);
}

TEST_F(AudioStopAndVariantsTest, AStopInTheMiddleOfAGaplessPlaylistDoesNotMoveOn) {
  auto& player = MakePlayer("Gapless");
  auto& operation = dynamic_cast<PlaylistAudioOperation&>(*player.Operation());
  Tick(3);
  player.Play().Forget();
  ASSERT_TRUE(TickUntil([&] { return operation.CurrentKey() == "B"; }));
  player.Stop().Forget();
  EXPECT_EQ(player.Source()->QueuedClip(), nullptr);
  Tick(120);
  EXPECT_FALSE(player.Source()->IsPlaying());
  EXPECT_EQ(operation.CurrentKey(), "B");
  EXPECT_EQ(callbacks, std::vector<bool>{false});
}

// Every variant is heard in each round of as many plays as there are variants, never the same
// one twice in a row; a variant played over another restarts the sound like a restart would.
TEST_F(AudioStopAndVariantsTest, AVariantPlayerPlaysEveryVariantOncePerRound) {
  auto& object = Create("Hits");
  auto& source = object.AddComponent<engine::sound::AudioSource>();
  auto& player = object.AddComponent<AudioPlayer>(AudioPlayerDef{&source, "A", {"B", "C", "Missing"}});
  player.OnCallback().Subscribe([this](bool endedByItself) { callbacks.push_back(endedByItself); });
  container->Inject(object);
  ASSERT_EQ(player.Variants().size(), 3u) << "a missing variant is left out";
  ASSERT_TRUE(TickUntil([&] {
    return std::all_of(player.Variants().begin(), player.Variants().end(),
                       [](const auto& v) { return dynamic_cast<AudioOperation&>(*v).IsExecuting(); });
  }));
  std::vector<const engine::sound::AudioClip*> heard;
  for (int i = 0; i < 9; ++i) {
    player.Play().Forget();
    ASSERT_TRUE(source.IsPlaying());
    heard.push_back(source.Clip().get());
    if (i > 0) {
      EXPECT_NE(heard[i], heard[i - 1]) << "play " << i;
    }
    Tick(2);
  }
  for (int round = 0; round < 3; ++round)
    EXPECT_EQ(std::set(heard.begin() + round * 3, heard.begin() + round * 3 + 3).size(), 3u) << "round " << round;
  EXPECT_EQ(callbacks, std::vector<bool>(8, false)) << "each play cut the one before short";
  TickUntil([&] { return !source.IsPlaying(); });
  Tick();
  EXPECT_EQ(callbacks.size(), 9u);
  EXPECT_TRUE(callbacks.back()) << "the last one ended by itself";

  callbacks.clear();
  player.Play().Forget();
  player.Pause();
  EXPECT_TRUE(source.IsPaused());
  Tick(30);
  EXPECT_TRUE(callbacks.empty()) << "the paused variant has not ended";
  player.Resume();
  player.Stop().Forget();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(callbacks, std::vector<bool>{false});
}

}  // namespace
}  // namespace ragduel::audio
