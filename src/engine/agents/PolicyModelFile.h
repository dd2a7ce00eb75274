#pragma once
// PolicyModelFile: reads and writes policy model files.
//
// Layout: an 8-byte little-endian header length N; N bytes of JSON (padded with spaces so the
// data starts on an 8-byte boundary); then raw little-endian float32 data. The JSON maps each
// tensor name to {"dtype": "F32", "shape": [...], "data_offsets": [begin, end)} (bytes, from
// the start of the data) and holds a "__metadata__" object:
//   {"format": "ragduel-policy", "version": 1, "observationSize": 5, "branchSizes": [3, 3],
//    "hiddenSizes": [64, 64], "activation": "tanh" | "relu", "normalisation": true,
//    "training": {"physicsSteps": 0, "decisions": 0, "seed": 0, "meanEpisodeReward": 0.0,
//                 "meanEpisodeLength": 0.0}}
// "training" is optional (the trainer writes it; hand-set models have none) and checked when present.
// Tensors (matrices row-major, [out, in]): "normaliser.mean", "normaliser.std" [observations]
// when normalisation is on; "trunk.<i>.weight", "trunk.<i>.bias"; "head.<b>.weight",
// "head.<b>.bias". Every one of them must be present, and no other.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "engine/agents/BehaviourDescription.h"
#include "engine/agents/PolicyModel.h"
#include "engine/core/Result.h"

namespace ragduel::engine::agents {

class PolicyModelFile {
 public:
  static constexpr std::string_view FormatName = "ragduel-policy";
  static constexpr int Version = 1;

  // `expected`, when given, must match the file's observation and branch sizes. Errors name
  // `fileName`, the place in the file and what was expected.
  static Result<PolicyModel> Parse(std::span<const std::uint8_t> bytes, std::string_view fileName,
                                   const BehaviourDescription* expected = nullptr);
  static Result<PolicyModel> Load(const std::filesystem::path& path, const BehaviourDescription* expected = nullptr);
  // The same, naming the file `fileName` in errors ("content/policies/fight.policy").
  static Result<PolicyModel> Load(const std::filesystem::path& path, std::string_view fileName,
                                  const BehaviourDescription* expected);

  static std::vector<std::uint8_t> Serialize(const PolicyModel& model);
  static Status Write(const std::filesystem::path& path, const PolicyModel& model);
};

}  // namespace ragduel::engine::agents
