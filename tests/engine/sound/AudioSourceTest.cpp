// Playback states and timing of sources. Every case runs with the loopback mix, with the output
// off and with no audio system at all: game flows wait for the end of a sound, so the three must
// agree on when it ends.
#include <gtest/gtest.h>

#include "SoundFixture.h"

namespace ragduel::testing {
namespace {

enum class Mode { Loopback, Off, NoSystem };

std::string ModeName(const ::testing::TestParamInfo<Mode>& info) {
  switch (info.param) {
    case Mode::Loopback:
      return "Loopback";
    case Mode::Off:
      return "Off";
    case Mode::NoSystem:
      return "NoSystem";
  }
  return "Unknown";
}

class SourceStates : public SoundFixture, public ::testing::WithParamInterface<Mode> {
 protected:
  void SetUp() override {
    if (GetParam() == Mode::Loopback) Open(sound::AudioOutput::Loopback);
    if (GetParam() == Mode::Off) Open(sound::AudioOutput::Off);
  }
};

TEST_P(SourceStates, ClipEndsAfterItsLengthDividedByPitch) {
  struct Case {
    float pitch;
    int rate;    // Hz of the clip; the mix runs at 44.1 kHz
    int frames;  // 1/60 s frames the 1 s clip lasts
  };
  for (const Case& c : {Case{1.0f, MixRate, 60}, Case{2.0f, MixRate, 30}, Case{0.5f, MixRate, 120},
                        Case{1.0f, 22050, 60}, Case{2.0f, 22050, 30}}) {
    auto& source = Source(Tone(440.0f, 1.0f, c.rate));
    source.SetPitch(c.pitch);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(FramesUntilStopped(source), c.frames, 1) << "pitch " << c.pitch << " rate " << c.rate;
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
  }
}

TEST_P(SourceStates, SoundRunsOnUnscaledTime) {
  engine::Time::SetTimeScale(0.0f);  // the game's pause: sounds go on until paused themselves
  auto& source = Source(Tone(440.0f, 0.5f));
  source.Play();
  EXPECT_NEAR(FramesUntilStopped(source), 30, 1);
}

TEST_P(SourceStates, LoopingSourcePlaysPastTheEndAndItsTimeWraps) {
  auto& source = Source(Tone(440.0f, 0.5f));
  source.SetLoop(true);
  source.Play();
  Tick(45);  // 0.75 s: one and a half loops
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.25f, 0.03f);

  // Turning the loop off lets the current pass finish.
  source.SetLoop(false);
  EXPECT_NEAR(FramesUntilStopped(source), 15, 1);
}

TEST_P(SourceStates, PauseFreezesTimeUnpauseResumesStopRewinds) {
  auto& source = Source(Tone(440.0f, 1.0f));
  source.Play();
  Tick(30);
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(source.IsPaused());
  const float pausedAt = source.Time();
  EXPECT_NEAR(pausedAt, 0.5f, 0.03f);
  Tick(90);  // longer than the rest of the clip: a paused source does not end
  EXPECT_TRUE(source.IsPaused());
  EXPECT_NEAR(source.Time(), pausedAt, 0.001f);

  source.Unpause();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(FramesUntilStopped(source), 30, 1);  // the remaining half second

  source.Play();
  Tick(10);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FALSE(source.IsPaused());
  EXPECT_FLOAT_EQ(source.Time(), 0.0f);
  source.Unpause();  // nothing to resume
  EXPECT_FALSE(source.IsPlaying());
}

TEST_P(SourceStates, PlayRestartsAndSetTimeMovesThePlayback) {
  auto& source = Source(Tone(440.0f, 1.0f));
  source.Play();
  Tick(30);
  source.Play();  // from the beginning again
  EXPECT_LT(source.Time(), 0.02f);
  EXPECT_NEAR(FramesUntilStopped(source), 60, 1);

  source.SetTime(0.75f);  // while stopped: where the next Play starts
  source.Play();
  EXPECT_NEAR(FramesUntilStopped(source), 15, 1);

  source.Play();
  source.SetTime(5.0f);  // clamped inside the clip
  EXPECT_LE(FramesUntilStopped(source), 1);
}

TEST_P(SourceStates, InactiveSourcesRefusePlayAndDisablingStops) {
  auto& source = Source(Tone(440.0f, 1.0f), "Sword");
  source.Play();
  source.SetEnabled(false);
  EXPECT_FALSE(source.IsPlaying());

  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Play ignored: audio source 'Sword' is not active and enabled"), 1);

  auto& empty = Source(nullptr, "Empty");
  empty.Play();
  EXPECT_FALSE(empty.IsPlaying());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Play ignored: audio source 'Empty' has no clip"), 1);
}

TEST_P(SourceStates, BadValuesAreClampedAndNanIgnored) {
  auto& source = Source(Tone(440.0f, 1.0f));
  source.SetVolume(0.25f);
  source.SetVolume(NAN);
  EXPECT_FLOAT_EQ(source.Volume(), 0.25f);
  source.SetVolume(3.0f);
  EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
  source.SetPitch(-1.0f);
  EXPECT_FLOAT_EQ(source.Pitch(), 0.0f);
  source.SetPitch(NAN);
  EXPECT_FLOAT_EQ(source.Pitch(), 0.0f);

  // Pitch 0 freezes the playback instead of ending it.
  source.Play();
  Tick(90);
  EXPECT_TRUE(source.IsPlaying());
}

TEST_P(SourceStates, DestroyingAPlayingSourceForgetsIt) {
  auto& object = Create("Short-lived");
  auto& source = object.AddComponent<sound::AudioSource>();
  source.SetClip(Tone(440.0f, 1.0f));
  source.Play();
  Tick();
  engine::Destroy(object);
  Tick(2);
  if (audio) {
    EXPECT_EQ(audio->ActiveSources(), 0);
    EXPECT_EQ(audio->VoicesInUse(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, SourceStates, ::testing::Values(Mode::Loopback, Mode::Off, Mode::NoSystem), ModeName);

}  // namespace
}  // namespace ragduel::testing
