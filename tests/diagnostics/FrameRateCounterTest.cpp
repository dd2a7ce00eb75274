#include <gtest/gtest.h>

#include <cmath>

#include "diagnostics/FrameRateCounter.h"

namespace ragduel::diagnostics {
namespace {

TEST(FrameRateCounterTest, AveragesOverTheWindowAndForgetsOlderFrames) {
  FrameRateCounter counter(0.5);
  EXPECT_EQ(counter.FramesPerSecond(), 0.0);
  for (int i = 0; i < 60; ++i) counter.AddFrame(1.0 / 60.0);
  EXPECT_NEAR(counter.FramesPerSecond(), 60.0, 1e-6);
  // A hitch shows as the worst frame, then slides out of the window.
  counter.AddFrame(0.1);
  EXPECT_NEAR(counter.WorstMilliseconds(), 100.0, 1e-9);
  for (int i = 0; i < 60; ++i) counter.AddFrame(1.0 / 30.0);
  EXPECT_NEAR(counter.FramesPerSecond(), 30.0, 1e-6);
  EXPECT_NEAR(counter.AverageMilliseconds(), 1000.0 / 30.0, 1e-6);
  EXPECT_NEAR(counter.WorstMilliseconds(), 1000.0 / 30.0, 1e-6);
  // Frames of no time (or NaN) are not frames; one frame longer than the window is kept alone.
  counter.AddFrame(0.0);
  counter.AddFrame(std::nan(""));
  EXPECT_NEAR(counter.FramesPerSecond(), 30.0, 1e-6);
  counter.AddFrame(2.0);
  EXPECT_NEAR(counter.FramesPerSecond(), 0.5, 1e-9);
}

}  // namespace
}  // namespace ragduel::diagnostics
