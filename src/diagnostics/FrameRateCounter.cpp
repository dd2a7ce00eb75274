/*
 * Keeps recent frame times in a queue with a running total, so rate and average need no summing;
 * only the worst time walks the queue.
 */
#include "diagnostics/FrameRateCounter.h"

#include <algorithm>

namespace ragduel::diagnostics {

void FrameRateCounter::AddFrame(double seconds) {
  if (!(seconds > 0.0)) return;
  _frames.push_back(seconds);
  _total += seconds;
  // Keep at least the newest frame, even one longer than the whole window.
  while (_frames.size() > 1 && _total - _frames.front() >= _windowSeconds) {
    // With a 0.5 s window, a third frame of 0.25 s drops the first, since the other two still fill
    // it.
    _total -= _frames.front();
    _frames.pop_front();
  }
}

double FrameRateCounter::FramesPerSecond() const {
  return _total > 0.0 ? static_cast<double>(_frames.size()) / _total : 0.0;
}

double FrameRateCounter::AverageMilliseconds() const {
  return _frames.empty() ? 0.0 : _total / static_cast<double>(_frames.size()) * 1000.0;
}

double FrameRateCounter::WorstMilliseconds() const {
  return _frames.empty() ? 0.0 : *std::max_element(_frames.begin(), _frames.end()) * 1000.0;
}

}  // namespace ragduel::diagnostics
