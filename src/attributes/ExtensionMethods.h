#pragma once
// Index sequences for playlists. Shuffles draw from the application's shared shuffle generator
// (engine::Random::Shuffle()), so a seeded run repeats them; an Application must be current.
#include <vector>

namespace ragduel::attributes {

class ExtensionMethods {
 public:
  // 0, 1, ..., count-1 (empty for count <= 0).
  static std::vector<int> GenerateNumsArray(int count);
  static std::vector<int> GenerateShuffledNumsArray(int count);
  // Uniform in place: for n from the length down to 2, swap element n-1 with a uniform k in [0, n).
  static void Shuffle(std::vector<int>& array);
};

}  // namespace ragduel::attributes
