// What the loopback device actually mixes: levels, rates, placement, and how voices are shared.
#include <gtest/gtest.h>

#include "SoundFixture.h"

namespace ragduel::testing {
namespace {

constexpr std::size_t FrameSamples = MixRate / 60;  // stereo frames per tick

class LoopbackMix : public SoundFixture {
 protected:
  void SetUp() override { Open(sound::AudioOutput::Loopback); }

  // Left-channel RMS of ticks [5, 25) of `source` playing a 1 s tone, after gain ramps settle.
  float SteadyLevel(sound::AudioSource& source) {
    audio->TakeCapturedSamples();
    source.Play();
    Tick(25);
    source.Stop();
    return Rms(Channel(audio->TakeCapturedSamples(), 0, 5 * FrameSamples, 25 * FrameSamples));
  }
};

TEST_F(LoopbackMix, LevelFollowsVolumeMuteMasterAndGroupVolumes) {
  auto& source = Source(Tone(441.0f, 1.0f));
  const float full = SteadyLevel(source);
  EXPECT_GT(full, 0.1f);  // a 0.5 amplitude sine, centred: about 0.35 * 0.71 per channel

  struct Case {
    float volume;
    bool mute;
    float master;
    sound::SoundGroup group = sound::SoundGroup::Effects;
    float music = 1.0f;    // the music group's volume
    float effects = 1.0f;  // the effects group's volume
    float expected = 0.0f;  // fraction of the full level
  };
  using sound::SoundGroup;
  for (const Case& c : {Case{0.5f, false, 1.0f, SoundGroup::Effects, 1.0f, 1.0f, 0.5f},
                        Case{0.1f, false, 1.0f, SoundGroup::Effects, 1.0f, 1.0f, 0.1f},
                        Case{1.0f, true, 1.0f, SoundGroup::Effects, 1.0f, 1.0f, 0.0f},
                        Case{1.0f, false, 0.25f, SoundGroup::Effects, 1.0f, 1.0f, 0.25f},
                        Case{0.0f, false, 1.0f, SoundGroup::Effects, 1.0f, 1.0f, 0.0f},
                        // A group's volume scales its own sources only, on top of the rest.
                        Case{1.0f, false, 1.0f, SoundGroup::Music, 0.5f, 1.0f, 0.5f},
                        Case{1.0f, false, 1.0f, SoundGroup::Effects, 0.5f, 1.0f, 1.0f},
                        Case{0.5f, false, 0.5f, SoundGroup::Effects, 1.0f, 0.5f, 0.125f},
                        Case{1.0f, false, 1.0f, SoundGroup::Music, 0.0f, 1.0f, 0.0f}}) {
    source.SetVolume(c.volume);
    source.SetMute(c.mute);
    source.SetGroup(c.group);
    audio->SetMasterVolume(c.master);
    audio->SetGroupVolume(SoundGroup::Music, c.music);
    audio->SetGroupVolume(SoundGroup::Effects, c.effects);
    EXPECT_NEAR(SteadyLevel(source) / full, c.expected, 0.02f)
        << "volume " << c.volume << " mute " << c.mute << " master " << c.master << " music " << c.music
        << " effects " << c.effects;
  }
  audio->SetGroupVolume(sound::SoundGroup::Music, 1.0f);
  audio->SetGroupVolume(sound::SoundGroup::Effects, 1.0f);
  source.SetGroup(sound::SoundGroup::Effects);
  // Turning a group down reaches a source that is already playing.
  source.SetVolume(1.0f);
  audio->SetMasterVolume(1.0f);
  source.Play();
  Tick(3);
  audio->SetGroupVolume(sound::SoundGroup::Effects, 0.5f);
  audio->TakeCapturedSamples();
  Tick(10);
  EXPECT_NEAR(Rms(Channel(audio->TakeCapturedSamples(), 0, 2 * FrameSamples)) / full, 0.5f, 0.02f);
  source.Stop();
  audio->SetGroupVolume(sound::SoundGroup::Effects, 1.0f);
  // Unmuting brings the sound back while it plays.
  source.SetVolume(1.0f);
  source.SetMute(true);
  audio->SetMasterVolume(1.0f);
  source.Play();
  Tick(3);
  source.SetMute(false);
  audio->TakeCapturedSamples();
  Tick(10);
  EXPECT_NEAR(Rms(Channel(audio->TakeCapturedSamples(), 0, 2 * FrameSamples)) / full, 1.0f, 0.02f);
}

TEST_F(LoopbackMix, PitchTwoDoublesTheTonesZeroCrossings) {
  auto& source = Source(Tone(441.0f, 2.0f));
  auto crossingsAt = [&](float pitch) {
    source.SetPitch(pitch);
    audio->TakeCapturedSamples();
    source.Play();
    Tick(40);
    source.Stop();
    return ZeroCrossings(Channel(audio->TakeCapturedSamples(), 0, 10 * FrameSamples, 40 * FrameSamples));
  };
  const int normal = crossingsAt(1.0f);
  EXPECT_NEAR(normal, 882 / 2, 4);  // 441 Hz over 0.5 s: two crossings per period
  EXPECT_NEAR(crossingsAt(2.0f), 2 * normal, 6);
}

TEST_F(LoopbackMix, SpatialSourcesPanByListenerAndPosition) {
  struct Case {
    const char* name;
    bool spatial;
    engine::Vec3 position;
    float listenerYawDegrees;  // 180: the listener looks along -Z, so +X is on its left
    int louder;                // 0 left, 1 right, -1 neither
  };
  const Case cases[] = {
      {"3D right", true, {3.0f, 0.0f, 0.0f}, 0.0f, 1},
      {"3D left", true, {-3.0f, 0.0f, 0.0f}, 0.0f, 0},
      {"3D right, listener turned", true, {3.0f, 0.0f, 0.0f}, 180.0f, 0},
      {"2D ignores position", false, {3.0f, 0.0f, 0.0f}, 0.0f, -1},
  };
  auto& listener = Create("Ears").AddComponent<sound::AudioListener>();
  auto& source = Source(Tone(441.0f, 1.0f));
  for (const Case& c : cases) {
    listener.GetTransform().SetRotation(glm::angleAxis(glm::radians(c.listenerYawDegrees), engine::Axis::Up));
    source.GetTransform().SetPosition(c.position);
    source.SetSpatial(c.spatial);
    audio->TakeCapturedSamples();
    source.Play();
    Tick(20);
    source.Stop();
    const auto mix = audio->TakeCapturedSamples();
    const float left = Rms(Channel(mix, 0, 5 * FrameSamples)), right = Rms(Channel(mix, 1, 5 * FrameSamples));
    ASSERT_GT(left + right, 0.01f) << c.name;
    if (c.louder < 0)
      EXPECT_NEAR(left / right, 1.0f, 0.01f) << c.name;
    else
      EXPECT_GT(c.louder == 1 ? right / left : left / right, 1.5f) << c.name;
  }
}

TEST_F(LoopbackMix, StereoClipsKeepTheirChannelsEvenWhenSpatial) {
  std::vector<float> leftOnly(2 * MixRate / 2);  // half a second, interleaved
  for (std::size_t f = 0; f < leftOnly.size() / 2; ++f)
    leftOnly[2 * f] = 0.5f * static_cast<float>(std::sin(2.0 * 3.14159265358979 * 441.0 * f / MixRate));
  auto& source = Source(sound::AudioClip::FromFloatSamples("left", leftOnly, 2, MixRate));
  source.SetSpatial(true);  // a stereo clip stays 2D
  source.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
  source.Play();
  EXPECT_NEAR(FramesUntilStopped(source), 30, 1);
  const auto mix = audio->TakeCapturedSamples();
  const float left = Rms(Channel(mix, 0, 2 * FrameSamples, 28 * FrameSamples));
  const float right = Rms(Channel(mix, 1, 2 * FrameSamples, 28 * FrameSamples));
  EXPECT_GT(left, 0.1f);
  EXPECT_LT(right, 0.01f * left);
}

TEST_F(LoopbackMix, DistanceAttenuatesSpatialSources) {
  auto& source = Source(Tone(441.0f, 1.0f));
  source.SetSpatial(true);
  source.SetDistances(1.0f, 100.0f);
  source.GetTransform().SetPosition({0.0f, 0.0f, 1.0f});
  const float near = SteadyLevel(source);
  source.GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
  // Inverse distance: four times the reference distance is a quarter of the level.
  EXPECT_NEAR(SteadyLevel(source) / near, 0.25f, 0.03f);
}

TEST_F(LoopbackMix, MixKeepsPaceWithTheClockForAnyFrameDelta) {
  for (const float delta : {1.0f / 60.0f, 1.0f / 59.0f, 1.0f / 144.0f, 0.0173f}) {
    audio->TakeCapturedSamples();
    const int ticks = static_cast<int>(std::lround(2.0f / delta));
    Tick(ticks, delta);
    const double expected = static_cast<double>(ticks) * delta * MixRate;
    EXPECT_NEAR(static_cast<double>(audio->TakeCapturedSamples().size() / 2), expected, 1.0) << "delta " << delta;
  }
}

class VoicePool : public SoundFixture {};

TEST_F(VoicePool, OldestNonLoopingSourceGoesOnUnheardAndGetsItsVoiceBack) {
  Open(sound::AudioOutput::Loopback, 2);
  ASSERT_EQ(audio->VoiceCount(), 2);
  auto& first = Source(Tone(300.0f, 1.0f), "First");
  auto& second = Source(Tone(400.0f, 2.0f), "Second");
  auto& third = Source(Tone(500.0f, 0.5f), "Third");
  first.Play();
  Tick();
  second.Play();
  Tick();
  third.Play();
  EXPECT_TRUE(first.IsVirtual());
  EXPECT_TRUE(first.IsPlaying());
  EXPECT_FALSE(second.IsVirtual());
  EXPECT_FALSE(third.IsVirtual());

  // The third ends after 0.5 s; its voice goes back to the first, which went on meanwhile.
  Tick(31);
  EXPECT_FALSE(third.IsPlaying());
  EXPECT_FALSE(first.IsVirtual());
  EXPECT_NEAR(first.Time(), 33.0f / 60.0f, 0.02f);
  EXPECT_NEAR(FramesUntilStopped(first), 60 - 33, 1);
}

TEST_F(VoicePool, WhenEveryVoiceLoopsANewSourcePlaysUnheardWithAWarning) {
  Open(sound::AudioOutput::Loopback, 2);
  auto& music = Source(Tone(200.0f, 1.0f), "Music");
  auto& ambience = Source(Tone(250.0f, 1.0f), "Ambience");
  music.SetLoop(true);
  ambience.SetLoop(true);
  music.Play();
  ambience.Play();
  auto& hit = Source(Tone(600.0f, 1.0f), "Hit");
  hit.Play();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "All 2 audio voices play looping sounds: 'Hit' plays unheard"), 1);
  EXPECT_TRUE(hit.IsVirtual());
  EXPECT_FALSE(music.IsVirtual());

  ambience.Stop();
  Tick();
  EXPECT_FALSE(hit.IsVirtual());
  EXPECT_TRUE(hit.IsPlaying());
}

TEST_F(VoicePool, PlaybacksOutliveTheAudioSystemAndBuffersOfDroppedClipsAreFreed) {
  Open(sound::AudioOutput::Loopback);
  auto& source = Source(Tone(440.0f, 1.0f));
  source.Play();
  Tick(10);
  EXPECT_EQ(audio->DeviceBufferCount(), 1u);
  source.Stop();
  source.SetClip(nullptr);
  Tick(64);  // buffers of clips nobody holds are swept at least this often
  EXPECT_EQ(audio->DeviceBufferCount(), 0u);

  source.SetClip(Tone(440.0f, 1.0f));
  source.Play();
  Tick(10);
  audio.reset();  // the playback goes on unheard and still ends on time
  EXPECT_TRUE(source.IsVirtual());
  EXPECT_NEAR(FramesUntilStopped(source), 50, 1);
}

}  // namespace
}  // namespace ragduel::testing
