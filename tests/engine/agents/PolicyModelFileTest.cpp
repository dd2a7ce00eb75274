// Model files: a bit-identical round trip, and files that must be refused with a message that
// names the file, the place in it and what was expected.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "AgentsTestKit.h"
#include "engine/core/Paths.h"

namespace ragduel::testing {
namespace {

using agents::PolicyModel;
using agents::PolicyModelFile;
using Bytes = std::vector<std::uint8_t>;
using Json = nlohmann::json;

// A file that fits behaviour "Fight", from which the edited cases start: an 8-byte header length,
// the JSON header, then the floats of all tensors.
Bytes TinyFile() { return PolicyModelFile::Serialize(PolicyModel(TinyNetwork())); }

// Splits a file into its JSON header and data, lets `edit` change them, and joins them again.
Bytes Edited(const std::function<void(Json&, Bytes&)>& edit) {
  const Bytes file = TinyFile();
  std::uint64_t length = 0;
  std::memcpy(&length, file.data(), 8);
  Json header = Json::parse(file.begin() + 8, file.begin() + 8 + static_cast<long>(length));
  // Tensor offsets count from the first byte after the header, so an edit that makes the header
  // longer or shorter leaves them right.
  Bytes data(file.begin() + 8 + static_cast<long>(length), file.end());
  edit(header, data);
  const std::string text = header.dump();
  // Sized once and filled in place: GCC 12 warns falsely (-Warray-bounds) on inserting into a
  // vector of 8 bytes.
  Bytes out(8 + text.size() + data.size());
  // The length is taken after the edit, so the changed header is still read whole and the case
  // reaches the check it is for. No padding is added: an edited file's size need not be a multiple
  // of 4.
  const std::uint64_t newLength = text.size();
  std::memcpy(out.data(), &newLength, 8);
  std::copy(text.begin(), text.end(), out.begin() + 8);
  std::copy(data.begin(), data.end(), out.begin() + 8 + static_cast<long>(text.size()));
  return out;
}

// `index` counts floats over the whole data, not within one tensor: in the tiny file 0-1 are the
// mean and 2-3 the std, so 5 is the second float of trunk.0.weight. It must stay below 25 there,
// as nothing checks it.
void PutFloat(Bytes& data, std::size_t index, float value) { std::memcpy(data.data() + index * 4, &value, 4); }

// Checks the loaded model in two ways: it must serialise to the same bytes, and its tensors must
// match the original in memory. The second is needed because a value lost in Serialize would be
// missing from both byte strings alike.
TEST(PolicyModelFileTest, RoundTripIsBitIdentical) {
  const PolicyModel original(TinyNetwork(agents::Activation::Relu));
  const Bytes bytes = PolicyModelFile::Serialize(original);
  // The data ends the file and is made of 4-byte floats, so this holds only if the header ends,
  // and the data starts, on a multiple of 4.
  EXPECT_EQ(bytes.size() % 4, 0u);
  const auto path = ScratchPath("roundtrip.policy");
  ASSERT_TRUE(PolicyModelFile::Write(path, original).Ok());
  auto loaded = PolicyModelFile::Load(path);
  // Removed before the assertion, which returns from the test on failure and would leave the file
  // behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(loaded.Ok()) << loaded.ErrorMessage();
  EXPECT_EQ(PolicyModelFile::Serialize(loaded.Value()), bytes);

  const auto& a = original.Network();
  const auto& b = loaded.Value().Network();
  EXPECT_EQ(b.activation, agents::Activation::Relu);
  EXPECT_TRUE(b.normalise);
  // Sizes are compared first, so memcmp does not run past the smaller matrix. Comparing bytes is
  // stricter than ==: it tells 0 from -0.
  auto same = [](const auto& x, const auto& y) {
    return x.rows() == y.rows() && x.cols() == y.cols() &&
           std::memcmp(x.data(), y.data(), sizeof(float) * x.size()) == 0;
  };
  EXPECT_TRUE(same(a.mean, b.mean) && same(a.std, b.std));
  for (std::size_t i = 0; i < a.trunkWeights.size(); ++i)
    EXPECT_TRUE(same(a.trunkWeights[i], b.trunkWeights[i]) && same(a.trunkBiases[i], b.trunkBiases[i]));
  ASSERT_EQ(b.headWeights.size(), 2u);
  for (std::size_t h = 0; h < 2; ++h)
    EXPECT_TRUE(same(a.headWeights[h], b.headWeights[h]) && same(a.headBiases[h], b.headBiases[h]));
}

// Heads alone: without a trunk the 4 x 3 head weight reads the observation directly, so
// ObservationSize must come out as its 3 columns.
TEST(PolicyModelFileTest, NetworkWithoutTrunkOrNormaliserLoads) {
  agents::Mlp<float> linear;
  linear.headWeights = {Eigen::MatrixXf::Constant(4, 3, 0.5f)};
  linear.headBiases = {Eigen::VectorXf::LinSpaced(4, -1.0f, 1.0f)};
  const Bytes bytes = PolicyModelFile::Serialize(PolicyModel(linear));
  auto loaded = PolicyModelFile::Parse(bytes, "linear.policy");
  ASSERT_TRUE(loaded.Ok()) << loaded.ErrorMessage();
  EXPECT_EQ(loaded.Value().ObservationSize(), 3);
  EXPECT_EQ(PolicyModelFile::Serialize(loaded.Value()), bytes);
}

TEST(PolicyModelFileTest, TrainingSummaryRoundTripsExactly) {
  // Values that a narrower number type would spoil: 123456789012 needs more than 32 bits, 2^64 - 1
  // fits neither a signed 64-bit integer nor a double exactly, and the negative fraction has more
  // digits than a float keeps.
  const agents::TrainingSummary summary{123456789012, 5000, 0xFFFFFFFFFFFFFFFFull, -0.123456789012345, 17.25};
  const Bytes bytes = PolicyModelFile::Serialize(PolicyModel(TinyNetwork(), summary));
  auto loaded = PolicyModelFile::Parse(bytes, "trained.policy");
  ASSERT_TRUE(loaded.Ok()) << loaded.ErrorMessage();
  ASSERT_TRUE(loaded.Value().Training().has_value());
  EXPECT_EQ(*loaded.Value().Training(), summary);
  EXPECT_EQ(PolicyModelFile::Serialize(loaded.Value()), bytes);
}

// The first shipped policies (hand-set, kept here as they were written) predate training
// summaries: they load, carry none, and write back to the same bytes.
TEST(PolicyModelFileTest, FilesWithoutATrainingSummaryLoadUnchanged) {
  for (const char* name : {"hand-set-fight.policy", "hand-set-locomotion.policy"}) {
    const auto path = std::filesystem::path(RAGDUEL_SOURCE_DIR) / "tests" / "engine" / "agents" / "data" / name;
    std::ifstream in(path, std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened gives no bytes rather than an exception, so a wrong path shows
    // up here.
    ASSERT_FALSE(bytes.empty()) << path;
    auto loaded = PolicyModelFile::Parse(bytes, name);
    ASSERT_TRUE(loaded.Ok()) << loaded.ErrorMessage();
    EXPECT_FALSE(loaded.Value().Training().has_value()) << name;
    EXPECT_EQ(PolicyModelFile::Serialize(loaded.Value()), bytes) << name;
  }
}

struct RejectCase {
  const char* name;
  // Called inside the test, so the bytes are built when the case runs and not while the static
  // table is set up.
  std::function<Bytes()> file;
  const char* message;
};

class RejectedFiles : public ::testing::TestWithParam<RejectCase> {};

TEST_P(RejectedFiles, NameTheFileThePlaceAndWhatWasExpected) {
  const agents::BehaviourDescription fight = TinyDescription();
  // The name is only a label for the messages. Passing `fight` adds the comparison with its 2
  // observations and branches [3,2], which the cases "OfAnotherBehaviour" need.
  auto result = PolicyModelFile::Parse(GetParam().file(), "fight.policy", &fight);
  ASSERT_FALSE(result.Ok());
  EXPECT_EQ(result.ErrorMessage(), GetParam().message);
}

// The tiny file's data: mean 2, std 2, trunk 4 + 2, head.0 6 + 3, head.1 4 + 2 floats = 100 bytes.
const RejectCase RejectCases[] = {
    {"TooShort",
     [] {
       return Bytes{1, 0, 0};
     },
     "fight.policy: header length: expected 8 bytes, the file has 3"},
    {"HeaderPastEnd", [] { return Bytes{16, 0, 0, 0, 0, 0, 0, 0, '{', '}'}; },
     "fight.policy: header: expected 16 bytes of JSON, the file has 2 after the length"},
    {"NotJson", [] { return Bytes{3, 0, 0, 0, 0, 0, 0, 0, '{', 'x', '}'}; },
     "fight.policy: header: expected a JSON object"},
    {"UnknownFormat", [] { return Edited([](Json& h, Bytes&) { h["__metadata__"]["format"] = "onnx"; }); },
     "fight.policy: __metadata__.format: expected \"ragduel-policy\", got \"onnx\""},
    {"UnknownVersion", [] { return Edited([](Json& h, Bytes&) { h["__metadata__"]["version"] = 2; }); },
     "fight.policy: __metadata__.version: expected 1, got 2"},
    {"ObservationSizeOfAnotherBehaviour",
     [] { return Edited([](Json& h, Bytes&) { h["__metadata__"]["observationSize"] = 5; }); },
     "fight.policy: __metadata__.observationSize: expected 2 as behaviour \"Fight\" describes, got 5"},
    {"BranchSizesOfAnotherBehaviour",
     [] { return Edited([](Json& h, Bytes&) { h["__metadata__"]["branchSizes"] = {3}; }); },
     "fight.policy: __metadata__.branchSizes: expected [3,2] as behaviour \"Fight\" describes, got [3]"},
    {"ZeroWidthLayer", [] { return Edited([](Json& h, Bytes&) { h["__metadata__"]["hiddenSizes"] = {0}; }); },
     "fight.policy: __metadata__.hiddenSizes: expected an array of integers from 1 to 65536, got 0"},
    {"UnknownActivation", [] { return Edited([](Json& h, Bytes&) { h["__metadata__"]["activation"] = "sigmoid"; }); },
     "fight.policy: __metadata__.activation: expected \"tanh\" or \"relu\""},
    {"ShapeDiffersFromMetadata", [] { return Edited([](Json& h, Bytes&) {
                                        // The metadata still describes one hidden layer of 2 on 2
                                        // observations, so [2,2] is worked out from there and the
                                        // tensor's own shape is what gets refused.
                                        h["trunk.0.weight"]["shape"] = {2, 3};
                                      }); },
     "fight.policy: trunk.0.weight.shape: expected [2,2], got [2,3]"},
    {"HalfFloats", [] { return Edited([](Json& h, Bytes&) { h["head.0.weight"]["dtype"] = "F16"; }); },
     "fight.policy: head.0.weight.dtype: expected \"F32\", got \"F16\""},
    {"OverlappingOffsets", [] { return Edited([](Json& h, Bytes&) {
                                  // Still 8 bytes and inside the data, so only the overlap is
                                  // wrong: head.1.weight holds floats 19 to 22, bytes 76 to 92,
                                  // and the moved bias claims the last 8 of them.
                                  h["head.1.bias"]["data_offsets"] = {84, 92};
                                }); },
     "fight.policy: tensors \"head.1.weight\" and \"head.1.bias\": expected separate byte ranges, "
     "got [76, 92) and [84, 92)"},
    {"OffsetsPastTheData",
     [] { return Edited([](Json& h, Bytes&) {
            // Ranges are half-open, so with 100 bytes of data a start of 100 is already just past
            // the last byte.
            h["head.1.bias"]["data_offsets"] = {100, 108};
          }); },
     "fight.policy: head.1.bias.data_offsets: expected a range within the 100 bytes of data, got [100, 108)"},
    {"RangeOfTheWrongLength",
     [] { return Edited([](Json& h, Bytes&) {
            // Inside the data and clear of its neighbour, but shape [2] needs 2 * 4 = 8 bytes and
            // this range has 4.
            h["head.1.bias"]["data_offsets"] = {92, 96};
          }); },
     "fight.policy: head.1.bias.data_offsets: expected 8 bytes for shape [2], got [92, 96)"},
    {"TruncatedData",
     [] {
       Bytes b = TinyFile();
       // Drops one float while the header keeps its claim: head.1.bias comes last, at [92, 100),
       // and only 96 bytes remain.
       b.resize(b.size() - 4);
       return b;
     },
     "fight.policy: head.1.bias.data_offsets: expected a range within the 96 bytes of data, got [92, 100)"},
    {"NaNWeight",
     [] { return Edited([](Json&, Bytes& d) { PutFloat(d, 5, std::numeric_limits<float>::quiet_NaN()); }); },
     "fight.policy: trunk.0.weight[1]: expected a finite number, got nan"},
    {"InfiniteBias",
     [] { return Edited([](Json&, Bytes& d) { PutFloat(d, 23, std::numeric_limits<float>::infinity()); }); },
     "fight.policy: head.1.bias[0]: expected a finite number, got inf"},
    {"ZeroSpread", [] { return Edited([](Json&, Bytes& d) { PutFloat(d, 3, 0.0f); }); },
     "fight.policy: normaliser.std[1]: expected a positive number, got 0"},
    {"TrainingNotAnObject", [] { return Edited([](Json& h, Bytes&) { h["__metadata__"]["training"] = 5; }); },
     "fight.policy: __metadata__.training: expected an object"},
    {"TrainingStepsNegative",
     [] {
       return Edited([](Json& h, Bytes&) {
         // Each inner pair starts with a string, so nlohmann builds an object from the list and
         // not an array. The other four fields are valid, which leaves -1 as the only cause.
         h["__metadata__"]["training"] = {{"physicsSteps", -1},
                                          {"decisions", 0},
                                          {"seed", 0},
                                          {"meanEpisodeReward", 0.5},
                                          {"meanEpisodeLength", 3.0}};
       });
     },
     "fight.policy: __metadata__.training.physicsSteps: expected a non-negative integer"},
    {"TrainingSeedMissing",
     [] {
       // Both mean fields are missing as well; the expected message relies on seed being checked
       // before them.
       return Edited([](Json& h, Bytes&) { h["__metadata__"]["training"] = {{"physicsSteps", 10}, {"decisions", 2}}; });
     },
     "fight.policy: __metadata__.training.seed: expected a non-negative integer"},
    {"TrainingRewardNotANumber",
     [] {
       return Edited([](Json& h, Bytes&) {
         h["__metadata__"]["training"] = {{"physicsSteps", 10},
                                          {"decisions", 2},
                                          {"seed", 1},
                                          {"meanEpisodeReward", "high"},
                                          {"meanEpisodeLength", 3.0}};
       });
     },
     "fight.policy: __metadata__.training.meanEpisodeReward: expected a number"},
    {"MissingTensor", [] { return Edited([](Json& h, Bytes&) { h.erase("head.1.bias"); }); },
     "fight.policy: head.1.bias: expected a tensor of shape [2]"},
    {"UnknownTensor", [] { return Edited([](Json& h, Bytes&) { h["value.weight"] = h["head.1.bias"]; }); },
     "fight.policy: value.weight: expected no tensor of this name: the network described has none"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RejectedFiles, ::testing::ValuesIn(RejectCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadModelFile {
  const char* name;
  std::function<void(const std::filesystem::path&)> plant;
  const char* message;  // after "<path>: "
};

class BadModelFiles : public ::testing::TestWithParam<BadModelFile> {};

// What stands where a model should is refused with an error naming it, never an exception.
TEST_P(BadModelFiles, AreRefusedNamingTheFile) {
  engine::TemporaryDirectory folder("ragduel-bad-model");
  const std::filesystem::path path = folder.Path() / "fight.policy";
  GetParam().plant(path);
  const agents::BehaviourDescription fight = TinyDescription();
  auto loaded = PolicyModelFile::Load(path, &fight);
  ASSERT_FALSE(loaded.Ok());
  // Load labels its errors with the full path, which is known only at run time, so the table holds
  // just the part after it.
  EXPECT_EQ(loaded.ErrorMessage(), path.string() + ": " + GetParam().message);
}

// The pipe calls for a check of the file type before opening: opening one for reading blocks until
// a writer appears, and here none does. mkfifo ties this suite to POSIX systems.
INSTANTIATE_TEST_SUITE_P(
    Files, BadModelFiles,
    ::testing::Values(BadModelFile{"ADirectory", [](const auto& path) { std::filesystem::create_directory(path); },
                                   "expected a file, got a directory"},
                      BadModelFile{"NamedPipe", [](const auto& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
                                   "expected a regular file, got a pipe, a device or a socket"},
                      BadModelFile{"Missing", [](const auto&) {}, "cannot open: No such file or directory"},
                      BadModelFile{"NulInTheHeader",
                                   [](const auto& path) {
                                     // Byte 8 is the opening brace, so byte 9 is the second
                                     // character of the JSON. The length field is untouched and
                                     // still fits the file.
                                     Bytes bytes = TinyFile();
                                     bytes[9] = 0;  // inside the JSON, which the parser would end there
                                     // The stream is a temporary, closed and flushed at the end of
                                     // this statement, before Load opens the file.
                                     std::ofstream(path, std::ios::binary)
                                         .write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
                                   },
                                   "header: expected a JSON object, got a NUL byte in it"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ragduel::testing
