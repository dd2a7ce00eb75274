// The three outputs. The device path runs on OpenAL Soft's null backend: it mixes in real time
// like a sound card, but nothing reaches the speakers and CI needs no card.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "SoundFixture.h"

namespace ragduel::testing {
namespace {

// Before main, so before OpenAL reads its driver list (on the first device it opens). This holds
// for every test of this binary: none of them can reach a real sound card.
const bool nullAudioDriver = [] { return setenv("ALSOFT_DRIVERS", "null", 1) == 0; }();

TEST(AudioOutputDevice, ASourcePlaysInRealTimeAndEnds) {
  ASSERT_TRUE(nullAudioDriver);
  engine::Application app;
  engine::LogCapture log;
  sound::AudioSystem audio(app, {.output = sound::AudioOutput::Device});
  ASSERT_EQ(audio.Output(), sound::AudioOutput::Device);
  EXPECT_GT(audio.OutputFrequency(), 0);
  EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 0);

  auto& source = app.Scenes().CreateScene("Device").CreateGameObject("Source").AddComponent<sound::AudioSource>();
  source.SetClip(Tone(440.0f, 0.25f));
  source.Play();
  EXPECT_FALSE(source.IsVirtual());
  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  // Ticks are free-running here: the device, not the frame delta, sets the pace.
  while (source.IsPlaying() && elapsed() < 10.0) {
    app.Tick(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_GE(elapsed(), 0.15);  // a quarter-second clip, less the device's mixing-ahead
  EXPECT_EQ(audio.VoicesInUse(), 0);
}

TEST(AudioOutputFallback, AMissingDeviceFallsBackToLoopbackWithOneWarning) {
  engine::Application app;
  engine::LogCapture log;
  sound::AudioSystem audio(app, {.output = sound::AudioOutput::Device, .deviceName = "ragduel-test-no-such-device"});
  EXPECT_EQ(audio.Output(), sound::AudioOutput::Loopback);
  EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("no audio device named \"ragduel-test-no-such-device\""));
}

TEST(AudioOutputOff, EveryCallIsAcceptedWithoutADevice) {
  engine::Application app;
  engine::LogCapture log;
  sound::AudioSystem audio(app, {.output = sound::AudioOutput::Off, .captureLoopback = true});
  engine::Scene& scene = app.Scenes().CreateScene("Off");
  auto& source = scene.CreateGameObject("Source").AddComponent<sound::AudioSource>();
  source.SetClip(Tone(440.0f, 0.5f));
  source.SetSpatial(true);
  source.SetDistances(2.0f, 50.0f);
  source.SetVolume(0.5f);
  source.SetMute(true);
  audio.SetMasterVolume(0.5f);
  source.Play();
  source.Pause();
  source.Unpause();
  app.Tick(1.0f / 60.0f);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_TRUE(source.IsVirtual());
  EXPECT_EQ(audio.Output(), sound::AudioOutput::Off);
  EXPECT_EQ(audio.VoiceCount(), 0);
  EXPECT_EQ(audio.OutputFrequency(), 0);
  EXPECT_TRUE(audio.TakeCapturedSamples().empty());
  EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 0);
}

}  // namespace
}  // namespace ragduel::testing
