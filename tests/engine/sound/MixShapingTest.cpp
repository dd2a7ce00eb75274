// What shapes the game's mix: clips queued to follow each other without a gap, the headroom and
// the output limiter, the music's ducking under loud effects, and the recording of the mix.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "SoundFixture.h"

namespace ragduel::testing {
namespace {

constexpr std::size_t TenMilliseconds = MixRate / 100;  // frames

// A constant-amplitude tone: its RMS falls only where the mix has a gap.
std::shared_ptr<sound::AudioClip> Level(float hz, float seconds, float amplitude) {
  std::vector<float> samples(static_cast<std::size_t>(std::lround(seconds * MixRate)));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] =
        amplitude * static_cast<float>(std::sin(2.0 * 3.14159265358979 * hz * static_cast<double>(i) / MixRate));
  return sound::AudioClip::FromFloatSamples("level", samples, 1, MixRate);
}

class QueuedClips : public SoundFixture, public ::testing::WithParamInterface<sound::AudioOutput> {
 protected:
  void SetUp() override { Open(GetParam()); }
};

// A queued clip takes over on the same source at the next sample: no frame of silence between the
// two, one playback each, and the whole runs exactly as long as both clips, heard or not.
TEST_P(QueuedClips, FollowTheCurrentClipWithoutAGap) {
  auto first = Level(441.0f, 0.3f, 0.5f);
  auto second = Level(882.0f, 0.3f, 0.5f);
  auto& source = Source(first);
  const auto startedBefore = sound::AudioSource::StartedCount();
  source.Play();
  ASSERT_TRUE(source.QueueClip(second));
  int frames = 0;
  bool switched = false;
  while (source.IsPlaying() && frames < 120) {
    Tick();
    ++frames;
    if (source.Clip() == second && !switched) {
      switched = true;
      EXPECT_EQ(source.QueuedStarts(), 1u);
      EXPECT_EQ(source.QueuedClip(), nullptr);
    }
  }
  EXPECT_TRUE(switched);
  EXPECT_NEAR(frames, 36, 1) << "0.6 s of sound at 60 frames a second";
  EXPECT_EQ(sound::AudioSource::StartedCount() - startedBefore, 2u);
  if (GetParam() == sound::AudioOutput::Loopback) {
    const auto left = Channel(audio->TakeCapturedSamples(), 0, 0, static_cast<std::size_t>(0.6 * MixRate) - 64);
    EXPECT_GT(QuietestWindow(left, TenMilliseconds), 0.1f) << "a gap between the two clips";
  }
}

TEST_P(QueuedClips, NeedTheSameFormatAndWaitWhileTheClipLoops) {
  auto& source = Source(Level(441.0f, 0.2f, 0.5f));
  EXPECT_FALSE(
      source.QueueClip(sound::AudioClip::FromFloatSamples("stereo", std::vector<float>(200, 0.1f), 2, MixRate)));
  EXPECT_FALSE(
      source.QueueClip(sound::AudioClip::FromFloatSamples("slow", std::vector<float>(200, 0.1f), 1, MixRate / 2)));
  EXPECT_EQ(source.QueuedClip(), nullptr);

  auto next = Level(882.0f, 0.2f, 0.5f);
  source.SetLoop(true);
  source.Play();
  ASSERT_TRUE(source.QueueClip(next));
  Tick(30);
  EXPECT_NE(source.Clip(), next) << "a looping clip never reaches its end";
  source.SetLoop(false);
  Tick(15);
  EXPECT_EQ(source.Clip(), next);
  EXPECT_TRUE(source.IsPlaying());
  source.Stop();
  EXPECT_EQ(source.QueuedClip(), nullptr) << "a stop drops the queue";
}

INSTANTIATE_TEST_SUITE_P(Outputs, QueuedClips, ::testing::Values(sound::AudioOutput::Loopback, sound::AudioOutput::Off),
                         [](const auto& info) {
                           return info.param == sound::AudioOutput::Loopback ? "Loopback" : "Off";
                         });

class MixShaping : public SoundFixture {};

// Eight full-scale tones at once: far over full scale plain, held under it by the limiter, and
// the headroom lowers every source alike.
TEST_F(MixShaping, TheLimiterHoldsTheMixUnderFullScaleAndHeadroomLowersIt) {
  struct Case {
    const char* name;
    bool limiter;
    float headroom;
    float minPeak, maxPeak;
  };
  for (const Case& c : {Case{"plain", false, 1.0f, 2.0f, 100.0f}, Case{"limited", true, 1.0f, 0.8f, 1.0f},
                        Case{"headroom", false, 0.5f, 1.0f, 50.0f}}) {
    SCOPED_TRACE(c.name);
    Open({.output = sound::AudioOutput::Loopback, .headroom = c.headroom, .outputLimiter = c.limiter});
    std::vector<sound::AudioSource*> sources;
    for (int i = 0; i < 8; ++i) {
      sources.push_back(&Source(Level(441.0f, 1.0f, 1.0f)));
      sources.back()->Play();
    }
    Tick(30);
    const auto mix = audio->TakeCapturedSamples();
    const float peak = Peak(Channel(mix, 0, 5 * 735));
    EXPECT_GE(peak, c.minPeak);
    EXPECT_LE(peak, c.maxPeak);
    for (auto* source : sources) source->GetGameObject().SetActive(false);
    Tick();
  }
}

TEST_F(MixShaping, LoudEffectsDuckTheMusicWhichComesBackAfterTheHold) {
  Open({.output = sound::AudioOutput::Loopback,
        .outputLimiter = false,
        .ducking = {.triggerLevel = 0.6f, .depth = 0.25f, .hold = 0.2f, .release = 0.5f}});
  auto& music = Source(Level(441.0f, 3.0f, 0.5f), "Music");
  music.SetGroup(sound::SoundGroup::Music);
  music.Play();
  Tick(10);
  const float full = Rms(Channel(audio->TakeCapturedSamples(), 0, 5 * 735));

  // Quiet: volume x peak below the trigger level.
  auto& step = Source(Level(3000.0f, 0.1f, 0.5f), "Step");
  step.SetVolume(0.8f);
  step.Play();
  Tick();
  EXPECT_FLOAT_EQ(audio->DuckGain(), 1.0f);

  auto& hit = Source(Level(3000.0f, 0.05f, 0.9f), "Hit");
  hit.Play();
  Tick();
  EXPECT_FLOAT_EQ(audio->DuckGain(), 0.25f) << "down at once";
  Tick(10);  // 0.2 s of hold from the hit's frame
  EXPECT_FLOAT_EQ(audio->DuckGain(), 0.25f);
  audio->TakeCapturedSamples();
  Tick(2);
  EXPECT_GT(audio->DuckGain(), 0.25f);
  EXPECT_LT(audio->DuckGain(), 1.0f);
  Tick(40);
  EXPECT_FLOAT_EQ(audio->DuckGain(), 1.0f) << "back within the release";
  audio->TakeCapturedSamples();
  Tick(10);
  EXPECT_NEAR(Rms(Channel(audio->TakeCapturedSamples(), 0, 2 * 735)) / full, 1.0f, 0.02f);

  hit.Play();
  Tick(3);
  audio->TakeCapturedSamples();
  Tick(3);
  // The hit has ended: what is left is the music, at a quarter of its level.
  EXPECT_NEAR(Rms(Channel(audio->TakeCapturedSamples(), 0, 735)) / full, 0.25f, 0.02f);
}

TEST_F(MixShaping, ARecordingHoldsExactlyTheMixAndTheSameMixWritesTheSameBytes) {
  engine::TemporaryDirectory directory("wav-recorder");
  auto record = [&](const std::filesystem::path& file) {
    Open(sound::AudioOutput::Loopback);
    auto recorder = sound::WavRecorder::Record(*audio, file);
    EXPECT_TRUE(recorder.Ok()) << (recorder.Ok() ? "" : recorder.ErrorMessage());
    auto& source = Source(Level(441.0f, 0.2f, 0.5f));
    source.Play();
    Tick(30);
    source.GetGameObject().SetActive(false);
    EXPECT_EQ(recorder.Value()->FramesWritten(), 30 * 735);
    return audio->TakeCapturedSamples();  // the recorder finishes its file as it goes
  };
  const auto mix = record(directory.Path() / "a.wav");
  record(directory.Path() / "b.wav");
  auto bytes = [](const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::string a = bytes(directory.Path() / "a.wav");
  EXPECT_EQ(a, bytes(directory.Path() / "b.wav"));
  const std::size_t data = a.find("data");
  ASSERT_NE(data, std::string::npos);
  ASSERT_EQ(a.size() - (data + 8), mix.size() * sizeof(float));
  EXPECT_EQ(std::memcmp(a.data() + data + 8, mix.data(), mix.size() * sizeof(float)), 0) << "the exact float mix";

  Open(sound::AudioOutput::Off);
  auto refused = sound::WavRecorder::Record(*audio, directory.Path() / "off.wav");
  ASSERT_FALSE(refused.Ok());
  EXPECT_NE(refused.ErrorMessage().find("off.wav: cannot record the mix"), std::string::npos);
  auto unwritable = sound::WavRecorder::Create(directory.Path() / "missing" / "x.wav", MixRate, 2);
  ASSERT_FALSE(unwritable.Ok());
  EXPECT_NE(unwritable.ErrorMessage().find("x.wav: cannot write audio"), std::string::npos);
}

}  // namespace
}  // namespace ragduel::testing
