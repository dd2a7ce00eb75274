#pragma once
// FrameRateCounter: frame rate and frame times over a sliding window of real time, for the
// developer overlay. Frames are given in unscaled seconds, so a paused game still counts.
#include <deque>

namespace ragduel::diagnostics {

class FrameRateCounter {
 public:
  explicit FrameRateCounter(double windowSeconds = 0.5) : _windowSeconds(windowSeconds) {}

  // One frame that took `seconds`; frames of 0 or less (or NaN) are not counted.
  void AddFrame(double seconds);

  // Frames per second over the window: frames counted / their total time. 0 before any frame.
  double FramesPerSecond() const;
  double AverageMilliseconds() const;
  double WorstMilliseconds() const;  // the longest frame in the window

 private:
  double _windowSeconds;
  std::deque<double> _frames;  // seconds, oldest first; their sum stays within the window
  double _total = 0.0;
};

}  // namespace ragduel::diagnostics
