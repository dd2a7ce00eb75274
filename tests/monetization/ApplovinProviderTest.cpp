/*
 * Checks what a request to show an ad answers, and when, for ads that are watched, closed early,
 * refused, not loaded or switched off. Each test starts the fixture's stack, lets time pass, and
 * asks through the manager. It then compares the answer and, where order matters, the events
 * recorded on the way. The waits are chosen against the fixture's timings of 0.1 s for a load and
 * 1 s for an ad.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"

namespace ragduel::monetization {
namespace {

// One way an ad can end, with the answer and the exact events expected.
struct AnswerRow {
  const char* name;
  AdvertisementsTypes kind;
  // How many shows the SDK refuses; 1 makes the only show of the test fail.
  int failShows;             // forced display failures
  double closeAfterSeconds;  // the player closes the ad; negative: watched to its end
  bool answer;
  std::vector<std::string> events;  // after the show request
};

class AdAnswerTest : public AdsFixture, public ::testing::WithParamInterface<AnswerRow> {};

TEST_P(AdAnswerTest, AnswersWhenTheAdEndsThenLoadsTheNextOne) {
  const auto& row = GetParam();
  auto settings = FastAds();
  settings.failShows = row.failShows;
  Start(settings);
  // Long enough for the first loads, which take 0.1 s.
  Seconds(0.5);
  ASSERT_TRUE(provider->IsAdvertisementAvailable(row.kind));
  // Drops the events of the first loading, so the row lists only what follows the request.
  events.clear();

  // The game may pause while an ad is on screen: ads run in real time.
  engine::Time::SetTimeScale(0.0f);
  auto answer = row.kind == AdvertisementsTypes::Rewarded ? manager.TryShowRewarded() : manager.TryShowInterstitial();
  EXPECT_FALSE(answer.IsDone());
  Seconds(0.25);
  // Clicked 0.25 s into the ad. In the row where the display failed there is no ad to click, so no
  // click event is expected there.
  sdk->Click();
  if (row.closeAfterSeconds >= 0) {
    // The 0.25 s before the click count too: for 0.5 another 0.25 s pass, and the ad is closed
    // halfway through its 1 s.
    Seconds(row.closeAfterSeconds - 0.25);
    EXPECT_FALSE(answer.IsDone());
    sdk->Close();
  }
  // Covers the longest case: 0.75 s left of a watched ad, then 0.1 s to load the next one.
  Seconds(1.5);
  ASSERT_TRUE(answer.IsDone());
  EXPECT_EQ(answer.Result(), row.answer);
  EXPECT_EQ(events, row.events);
  EXPECT_TRUE(provider->IsAdvertisementAvailable(row.kind)) << "the next ad is loaded";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AdAnswerTest,
    ::testing::Values(
        AnswerRow{"RewardedWatchedToItsEnd",
                  AdvertisementsTypes::Rewarded,
                  0,
                  -1.0,
                  true,
                  {"displayed rewarded", "clicked rewarded", "reward rewarded", "hidden rewarded", "loaded rewarded"}},
        // A closed ad answers true whether or not the reward callback came.
        AnswerRow{"RewardedClosedEarly",
                  AdvertisementsTypes::Rewarded,
                  0,
                  0.5,
                  true,
                  {"displayed rewarded", "clicked rewarded", "hidden rewarded", "loaded rewarded"}},
        AnswerRow{"RewardedDisplayFailed",
                  AdvertisementsTypes::Rewarded,
                  1,
                  -1.0,
                  false,
                  {"display failed rewarded", "loaded rewarded"}},
        AnswerRow{"InterstitialWatchedToItsEnd",
                  AdvertisementsTypes::Interstitial,
                  0,
                  -1.0,
                  true,
                  {"displayed interstitial", "clicked interstitial", "hidden interstitial", "loaded interstitial"}},
        AnswerRow{"InterstitialClosedEarly",
                  AdvertisementsTypes::Interstitial,
                  0,
                  0.5,
                  true,
                  {"displayed interstitial", "clicked interstitial", "hidden interstitial", "loaded interstitial"}}),
    [](const ::testing::TestParamInfo<AnswerRow>& info) { return std::string(info.param.name); });

using ApplovinProviderTest = AdsFixture;

TEST_F(ApplovinProviderTest, NotReadyAnswersFalseAtOnceAndAFailedLoadIsNotRetried) {
  auto settings = FastAds();
  settings.failLoads = 1;  // the interstitial's load answers first
  Start(settings);
  // Asked before a single frame has run.
  auto early = manager.TryShowRewarded();
  ASSERT_TRUE(early.IsDone()) << "before the SDK is up nothing is ready";
  EXPECT_FALSE(early.Result());

  // Far longer than a load takes, so a retry would have added another event to the two expected.
  Seconds(30.0);
  EXPECT_EQ(events, (std::vector<std::string>{"load failed interstitial", "loaded rewarded"}));
  auto interstitial = manager.TryShowInterstitial();
  ASSERT_TRUE(interstitial.IsDone());
  EXPECT_FALSE(interstitial.Result());
  EXPECT_FALSE(sdk->IsShowing());
}

// The rewarded request comes 0.25 s into the interstitial and is refused. At about 0.35 s the
// interstitial must still be waiting; one more second takes it past its end, and it answers true
// by itself.
TEST_F(ApplovinProviderTest, EachKindKeepsItsOwnAnswerWhenTheirShowsOverlap) {
  Start();
  Seconds(0.5);
  auto interstitial = manager.TryShowInterstitial();
  Seconds(0.25);
  // The interstitial is on screen: the house SDK refuses a second ad at the same time.
  auto rewarded = manager.TryShowRewarded();
  Seconds(0.1);
  ASSERT_TRUE(rewarded.IsDone());
  EXPECT_FALSE(rewarded.Result());
  EXPECT_FALSE(interstitial.IsDone()) << "the rewarded failure must not answer for the interstitial";
  Seconds(1.0);
  ASSERT_TRUE(interstitial.IsDone());
  EXPECT_TRUE(interstitial.Result());
}

TEST_F(ApplovinProviderTest, AnEmptySdkKeyTurnsAdvertisementsOffWithOneError) {
  Start(FastAds(), HouseUnits(""));
  Seconds(5.0);
  // Counted after five seconds of frames, so an error logged again on each frame or attempt would
  // show.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Ad SDK key is empty: advertisements are off"), 1);
  EXPECT_TRUE(events.empty());
  // The request must still be answered at once, or a caller waiting for it would hang.
  auto answer = manager.TryShowRewarded();
  ASSERT_TRUE(answer.IsDone());
  EXPECT_FALSE(answer.Result());
}

}  // namespace
}  // namespace ragduel::monetization
