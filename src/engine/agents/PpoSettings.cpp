/*
 * Checks the trainer's settings in a fixed order and turns the first value outside its range into
 * an error giving the setting's name, the accepted range and the value found. Checking stops
 * there, so a caller with two bad settings hears of the second only after mending the first.
 * Nothing is clamped or corrected, and success means each check passed.
 */
#include "engine/agents/PpoSettings.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace ragduel::engine::agents {

namespace {

Error Bad(const char* name, const char* expected, double got) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", got);
  return Error{std::string("ppo settings: ") + name + ": expected " + expected + ", got " + text};
}

}  // namespace

Status PpoSettings::Validate() const {
  for (int width : hiddenSizes)
    if (width < 1 || width > 65536) return Bad("hiddenSizes", "widths from 1 to 65536", width);
  // The finiteness test matters for infinity, which would pass `v > 0`; NaN fails both tests.
  auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
  auto unit = [](float v) { return std::isfinite(v) && v >= 0.0f && v <= 1.0f; };
  auto nonNegative = [](float v) { return std::isfinite(v) && v >= 0.0f; };
  if (!positive(learningRate)) return Bad("learningRate", "a positive number", learningRate);
  if (!unit(gamma)) return Bad("gamma", "a number from 0 to 1", gamma);
  if (!unit(lambda)) return Bad("lambda", "a number from 0 to 1", lambda);
  if (!positive(clipRange) || clipRange >= 1.0f) return Bad("clipRange", "a number in (0, 1)", clipRange);
  if (epochs < 1) return Bad("epochs", "an integer of at least 1", epochs);
  if (minibatchSize < 1) return Bad("minibatchSize", "an integer of at least 1", minibatchSize);
  if (rolloutSteps < 1) return Bad("rolloutSteps", "an integer of at least 1", rolloutSteps);
  if (!nonNegative(entropyCoefficient)) return Bad("entropyCoefficient", "a non-negative number", entropyCoefficient);
  if (!nonNegative(valueCoefficient)) return Bad("valueCoefficient", "a non-negative number", valueCoefficient);
  if (!positive(maxGradientNorm)) return Bad("maxGradientNorm", "a positive number", maxGradientNorm);
  // Written as a negated range so that NaN, for which both comparisons are false, is rejected too.
  // One itself is excluded because Adam's usual bias correction divides by 1 - beta^t.
  if (!(adam.beta1 >= 0.0f && adam.beta1 < 1.0f)) return Bad("adam.beta1", "a number in [0, 1)", adam.beta1);
  if (!(adam.beta2 >= 0.0f && adam.beta2 < 1.0f)) return Bad("adam.beta2", "a number in [0, 1)", adam.beta2);
  if (!positive(adam.epsilon)) return Bad("adam.epsilon", "a positive number", adam.epsilon);
  return Success();
}

}  // namespace ragduel::engine::agents
