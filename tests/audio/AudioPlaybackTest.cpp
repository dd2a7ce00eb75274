// Playback through audio players: fades, callbacks, restarts, random pitch, the reusable rule,
// playlists and automatic players.
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/AudioFixture.h"
#include "audio/DamageReceiverAudioPlayer.h"
#include "audio/InteractableAudioPlayer.h"
#include "audio/PlaylistAudioOperation.h"
#include "audio/SingleAudioOperation.h"

namespace ragduel::audio {
namespace {

// Drives audio players frame by frame and checks volume, pitch, callbacks, clip lifetime and
// playlist order. Tests make players by key from the shared records, usually wait for the clip to
// arrive, then call Play or Stop and advance the clock with Tick. Players from MakePlayer report
// to one callbacks vector, true for an end by itself and false for a cut, so a test that checks it
// again clears it in between. A second is 60 frames, so the fades of Music are over within the 70
// frames often ticked here.
class AudioPlaybackTest : public AudioFixture {
 protected:
  // Start builds the container that MakePlayer injects from, so it has to run before the first
  // player is made.
  AudioPlaybackTest() { Start(PlaybackSounds()); }
};

TEST_F(AudioPlaybackTest, FadesFollowTheirCurvesFromStartThroughMiddleToEnd) {
  struct Row {
    const char* name;
    const char* key;
    bool stop;                                   // fade out after 70 frames of playing
    std::vector<std::pair<int, float>> samples;  // frames after the trigger, volume
  };
  // Music has volume 0.8 and linear one-second fades: 30 frames in, the curve gives 0.5 and the
  // volume is 0.8 * 0.5 = 0.4. Frame 70 lies past the end of the fade.
  const std::vector<Row> rows = {
      {"no fade-in", "Click", false, {{0, 1.0f}}},
      {"fade-in", "Music", false, {{0, 0.0f}, {30, 0.4f}, {70, 0.8f}}},
      {"fade-out", "Music", true, {{0, 0.8f}, {30, 0.4f}, {70, 0.0f}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    callbacks.clear();
    auto& player = MakePlayer(row.key);
    ASSERT_TRUE(Ready(player));
    player.Play().Forget();
    if (row.stop) {
      // Outlasts the fade-in, so the fade-out is sampled from the full volume.
      Tick(70);
      player.Stop().Forget();
    }
    int ticked = 0;
    for (const auto& [frames, volume] : row.samples) {
      // Samples hold frames since the trigger, so only the difference is ticked: 0, then 30, then
      // 40.
      Tick(frames - ticked);
      ticked = frames;
      EXPECT_NEAR(player.Source()->Volume(), volume, 0.02f) << "after " << frames << " frames";
    }
    if (row.stop) {
      EXPECT_FLOAT_EQ(player.Source()->Volume(), 0.0f) << "exactly silent at the end";
      EXPECT_FALSE(player.Source()->IsPlaying());
      EXPECT_EQ(callbacks, std::vector<bool>{false});
    } else if (row.samples.size() > 1) {
      EXPECT_FLOAT_EQ(player.Source()->Volume(), 0.8f) << "exactly the data volume at the end";
    }
  }
}

TEST_F(AudioPlaybackTest, TheCallbackSaysWhetherAPlaybackEndedByItself) {
  struct Row {
    const char* name;
    const char* key;
    int stopAfter;  // frames; -1: never
    bool restart;   // Play again right away
    std::vector<bool> expected;
  };
  const std::vector<Row> rows = {
      {"ends by itself", "Click", -1, false, {true}},
      {"stopped", "Music", 5, false, {false}},
      {"restarted", "Click", -1, true, {false, true}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    callbacks.clear();
    auto& player = MakePlayer(row.key);
    ASSERT_TRUE(Ready(player));
    // The task of the first Play is kept, because a restart has to complete it as well.
    auto playback = player.Play();
    if (row.restart) player.Play().Forget();
    if (row.stopAfter >= 0) {
      Tick(row.stopAfter);
      player.Stop().Forget();
    }
    Tick(120);
    EXPECT_TRUE(playback.IsDone());
    EXPECT_EQ(callbacks, row.expected);
  }
}

// The stop comes at frame 70 and the new Play 10 frames into its fade-out. The old fade would have
// ended 50 frames after that Play, so ticking 80 passes both that point and the end of the new
// fade-in. The single false belongs to the first playback; the second loops and has not ended.
TEST_F(AudioPlaybackTest, ARestartDuringTheFadeOutKeepsTheNewPlayback) {
  auto& player = MakePlayer("Music");
  ASSERT_TRUE(Ready(player));
  player.Play().Forget();
  Tick(70);
  player.Stop().Forget();
  Tick(10);
  player.Play().Forget();
  Tick(80);
  EXPECT_TRUE(player.Source()->IsPlaying()) << "the old stop must not stop the new playback";
  EXPECT_NEAR(player.Source()->Volume(), 0.8f, 1e-4f);
  EXPECT_EQ(callbacks, std::vector<bool>{false});
}

TEST_F(AudioPlaybackTest, PlayBeforeTheClipHasLoadedStartsAsSoonAsItArrives) {
  auto& player = MakePlayer("Thud");
  // Called without waiting for Ready, so the request has to be remembered until the clip is there.
  player.Play().Forget();
  EXPECT_FALSE(player.Source()->IsPlaying());
  EXPECT_TRUE(TickUntil([&] { return player.Source()->IsPlaying(); }));
}

TEST_F(AudioPlaybackTest, RandomPitchStaysWithinItsAmplitude) {
  auto& player = MakePlayer("Pitched");
  ASSERT_TRUE(Ready(player));
  // Both start outside the allowed range of 1.0 plus or minus 0.1, so the first play replaces
  // them.
  float low = 2.0f, high = 0.0f;
  for (int i = 0; i < 40; ++i) {
    player.Play().Forget();
    low = std::min(low, player.Source()->Pitch());
    high = std::max(high, player.Source()->Pitch());
  }
  EXPECT_GE(low, 0.9f);
  EXPECT_LE(high, 1.1f);
  EXPECT_GT(high - low, 0.05f) << "the pitch varies from play to play";
}

TEST_F(AudioPlaybackTest, ANonReusableClipIsUnloadedAfterUseAndAReusableOneKept) {
  struct Row {
    const char* key;
    bool stop;
    bool unloaded;
  };
  for (const Row& row : {Row{"Click", false, false}, Row{"Thud", false, true}, Row{"Thud", true, true}}) {
    SCOPED_TRACE(std::string(row.key) + (row.stop ? " stopped" : " ended"));
    auto& player = MakePlayer(row.key);
    ASSERT_TRUE(Ready(player));
    // Fetched before playing, so that the record can still be asked about its clip after the
    // playback is over.
    auto data = dynamic_cast<SingleAudioOperation&>(*player.Operation()).Data();
    ASSERT_NE(data->AudioClipContract()->Asset(), nullptr);
    player.Play().Forget();
    if (row.stop) player.Stop().Forget();
    Tick(60);
    EXPECT_EQ(data->AudioClipContract()->Asset() == nullptr, row.unloaded);
    // References are counted per address: the second Thud row reaches zero only if the player of
    // the row before has let go of the clip too.
    EXPECT_EQ(assetSystem->ReferenceCount(data->AudioClipContract()->AssetReference().AssetGUID()) == 0, row.unloaded);
    EXPECT_NE(player.Source()->Clip(), nullptr) << "the source keeps its copy";
  }
}

TEST_F(AudioPlaybackTest, PlaylistsPlayInOrderLoopAndReshuffleEveryPass) {
  auto played = [&](const char* key, int plays) {
    auto& player = MakePlayer(key);
    auto& operation = dynamic_cast<PlaylistAudioOperation&>(*player.Operation());
    std::vector<std::string> keys;
    for (int i = 0; i < plays; ++i) {
      auto entry = player.Play();
      EXPECT_TRUE(TickUntilDone(entry));
      // Read after the entry has ended: the playlist still names the entry just played and moves
      // on at the next Play.
      keys.push_back(operation.CurrentKey());
    }
    return keys;
  };
  EXPECT_EQ(played("List", 4), (std::vector<std::string>{"A", "B", "C", "A"}));
  const auto shuffled = played("Shuffled", 9);
  for (int pass = 0; pass < 3; ++pass) {
    // Pass 1 takes plays 3 to 5, for example. Sorting drops the order, so any shuffle passes but a
    // repeated or missing entry fails.
    std::vector<std::string> keys(shuffled.begin() + pass * 3, shuffled.begin() + pass * 3 + 3);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "B", "C"})) << "pass " << pass << " is a permutation";
  }
}

TEST_F(AudioPlaybackTest, AnAutoPlayingPlaylistEndsWithTrueAndAStopDoesNotMoveOn) {
  auto& whole = MakePlayer("Once");
  whole.Play().Forget();
  ASSERT_TRUE(TickUntil([&] { return !callbacks.empty(); }));
  EXPECT_EQ(callbacks, std::vector<bool>{true});
  auto& operation = dynamic_cast<PlaylistAudioOperation&>(*whole.Operation());
  // The entries have indices 0 to 2, so 3 is one past the last and marks the finished playlist.
  EXPECT_EQ(operation.OrderIndex(), 3) << "played all three by itself";
  whole.Play().Forget();
  Tick(2);
  EXPECT_FALSE(whole.Source()->IsPlaying()) << "a finished playlist stays at its end";

  callbacks.clear();
  auto& stopped = MakePlayer("Once");
  stopped.Play().Forget();
  ASSERT_TRUE(TickUntil([&] { return stopped.Source()->IsPlaying(); }));
  stopped.Stop().Forget();
  Tick(60);
  EXPECT_EQ(callbacks, std::vector<bool>{false});
  EXPECT_FALSE(stopped.Source()->IsPlaying());
  EXPECT_EQ(dynamic_cast<PlaylistAudioOperation&>(*stopped.Operation()).OrderIndex(), 0);
}

TEST_F(AudioPlaybackTest, AnAutomaticPlayerStopsWhenDisabledAndRestartsWhenEnabled) {
  auto& player = MakePlayer<AutoAudioPlayer>("Music");
  ASSERT_TRUE(TickUntil([&] { return player.Source()->IsPlaying(); })) << "starts once constructed";
  player.SetEnabled(false);
  // Disabling fades out like a stop, which takes 60 frames.
  Tick(70);
  EXPECT_FALSE(player.Source()->IsPlaying());
  player.SetEnabled(true);
  Tick(1);
  EXPECT_TRUE(player.Source()->IsPlaying());
  EXPECT_EQ(callbacks, std::vector<bool>{false});
}

TEST_F(AudioPlaybackTest, PlayersOfOneKeyShareTheClipButNotTheirOperations) {
  auto& first = MakePlayer("Click");
  auto& second = MakePlayer("Click");
  ASSERT_TRUE(Ready(first) && Ready(second));
  EXPECT_NE(first.Operation(), second.Operation());
  EXPECT_EQ(first.Source()->Clip(), second.Source()->Clip());
  // One read serves both players; the count holds because this test loads no other sound.
  EXPECT_EQ(assetSystem->SourceReads(), 1);
}

// Stands in for a damaged body: passes the damage on to its event, which is public so that a test
// can look for leftover subscribers.
struct FakeReceiver final : engine::Component, combat::IDamageReceiver {
  engine::Event<float>& OnDamageReceived() override { return hit; }
  void ReceiveDamage(float value) override { hit.Invoke(value); }
  engine::Event<float> hit;
};
struct FakeButton final : engine::Component, tutorials::IPointerClickSource {
  engine::Event<>& OnPointerClick() override { return click; }
  engine::Event<> click;
};

TEST_F(AudioPlaybackTest, HitAndTapPlayersStartAtTheirSourcesEventsWhileEnabled) {
  auto& body = Create("Body").AddComponent<FakeReceiver>();
  auto& button = Create("Button").AddComponent<FakeButton>();
  // Injects the object after its player has been added, then ticks until the clip is loaded, so
  // the events below can start the sound at once.
  auto make = [&](auto* player, engine::GameObject& object) -> AudioPlayer& {
    container->Inject(object);
    EXPECT_TRUE(Ready(*player));
    return *player;
  };
  auto& hitObject = Create("Hit");
  auto& hitSource = hitObject.AddComponent<engine::sound::AudioSource>();
  auto& hit =
      make(&hitObject.AddComponent<DamageReceiverAudioPlayer>(AudioPlayerDef{&hitSource, "Thud"}, &body), hitObject);
  auto& tapObject = Create("Tap");
  auto& tapSource = tapObject.AddComponent<engine::sound::AudioSource>();
  auto& tap =
      make(&tapObject.AddComponent<InteractableAudioPlayer>(AudioPlayerDef{&tapSource, "Click"}, &button), tapObject);
  auto& loneObject = Create("Lone");
  auto& loneSource = loneObject.AddComponent<engine::sound::AudioSource>();
  make(&loneObject.AddComponent<InteractableAudioPlayer>(AudioPlayerDef{&loneSource, "Click"}, nullptr), loneObject);

  body.ReceiveDamage(12.0f);
  button.click.Invoke();
  EXPECT_TRUE(hitSource.IsPlaying());
  EXPECT_TRUE(tapSource.IsPlaying());
  EXPECT_FALSE(loneSource.IsPlaying()) << "without a source object it never starts by itself";

  hit.SetEnabled(false);
  tap.SetEnabled(false);
  Tick();
  EXPECT_FALSE(hitSource.IsPlaying()) << "disabling stops the sound";
  body.ReceiveDamage(5.0f);
  button.click.Invoke();
  EXPECT_FALSE(hitSource.IsPlaying() || tapSource.IsPlaying()) << "and unsubscribes";
  // Asks the events themselves, since a player that stayed subscribed but ignored them while
  // disabled would pass the check above.
  EXPECT_FALSE(body.hit.HasSubscribers() || button.click.HasSubscribers());
}

}  // namespace
}  // namespace ragduel::audio
