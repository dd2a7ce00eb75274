/*
 * Builds ascending index lists and shuffles int lists in place. A shuffled list is the ascending
 * one passed through the same Shuffle that callers can apply to their own lists.
 */
#include "attributes/ExtensionMethods.h"

#include <numeric>
#include <utility>

#include "engine/core/Random.h"

namespace ragduel::attributes {

std::vector<int> ExtensionMethods::GenerateNumsArray(int count) {
  std::vector<int> numbers(count > 0 ? static_cast<std::size_t>(count) : 0);
  std::iota(numbers.begin(), numbers.end(), 0);
  return numbers;
}

std::vector<int> ExtensionMethods::GenerateShuffledNumsArray(int count) {
  auto numbers = GenerateNumsArray(count);
  Shuffle(numbers);
  return numbers;
}

void ExtensionMethods::Shuffle(std::vector<int>& array) {
  // Returns before touching the generator, so short lists do not advance its sequence.
  if (array.size() < 2) return;
  engine::Random& random = engine::Random::Shuffle();
  // For three elements, n = 3 settles slot 2, then n = 2 settles slots 1 and 0.
  for (std::size_t n = array.size(); n >= 2; --n) {
    const auto k = static_cast<std::size_t>(random.Range(0, static_cast<int>(n)));
    std::swap(array[k], array[n - 1]);
  }
}

}  // namespace ragduel::attributes
