/*
 * Turns a policy model into one byte block and back, where a JSON header describes raw float
 * tensors. Reading validates the header into a Header, derives from it the exact list of tensor
 * slots the network must have, fills each slot from the data, then builds the model from the
 * slots. Writing starts from the model's network, derives the same slot list, fills it and lays
 * the floats out in that order. The slot order is therefore shared by the code that lists, builds
 * and serializes, and a change to one has to be made in all three. Bad input comes back as an
 * error naming file, place and expectation.
 */
#include "engine/agents/PolicyModelFile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/FileReading.h"

namespace ragduel::engine::agents {

namespace {

// Only the tensor floats depend on this, being copied with memcpy both ways. The header length is
// put together and taken apart byte by byte with shifts, so it would work on either byte order.
static_assert(std::endian::native == std::endian::little,
              "float data is copied as is: the file's byte order is the host's");

using Json = nlohmann::json;
// Two widths at this limit give 2^32 floats or 2^34 bytes, so shape arithmetic in 64 bits cannot
// overflow.
constexpr std::int64_t MaxWidth = 1 << 16;  // per layer; bounds allocations before any data is read
constexpr const char* Metadata = "__metadata__";

// Zero columns can mark a vector because IsWidth refuses widths below 1, so no matrix read from a
// file has zero columns. {3, 64} counts 192 floats and {64, 0} counts 64.
struct Shape {
  std::int64_t rows;
  std::int64_t cols;  // 0 for a vector
  std::int64_t Count() const { return cols == 0 ? rows : rows * cols; }
  bool operator==(const Shape&) const = default;
};

// One tensor on its way between file and network. ExpectedTensors sets name and shape and leaves
// values empty; ReadTensor or Serialize fills them later.
struct TensorSlot {
  std::string name;
  Shape shape;
  std::vector<float> values;  // row-major
};

// The decoded metadata object. Serialize fills it by position, so reordering these fields means
// reordering its initializer too.
struct Header {
  int observationSize = 0;
  std::vector<int> branchSizes;
  std::vector<int> hiddenSizes;
  Activation activation = Activation::Tanh;
  bool normalisation = false;
  std::optional<TrainingSummary> training;
};

// Copies its views into the message, so the error may outlive the file name and buffer it was made
// from. The result reads "file: place: what".
Error Fail(std::string_view file, std::string_view place, const std::string& what) {
  return Error{std::string(file) + ": " + std::string(place) + ": " + what};
}

// Built by appending: GCC 12 warns falsely (-Wrestrict) on chains of string operator+.
std::string ListText(std::initializer_list<std::int64_t> values, const char* separator, const char* close) {
  // The text starts as the bracket alone, so a size above 1 means a value was already added and a
  // separator is due.
  std::string text = "[";
  for (std::int64_t value : values) {
    if (text.size() > 1) text += separator;
    text += std::to_string(value);
  }
  text += close;
  return text;
}

// Uses commas without spaces, as Json::dump prints arrays, so the expected and the found shape
// look alike in one message: [3,64] for a matrix, [64] for a vector.
std::string ShapeText(const Shape& shape) {
  return shape.cols == 0 ? ListText({shape.rows}, ",", "]") : ListText({shape.rows, shape.cols}, ",", "]");
}

// Separate from ListText because an initializer_list cannot be made from a vector whose length is
// known only at run time.
std::string SizesText(const std::vector<int>& sizes) {
  std::string text = "[";
  for (int size : sizes) {
    if (text.size() > 1) text += ",";
    text += std::to_string(size);
  }
  text += "]";
  return text;
}

// With %g's six significant digits a float needs about a dozen characters, as in -1.17549e-38, so
// the buffer has ample room.
std::string NumberText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// Closes with a parenthesis because the end is exclusive: bytes 0 to 15 print as [0, 16).
std::string RangeText(std::int64_t begin, std::int64_t end) { return ListText({begin, end}, ", ", ")"); }

// A number written 3.0 is refused, since the parser stores it as floating point. An unsigned value
// too large for int64 turns negative in the conversion and fails the lower bound. Whatever passes
// fits an int, which the callers rely on when they read it as one.
bool IsWidth(const Json& value) {
  return value.is_number_integer() && value.get<std::int64_t>() >= 1 && value.get<std::int64_t>() <= MaxWidth;
}

// Reads a list of layer or branch widths. An empty list is valid only where the caller allows it:
// no hidden layers is a usable network, while no branches is not.
Result<std::vector<int>> ReadWidths(const Json& meta, const char* key, bool allowEmpty, std::string_view file) {
  const std::string place = std::string(Metadata) + "." + key;
  const std::string expected = std::string("expected an array of integers from 1 to ") + std::to_string(MaxWidth);
  auto it = meta.find(key);
  if (it == meta.end() || !it->is_array() || (!allowEmpty && it->empty()))
    return Fail(file, place, expected + (allowEmpty ? "" : " (at least one)"));
  std::vector<int> widths;
  for (const Json& value : *it) {
    if (!IsWidth(value)) return Fail(file, place, expected + ", got " + value.dump());
    widths.push_back(value.get<int>());
  }
  return widths;
}

// The trainer's optional record: counters are non-negative integers, means finite numbers.
Result<TrainingSummary> ReadTraining(const Json& training, std::string_view file) {
  const std::string place = std::string(Metadata) + ".training";
  if (!training.is_object()) return Fail(file, place, "expected an object");
  // Gives a null pointer for an absent key, so the checks below can treat a missing and a mistyped
  // value in one condition.
  auto find = [&](const char* key) {
    auto it = training.find(key);
    return it == training.end() ? nullptr : &*it;
  };
  TrainingSummary summary;
  // Pairs each key with the field it fills, so both counters go through the same check. A count
  // above the int64 range becomes negative when converted and is refused with the truly negative
  // ones.
  for (auto [key, target] : {std::pair{"physicsSteps", &summary.physicsSteps}, {"decisions", &summary.decisions}}) {
    const Json* value = find(key);
    if (value == nullptr || !value->is_number_integer() || value->get<std::int64_t>() < 0)
      return Fail(file, place + "." + key, "expected a non-negative integer");
    *target = value->get<std::int64_t>();
  }
  // Checked apart from the counters because a seed may use all 64 bits. The parser stores
  // non-negative integers as unsigned, so this test also refuses negative and fractional values.
  const Json* seed = find("seed");
  if (seed == nullptr || !seed->is_number_unsigned())
    return Fail(file, place + ".seed", "expected a non-negative integer");
  summary.seed = seed->get<std::uint64_t>();
  for (auto [key, target] : {std::pair{"meanEpisodeReward", &summary.meanEpisodeReward},
                             {"meanEpisodeLength", &summary.meanEpisodeLength}}) {
    // No test for infinity is needed: JSON cannot spell it, and the parser rejects a literal too
    // large for a double, such as 1e999, before this point.
    const Json* value = find(key);
    if (value == nullptr || !value->is_number()) return Fail(file, place + "." + key, "expected a number");
    *target = value->get<double>();
  }
  return summary;
}

// Format and version are checked before the other fields, so a file of another kind or version is
// reported as that and not as having some missing field. The comparison with the expected
// behaviour comes last, when both sizes are known to be well formed.
Result<Header> ReadHeader(const Json& root, std::string_view file, const BehaviourDescription* expected) {
  auto metaIt = root.find(Metadata);
  if (metaIt == root.end() || !metaIt->is_object()) return Fail(file, Metadata, "expected an object");
  const Json& meta = *metaIt;
  const std::string m = Metadata;
  auto format = meta.find("format");
  if (format == meta.end() || !format->is_string() || format->get<std::string>() != PolicyModelFile::FormatName)
    return Fail(file, m + ".format",
                "expected \"" + std::string(PolicyModelFile::FormatName) + "\", got " +
                    (format == meta.end() ? "nothing" : format->dump()));
  auto version = meta.find("version");
  if (version == meta.end() || !version->is_number_integer() ||
      version->get<std::int64_t>() != PolicyModelFile::Version)
    return Fail(file, m + ".version",
                "expected " + std::to_string(PolicyModelFile::Version) + ", got " +
                    (version == meta.end() ? "nothing" : version->dump()));
  Header header;
  auto observations = meta.find("observationSize");
  if (observations == meta.end() || !IsWidth(*observations))
    return Fail(file, m + ".observationSize", "expected an integer from 1 to " + std::to_string(MaxWidth));
  header.observationSize = observations->get<int>();
  // At least one branch is required, whereas the hidden list below may be empty, in which case the
  // heads read the observations directly.
  auto branches = ReadWidths(meta, "branchSizes", false, file);
  if (!branches) return branches.GetError();
  header.branchSizes = std::move(branches).Value();
  auto hidden = ReadWidths(meta, "hiddenSizes", true, file);
  if (!hidden) return hidden.GetError();
  header.hiddenSizes = std::move(hidden).Value();
  auto activation = meta.find("activation");
  // Comparing a JSON value with a string is simply false for other types, so a number or null here
  // falls through to the error.
  if (activation != meta.end() && *activation == "tanh")
    header.activation = Activation::Tanh;
  else if (activation != meta.end() && *activation == "relu")
    header.activation = Activation::Relu;
  else
    return Fail(file, m + ".activation", "expected \"tanh\" or \"relu\"");
  auto normalisation = meta.find("normalisation");
  if (normalisation == meta.end() || !normalisation->is_boolean())
    return Fail(file, m + ".normalisation", "expected true or false");
  header.normalisation = normalisation->get<bool>();

  if (auto training = meta.find("training"); training != meta.end()) {
    auto summary = ReadTraining(*training, file);
    if (!summary) return summary.GetError();
    header.training = summary.Value();
  }

  // Only the interface to the game has to agree: the number of inputs and the branches. Hidden
  // sizes, activation and normalisation are left to the file, so a behaviour accepts networks of
  // any depth.
  if (expected != nullptr) {
    const std::string owner = " as behaviour \"" + expected->name + "\" describes";
    if (header.observationSize != expected->observationSize)
      return Fail(file, m + ".observationSize",
                  "expected " + std::to_string(expected->observationSize) + owner + ", got " +
                      std::to_string(header.observationSize));
    if (header.branchSizes != expected->branchSizes)
      return Fail(file, m + ".branchSizes",
                  "expected " + SizesText(expected->branchSizes) + owner + ", got " + SizesText(header.branchSizes));
  }
  return header;
}

// Every tensor the header's network needs, in file order.
std::vector<TensorSlot> ExpectedTensors(const Header& header) {
  // With 5 observations, hidden sizes 64 and 64, branches 3 and 3 and normalisation on, this lists
  // ten slots: two of [5], then [64,5], [64], [64,64], [64], then [3,64] and [3] for each head.
  std::vector<TensorSlot> slots;
  if (header.normalisation) {
    slots.push_back({"normaliser.mean", {header.observationSize, 0}, {}});
    slots.push_back({"normaliser.std", {header.observationSize, 0}, {}});
  }
  // The input width of the next layer. Each trunk layer replaces it with its own output width, but
  // the heads leave it alone, because they all read the last trunk layer side by side.
  std::int64_t width = header.observationSize;
  for (std::size_t i = 0; i < header.hiddenSizes.size(); ++i) {
    const std::string name = "trunk." + std::to_string(i);
    slots.push_back({name + ".weight", {header.hiddenSizes[i], width}, {}});
    slots.push_back({name + ".bias", {header.hiddenSizes[i], 0}, {}});
    width = header.hiddenSizes[i];
  }
  for (std::size_t b = 0; b < header.branchSizes.size(); ++b) {
    const std::string name = "head." + std::to_string(b);
    slots.push_back({name + ".weight", {header.branchSizes[b], width}, {}});
    slots.push_back({name + ".bias", {header.branchSizes[b], 0}, {}});
  }
  return slots;
}

// Byte range of one tensor, counted from the start of the data. The name points into its
// TensorSlot, so the slot vector must stay alive and must not grow while ranges are in use.
struct Range {
  std::int64_t begin;
  std::int64_t end;
  const std::string* name;
};

// Checks one tensor's entry and copies its floats out of `data`.
Result<Range> ReadTensor(const Json& entry, TensorSlot& slot, std::span<const std::uint8_t> data,
                         std::string_view file) {
  const std::string& name = slot.name;
  if (!entry.is_object()) return Fail(file, name, "expected an object with dtype, shape and data_offsets");
  auto dtype = entry.find("dtype");
  if (dtype == entry.end() || *dtype != "F32")
    return Fail(file, name + ".dtype", "expected \"F32\", got " + (dtype == entry.end() ? "nothing" : dtype->dump()));
  auto shape = entry.find("shape");
  const std::string expectedShape = ShapeText(slot.shape);
  // The rank is compared before any dimension is indexed, and the loop below stops at the first
  // mismatch, so a short array is never read past its end.
  const std::size_t rank = slot.shape.cols == 0 ? 1 : 2;
  bool shapeOk = shape != entry.end() && shape->is_array() && shape->size() == rank;
  for (std::size_t d = 0; shapeOk && d < rank; ++d)
    shapeOk = (*shape)[d].is_number_integer() &&
              (*shape)[d].get<std::int64_t>() == (d == 0 ? slot.shape.rows : slot.shape.cols);
  if (!shapeOk)
    return Fail(file, name + ".shape",
                "expected " + expectedShape + ", got " + (shape == entry.end() ? "nothing" : shape->dump()));
  auto offsets = entry.find("data_offsets");
  if (offsets == entry.end() || !offsets->is_array() || offsets->size() != 2 || !(*offsets)[0].is_number_integer() ||
      !(*offsets)[1].is_number_integer())
    return Fail(file, name + ".data_offsets", "expected [begin, end] byte offsets");
  const std::int64_t begin = (*offsets)[0].get<std::int64_t>();
  const std::int64_t end = (*offsets)[1].get<std::int64_t>();
  const std::int64_t size = static_cast<std::int64_t>(data.size());
  // Checked in this order, the three tests leave 0 <= begin <= end <= size, so the subtraction
  // below cannot overflow and the copy stays inside the data.
  if (begin < 0 || end < begin || end > size)
    return Fail(file, name + ".data_offsets",
                "expected a range within the " + std::to_string(size) + " bytes of data, got " + RangeText(begin, end));
  // Must match exactly: shape [3,64] needs 192 * 4 = 768 bytes, so [0, 768) passes and [0, 772)
  // fails. As the range already lies within the data, the resize after this check never allocates
  // more than the file holds.
  const std::int64_t bytes = slot.shape.Count() * 4;
  if (end - begin != bytes)
    return Fail(
        file, name + ".data_offsets",
        "expected " + std::to_string(bytes) + " bytes for shape " + expectedShape + ", got " + RangeText(begin, end));
  slot.values.resize(static_cast<std::size_t>(slot.shape.Count()));
  // A byte copy also works for offsets that are not multiples of 4, where reading through a float
  // pointer would not be allowed.
  std::memcpy(slot.values.data(), data.data() + begin, static_cast<std::size_t>(bytes));
  for (std::size_t i = 0; i < slot.values.size(); ++i) {
    const float value = slot.values[i];
    const std::string place = name + "[" + std::to_string(i) + "]";
    if (!std::isfinite(value)) return Fail(file, place, "expected a finite number, got " + NumberText(value));
    // A zero spread would divide by zero at every decision; the trainer stores a floor instead.
    if (name == "normaliser.std" && !(value > 0.0f))
      return Fail(file, place, "expected a positive number, got " + NumberText(value));
  }
  return Range{begin, end, &slot.name};
}

// After sorting by start, comparing neighbours is enough: if each range begins at or after the end
// of the one before, no two can overlap. [0, 20) and [20, 40) pass, [0, 20) and [16, 36) fail.
// Gaps between ranges are accepted.
Status CheckSeparate(std::vector<Range> ranges, std::string_view file) {
  std::sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) { return a.begin < b.begin; });
  for (std::size_t i = 1; i < ranges.size(); ++i)
    if (ranges[i].begin < ranges[i - 1].end)
      return Fail(file, "tensors \"" + *ranges[i - 1].name + "\" and \"" + *ranges[i].name + "\"",
                  "expected separate byte ranges, got " + RangeText(ranges[i - 1].begin, ranges[i - 1].end) + " and " +
                      RangeText(ranges[i].begin, ranges[i].end));
  return Success();
}

Mlp<float>::Matrix ToMatrix(const TensorSlot& slot) {
  using RowMajor = Eigen::Matrix<float, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;
  // The map views the slot's floats as row-major and the conversion copies them element by
  // element, so the result has the right layout whatever its own storage order, and does not refer
  // to the slot afterwards.
  return Eigen::Map<const RowMajor>(slot.values.data(), slot.shape.rows, slot.shape.cols);
}

Mlp<float>::Vector ToVector(const TensorSlot& slot) {
  return Eigen::Map<const Eigen::VectorXf>(slot.values.data(), slot.shape.rows);
}

// Takes the slots by position, not by name, so the steps must follow ExpectedTensors exactly:
// normaliser, then weight and bias per trunk layer, then weight and bias per head. Every slot must
// have been filled first.
PolicyModel Build(const Header& header, const std::vector<TensorSlot>& slots) {
  Mlp<float> network;
  network.activation = header.activation;
  network.normalise = header.normalisation;
  std::size_t next = 0;
  if (header.normalisation) {
    network.mean = ToVector(slots[next++]);
    network.std = ToVector(slots[next++]);
  }
  for (std::size_t i = 0; i < header.hiddenSizes.size(); ++i) {
    network.trunkWeights.push_back(ToMatrix(slots[next++]));
    network.trunkBiases.push_back(ToVector(slots[next++]));
  }
  for (std::size_t b = 0; b < header.branchSizes.size(); ++b) {
    network.headWeights.push_back(ToMatrix(slots[next++]));
    network.headBiases.push_back(ToVector(slots[next++]));
  }
  return PolicyModel(std::move(network), header.training);
}

}  // namespace

// Checks run from the outside in: length, header text, metadata, tensor names, then each tensor's
// contents and finally overlaps. A model is built only after all have passed, and it owns copies
// of its floats, so the bytes may be released afterwards.
Result<PolicyModel> PolicyModelFile::Parse(std::span<const std::uint8_t> bytes, std::string_view file,
                                           const BehaviourDescription* expected) {
  if (bytes.size() < 8)
    return Fail(file, "header length", "expected 8 bytes, the file has " + std::to_string(bytes.size()));
  std::uint64_t headerLength = 0;
  // Starts with the last byte, which is the most significant. The bytes 10 01 followed by six
  // zeros, in hex, give 0x0110 = 272.
  for (int i = 7; i >= 0; --i) headerLength = (headerLength << 8) | bytes[i];
  // Subtracting from the size, known to be at least 8, cannot wrap, whereas adding 8 to a huge
  // length could wrap and slip through. The subspans below depend on this check.
  if (headerLength > bytes.size() - 8)
    return Fail(file, "header",
                "expected " + std::to_string(headerLength) + " bytes of JSON, the file has " +
                    std::to_string(bytes.size() - 8) + " after the length");
  const auto headerBytes = bytes.subspan(8, headerLength);
  // The parser would take a NUL byte for the end of the header and accept what came before it.
  if (std::find(headerBytes.begin(), headerBytes.end(), std::uint8_t{0}) != headerBytes.end())
    return Fail(file, "header", "expected a JSON object, got a NUL byte in it");
  // With exceptions switched off, malformed text yields a discarded value, tested on the next
  // line, so the failure is returned like the others.
  const Json root = Json::parse(headerBytes.begin(), headerBytes.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) return Fail(file, "header", "expected a JSON object");
  auto header = ReadHeader(root, file, expected);
  if (!header) return header.GetError();

  std::vector<TensorSlot> slots = ExpectedTensors(header.Value());
  // Finds entries the network does not need; the loop over the slots further down finds needed
  // ones that are missing. Together they make the set of names match exactly.
  for (const auto& item : root.items()) {
    const std::string& name = item.key();  // named, not bound: clang 14 cannot capture a binding
    if (name == Metadata) continue;
    if (std::none_of(slots.begin(), slots.end(), [&](const TensorSlot& s) { return s.name == name; }))
      return Fail(file, name, "expected no tensor of this name: the network described has none");
  }
  const auto data = bytes.subspan(8 + headerLength);
  std::vector<Range> ranges;
  // By reference, because ReadTensor stores the floats in the slot and the returned range keeps a
  // pointer to its name. Tensors are looked up by name, so their data may lie in any order in the
  // file.
  for (TensorSlot& slot : slots) {
    auto entry = root.find(slot.name);
    if (entry == root.end()) return Fail(file, slot.name, "expected a tensor of shape " + ShapeText(slot.shape));
    auto range = ReadTensor(*entry, slot, data, file);
    if (!range) return range.GetError();
    ranges.push_back(range.Value());
  }
  if (auto separate = CheckSeparate(std::move(ranges), file); !separate) return separate.GetError();
  return Build(header.Value(), slots);
}

Result<PolicyModel> PolicyModelFile::Load(const std::filesystem::path& path, const BehaviourDescription* expected) {
  // The temporary string lives until the call returns, and errors copy the name, so passing it as
  // a view is enough.
  return Load(path, path.string(), expected);
}

Result<PolicyModel> PolicyModelFile::Load(const std::filesystem::path& path, std::string_view fileName,
                                          const BehaviourDescription* expected) {
  auto bytes = ReadFile(path, std::string(fileName));
  if (!bytes) return bytes.GetError();
  // A reference into the result above, which must outlive the Parse call that reads through it.
  const std::string& read = bytes.Value();
  return Parse(std::span(reinterpret_cast<const std::uint8_t*>(read.data()), read.size()), fileName, expected);
}

// The inverse of Parse. It derives its slots from the model with the same ExpectedTensors, so
// names, shapes and order agree with what reading requires.
std::vector<std::uint8_t> PolicyModelFile::Serialize(const PolicyModel& model) {
  const Mlp<float>& network = model.Network();
  Header header{model.ObservationSize(), model.BranchSizes(), model.HiddenSizes(),
                network.activation,      network.normalise,   model.Training()};
  std::vector<TensorSlot> slots = ExpectedTensors(header);
  auto put = [](TensorSlot& slot, const auto& tensor) {
    using RowMajor = Eigen::Matrix<float, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;
    // Assigning to a row-major matrix reorders the elements if the network stores them by column;
    // copying the network's own buffer could write a matrix in the wrong order. A vector becomes a
    // one-column matrix and keeps its order.
    const RowMajor rowMajor = tensor;
    slot.values.assign(rowMajor.data(), rowMajor.data() + rowMajor.size());
  };
  // Walks the slots in step with the network, in the same sequence as Build.
  std::size_t next = 0;
  if (network.normalise) {
    put(slots[next++], network.mean);
    put(slots[next++], network.std);
  }
  for (std::size_t i = 0; i < network.trunkWeights.size(); ++i) {
    put(slots[next++], network.trunkWeights[i]);
    put(slots[next++], network.trunkBiases[i]);
  }
  for (std::size_t b = 0; b < network.headWeights.size(); ++b) {
    put(slots[next++], network.headWeights[b]);
    put(slots[next++], network.headBiases[b]);
  }

  Json root = Json::object();
  root[Metadata] = {{"format", FormatName},
                    {"version", Version},
                    {"observationSize", header.observationSize},
                    {"branchSizes", header.branchSizes},
                    {"hiddenSizes", header.hiddenSizes},
                    {"activation", header.activation == Activation::Tanh ? "tanh" : "relu"},
                    {"normalisation", header.normalisation}};
  // Absent for hand-set models, so their files keep the bytes they always had.
  if (const auto& t = header.training) {
    // The JSON writer prints NaN and infinity as null, which ReadTraining would refuse as not
    // being a number.
    RAGDUEL_ASSERT(std::isfinite(t->meanEpisodeReward) && std::isfinite(t->meanEpisodeLength),
                   "a training summary holds finite means");
    root[Metadata]["training"] = {{"physicsSteps", t->physicsSteps},
                                  {"decisions", t->decisions},
                                  {"seed", t->seed},
                                  {"meanEpisodeReward", t->meanEpisodeReward},
                                  {"meanEpisodeLength", t->meanEpisodeLength}};
  }
  // Packs the tensors end to end. A [5] mean and a [5] std take [0, 20) and [20, 40), and after
  // the last tensor the offset is the total data size.
  std::int64_t offset = 0;
  for (const TensorSlot& slot : slots) {
    const std::int64_t end = offset + static_cast<std::int64_t>(slot.values.size()) * 4;
    Json shape =
        slot.shape.cols == 0 ? Json::array({slot.shape.rows}) : Json::array({slot.shape.rows, slot.shape.cols});
    root[slot.name] = {{"dtype", "F32"}, {"shape", shape}, {"data_offsets", {offset, end}}};
    offset = end;
  }
  std::string text = root.dump();
  // Text of 277 bytes gets 3 spaces and becomes 280; the outer modulo makes it 0 instead of 8 when
  // the length already fits. The padding counts in the header length, and JSON allows trailing
  // whitespace, so it parses unchanged.
  text.append((8 - text.size() % 8) % 8, ' ');

  std::vector<std::uint8_t> bytes(8 + text.size() + static_cast<std::size_t>(offset));
  // Low byte first, matching the loop in Parse; the cast keeps the lowest 8 bits of each shift.
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(text.size() >> (8 * i));
  std::memcpy(bytes.data() + 8, text.data(), text.size());
  std::size_t at = 8 + text.size();
  // Must visit the slots in the same order as the offset loop above, since the header already
  // promises where each one lies.
  for (const TensorSlot& slot : slots) {
    std::memcpy(bytes.data() + at, slot.values.data(), slot.values.size() * 4);
    at += slot.values.size() * 4;
  }
  return bytes;
}

Status PolicyModelFile::Write(const std::filesystem::path& path, const PolicyModel& model) {
  const auto bytes = Serialize(model);
  // Written beside the target and renamed over it, so a reader never sees half a model.
  std::filesystem::path temporary = path;
  // Appends to the file name itself, so fight.policy becomes fight.policy.tmp in the same
  // directory.
  temporary += ".tmp";
  {
    // The inner scope closes the stream before the rename, which Windows can refuse for a file
    // that is still open.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Pushes buffered bytes out so that a late write error shows in the stream state. A failed
    // open sets that state as well, so the one check below covers opening, writing and flushing,
    // and the target is left untouched on failure.
    out.flush();
    if (!out) return Fail(temporary.string(), "file", "expected a writable location");
  }
  std::error_code error;
  // The error_code overload reports failure through the code instead of throwing, so it can be
  // returned as a Status.
  std::filesystem::rename(temporary, path, error);
  if (error) return Fail(path.string(), "file", "expected a writable location: " + error.message());
  return Success();
}

}  // namespace ragduel::engine::agents
