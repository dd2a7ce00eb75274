// Trainer checkpoints: the policy file's layout (8-byte little-endian header length, JSON header
// padded to 8 bytes, raw little-endian data) holding the trainer's whole state. Tensors are
// "F32" or "F64" with their shape, stored in Eigen's column-major order; the header's
// "__metadata__" holds the counters, the generator's state and the shapes the state fits.
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/agents/PolicyModelFile.h"
#include "engine/agents/Trainer.h"
#include "engine/core/FileReading.h"

namespace ragduel::engine::agents {

namespace {

static_assert(std::endian::native == std::endian::little, "data is copied as is: the file's byte order is the host's");

using Json = nlohmann::json;
constexpr const char* FormatName = "ragduel-trainer-checkpoint";
constexpr int Version = 1;
// Shares the header object with the tensor names, so no tensor may take this name.
constexpr const char* Metadata = "__metadata__";

// Joins file, place and reason into one message. The place is a header key, a tensor name or a
// part of the file, so a refused checkpoint says which entry was at fault.
Error Fail(const std::filesystem::path& file, std::string_view place, const std::string& what) {
  return Error{file.string() + ": " + std::string(place) + ": " + what};
}

// Gathers the whole archive in memory: each Add appends raw bytes to `data` and notes their place
// in `header`. The disk is touched only by Write, so the metadata may be set after the tensors,
// once their counts are known.
struct ArchiveWriter {
  Json header = Json::object();
  std::vector<std::uint8_t> data;

  // `cols` of 0 marks a vector, which gets a one-dimensional shape. The dtype follows from the
  // scalar's size alone, so this fits float and double and nothing else.
  template <class Scalar>
  void Add(const std::string& name, const Scalar* values, std::int64_t rows, std::int64_t cols = 0) {
    const std::int64_t count = cols == 0 ? rows : rows * cols;
    // Offsets count from the start of the data, not of the file, so they hold whatever length the
    // header ends up with. A first vector of 3 floats gets [0, 12), and a 2 by 4 float matrix
    // after it [12, 44).
    const auto begin = static_cast<std::int64_t>(data.size());
    data.resize(data.size() + static_cast<std::size_t>(count) * sizeof(Scalar));
    // An empty tensor, such as the curve before the first update, may come with a null pointer,
    // which memcpy must not be given even for zero bytes.
    if (count > 0) std::memcpy(data.data() + begin, values, static_cast<std::size_t>(count) * sizeof(Scalar));
    header[name] = {{"dtype", sizeof(Scalar) == 4 ? "F32" : "F64"},
                    {"shape", cols == 0 ? Json::array({rows}) : Json::array({rows, cols})},
                    {"data_offsets", {begin, static_cast<std::int64_t>(data.size())}}};
  }
  // Only a type with one column fixed at compile time is written as a vector; a dynamic matrix
  // that happens to have one column keeps the shape [rows, 1]. The tensor owns contiguous storage,
  // so its elements can be copied in one piece.
  template <class Derived>
  void AddTensor(const std::string& name, const Eigen::PlainObjectBase<Derived>& tensor) {
    Add(name, tensor.data(), tensor.rows(), Derived::ColsAtCompileTime == 1 ? 0 : tensor.cols());
  }

  Status Write(const std::filesystem::path& path) const {
    std::string text = header.dump();
    // With the 8 length bytes in front, this makes the data start at a multiple of 8. A header of
    // 61 characters gets 3 spaces, and one of 64 gets none thanks to the outer modulo. The spaces
    // count in the stored length, and the JSON parser skips them as whitespace.
    text.append((8 - text.size() % 8) % 8, ' ');
    std::uint8_t length[8];
    // Least significant byte first: a length of 300 is stored as 44, 1, 0, 0, 0, 0, 0, 0.
    for (int i = 0; i < 8; ++i) length[i] = static_cast<std::uint8_t>(text.size() >> (8 * i));
    // Written beside the target and renamed over it: an interrupted save keeps the old checkpoint.
    std::filesystem::path temporary = path;
    // Appended to the full file name, so the temporary lies in the target's own directory and the
    // rename does not cross file systems.
    temporary += ".tmp";
    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(length), 8);
      out.write(text.data(), static_cast<std::streamsize>(text.size()));
      out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
      // Pushes out buffered bytes before the check, so that a write error such as a full disk
      // shows in the stream's state while the old checkpoint is still in place. The enclosing
      // block then closes the file ahead of the rename.
      out.flush();
      if (!out) return Fail(temporary, "file", "expected a writable location");
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) return Fail(path, "file", "expected a writable location: " + error.message());
    return Success();
  }
};

// Holds the whole file in memory. Load checks only the frame (length and JSON header); each tensor
// is checked when Read or ReadInto asks for it by name.
struct ArchiveReader {
  std::filesystem::path path;
  Json header;
  std::vector<std::uint8_t> bytes;
  std::size_t dataStart = 0;

  static Result<ArchiveReader> Load(const std::filesystem::path& path) {
    ArchiveReader reader{path, {}, {}, 0};
    auto read = ReadFile(path);
    if (!read) return read.GetError();
    reader.bytes.assign(read.Value().begin(), read.Value().end());
    if (reader.bytes.size() < 8)
      return Fail(path, "header length", "expected 8 bytes, the file has " + std::to_string(reader.bytes.size()));
    std::uint64_t length = 0;
    // Goes from the last byte to the first, undoing the writer's order: the bytes 44, 1, 0, ...
    // give 1 * 256 + 44 = 300.
    for (int i = 7; i >= 0; --i) length = (length << 8) | reader.bytes[i];
    // Compared with what remains after the length field rather than by adding 8 to `length`, since
    // that sum could wrap round for a huge value. The size is at least 8 here, so the subtraction
    // cannot wrap either.
    if (length > reader.bytes.size() - 8)
      return Fail(path, "header",
                  "expected " + std::to_string(length) + " bytes of JSON, the file has " +
                      std::to_string(reader.bytes.size() - 8) + " after the length");
    // The last two arguments mean no callback and no exceptions: malformed JSON yields a discarded
    // value, which the next check turns into an ordinary error.
    reader.header =
        Json::parse(reader.bytes.begin() + 8, reader.bytes.begin() + 8 + static_cast<long>(length), nullptr, false);
    if (reader.header.is_discarded() || !reader.header.is_object())
      return Fail(path, "header", "expected a JSON object");
    reader.dataStart = 8 + static_cast<std::size_t>(length);
    return reader;
  }

  // The tensor `name` of exactly `count` finite values of `Scalar` (`orNaN`: or NaN, for "none").
  template <class Scalar>
  Result<std::vector<Scalar>> Read(const std::string& name, std::int64_t count, bool orNaN = false) const {
    // The caller's type and count decide what is acceptable; the shape noted in the header is not
    // consulted.
    const char* dtype = sizeof(Scalar) == 4 ? "F32" : "F64";
    const std::string expected = "expected a " + std::string(dtype) + " tensor of " + std::to_string(count) + " values";
    auto it = header.find(name);
    if (it == header.end() || !it->is_object()) return Fail(path, name, expected);
    auto type = it->find("dtype");
    auto offsets = it->find("data_offsets");
    if (type == it->end() || *type != dtype || offsets == it->end() || !offsets->is_array() || offsets->size() != 2 ||
        !(*offsets)[0].is_number_integer() || !(*offsets)[1].is_number_integer())
      return Fail(path, name, expected);
    const std::int64_t begin = (*offsets)[0].get<std::int64_t>();
    const std::int64_t end = (*offsets)[1].get<std::int64_t>();
    const auto size = static_cast<std::int64_t>(bytes.size() - dataStart);
    // The tests run from left to right, so the subtraction is reached only with 0 <= begin <= end
    // <= size. Five floats need end - begin to be exactly 20.
    if (begin < 0 || end < begin || end > size || end - begin != count * static_cast<std::int64_t>(sizeof(Scalar)))
      return Fail(path, name + ".data_offsets",
                  expected + " within the " + std::to_string(size) + " bytes of data, got [" + std::to_string(begin) +
                      ", " + std::to_string(end) + ")");
    std::vector<Scalar> values(static_cast<std::size_t>(count));
    // The bytes are copied rather than read through a cast pointer, because nothing ensures that
    // they are aligned for `Scalar`.
    if (count > 0) std::memcpy(values.data(), bytes.data() + dataStart + begin, static_cast<std::size_t>(end - begin));
    for (std::size_t i = 0; i < values.size(); ++i)
      if (!std::isfinite(values[i]) && !(orNaN && std::isnan(values[i])))
        return Fail(path, name + "[" + std::to_string(i) + "]", "expected a finite number");
    return values;
  }

  // The tensor's present size is the count demanded of the file, so it must be shaped before the
  // call. On failure it is left untouched.
  template <class Derived>
  Status ReadInto(const std::string& name, Eigen::PlainObjectBase<Derived>& tensor) const {
    auto values = Read<typename Derived::Scalar>(name, tensor.size());
    if (!values) return values.GetError();
    std::memcpy(tensor.data(), values.Value().data(), values.Value().size() * sizeof(typename Derived::Scalar));
    return Success();
  }
};

// Names follow the pattern "policy.trunk.0.weight", and ReadNetwork must build the same ones. The
// mean and deviation frozen into the network are stored under its prefix, apart from the trainer's
// running statistics, whose names begin with plain "normaliser.".
void AddNetwork(ArchiveWriter& archive, const std::string& prefix, const Mlp<float>& network) {
  for (std::size_t i = 0; i < network.trunkWeights.size(); ++i) {
    archive.AddTensor(prefix + "trunk." + std::to_string(i) + ".weight", network.trunkWeights[i]);
    archive.AddTensor(prefix + "trunk." + std::to_string(i) + ".bias", network.trunkBiases[i]);
  }
  for (std::size_t b = 0; b < network.headWeights.size(); ++b) {
    archive.AddTensor(prefix + "head." + std::to_string(b) + ".weight", network.headWeights[b]);
    archive.AddTensor(prefix + "head." + std::to_string(b) + ".bias", network.headBiases[b]);
  }
  archive.AddTensor(prefix + "normaliser.mean", network.mean);
  archive.AddTensor(prefix + "normaliser.std", network.std);
}

// Reads into `network`, already shaped as this trainer's.
Status ReadNetwork(const ArchiveReader& archive, const std::string& prefix, Mlp<float>& network) {
  // The loops follow the layers of `network`, not those in the file, so LoadCheckpoint has to
  // compare the hidden and branch sizes first.
  for (std::size_t i = 0; i < network.trunkWeights.size(); ++i) {
    if (auto s = archive.ReadInto(prefix + "trunk." + std::to_string(i) + ".weight", network.trunkWeights[i]); !s)
      return s;
    if (auto s = archive.ReadInto(prefix + "trunk." + std::to_string(i) + ".bias", network.trunkBiases[i]); !s)
      return s;
  }
  for (std::size_t b = 0; b < network.headWeights.size(); ++b) {
    if (auto s = archive.ReadInto(prefix + "head." + std::to_string(b) + ".weight", network.headWeights[b]); !s)
      return s;
    if (auto s = archive.ReadInto(prefix + "head." + std::to_string(b) + ".bias", network.headBiases[b]); !s) return s;
  }
  if (auto s = archive.ReadInto(prefix + "normaliser.mean", network.mean); !s) return s;
  if (auto s = archive.ReadInto(prefix + "normaliser.std", network.std); !s) return s;
  // ReadInto has already refused NaN, which would pass this test because every ordered comparison
  // with NaN is false.
  if ((network.std.array() <= 0.0f).any())
    return Fail(archive.path, prefix + "normaliser.std", "expected positive numbers");
  return Success();
}

}  // namespace

// Copies tensors first, then the metadata with their counts, and writes last. The names and counts
// used here are what LoadCheckpoint looks up, so both must change together. The last loss and the
// steps per second are not stored.
Status Trainer::SaveCheckpoint(const std::filesystem::path& path) const {
  ArchiveWriter archive;
  AddNetwork(archive, "policy.", _policy);
  AddNetwork(archive, "value.", _value);
  const auto& m = _optimiser.FirstMoments();
  const auto& v = _optimiser.SecondMoments();
  // Tensor t of both moments has the same length. They are stored flat, one-dimensional even where
  // the parameter is a matrix, and LoadCheckpoint takes the sizes from the networks instead.
  for (std::size_t t = 0; t < m.size(); ++t) {
    archive.Add("adam.m." + std::to_string(t), m[t].data(), static_cast<std::int64_t>(m[t].size()));
    archive.Add("adam.v." + std::to_string(t), v[t].data(), static_cast<std::int64_t>(v[t].size()));
  }
  archive.AddTensor("normaliser.mean", _normaliser.Mean());
  archive.AddTensor("normaliser.squaredDeviations", _normaliser.SquaredDeviations());
  archive.AddTensor("returns.mean", _returns.Mean());
  archive.AddTensor("returns.squaredDeviations", _returns.SquaredDeviations());
  // Four doubles to a record, while the metadata's "curve" counts records: 3 updates give a count
  // of 3 and a tensor of 12 values. Whole numbers stay exact in a double up to 2^53.
  std::vector<double> curve;  // per update: physics steps, episodes, mean reward, mean length
  for (const UpdateRecord& record : _curve)
    curve.insert(curve.end(), {static_cast<double>(record.physicsSteps), static_cast<double>(record.episodes),
                               record.meanEpisodeReward, record.meanEpisodeLength});
  archive.Add("curve", curve.data(), static_cast<std::int64_t>(curve.size()));
  std::vector<double> rewards;
  std::vector<double> lengths;
  // Kept in the window's order, since LoadCheckpoint appends them again one by one.
  for (const auto& [reward, length] : _episodes) {
    rewards.push_back(reward);
    lengths.push_back(length);
  }
  archive.Add("episodes.reward", rewards.data(), static_cast<std::int64_t>(rewards.size()));
  archive.Add("episodes.length", lengths.data(), static_cast<std::int64_t>(lengths.size()));
  // The behaviour's name is recorded but not compared on loading, unlike the sizes, the activation
  // and the normalisation flag. The counts of curve records and episodes tell the reader how many
  // values to demand.
  archive.header[Metadata] = {{"format", FormatName},
                              {"version", Version},
                              {"behaviour", _behaviour.name},
                              {"observationSize", _behaviour.observationSize},
                              {"branchSizes", _behaviour.branchSizes},
                              {"hiddenSizes", _settings.hiddenSizes},
                              {"activation", _settings.activation == Activation::Tanh ? "tanh" : "relu"},
                              {"normalisation", _settings.normaliseObservations},
                              {"seed", _seed},
                              {"random", _random.State()},
                              {"physicsSteps", _physicsSteps},
                              {"decisions", _decisions},
                              {"updates", _updates},
                              {"runs", _runs},
                              {"adamSteps", _optimiser.StepCount()},
                              {"adamTensors", m.size()},
                              {"normaliserCount", _normaliser.Count()},
                              {"returnsCount", _returns.Count()},
                              {"curve", _curve.size()},
                              {"episodes", _episodes.size()},
                              {"learningRate", _learningRate}};
  return archive.Write(path);
}

// Works in stages: identify the file, compare its shapes with this trainer's, read everything into
// locals, and only then assign the members. A new check or read belongs before the first
// assignment, or a refused file could leave the trainer half changed.
Status Trainer::LoadCheckpoint(const std::filesystem::path& path) {
  auto loaded = ArchiveReader::Load(path);
  if (!loaded) return loaded.GetError();
  const ArchiveReader& archive = loaded.Value();
  auto metaIt = archive.header.find(Metadata);
  if (metaIt == archive.header.end() || !metaIt->is_object()) return Fail(path, Metadata, "expected an object");
  const Json& meta = *metaIt;
  const std::string m = std::string(Metadata) + ".";
  // A missing key yields a null value, which differs from the name and prints as null in the
  // message, so missing and wrong entries take the same path.
  if (meta.value("format", Json()) != FormatName)
    return Fail(path, m + "format",
                std::string("expected \"") + FormatName + "\", got " + meta.value("format", Json()).dump());
  if (meta.value("version", Json()) != Version)
    return Fail(path, m + "version",
                "expected " + std::to_string(Version) + ", got " + meta.value("version", Json()).dump());
  // The state must fit this trainer's networks exactly.
  const Json mine = {{"observationSize", _behaviour.observationSize},
                     {"branchSizes", _behaviour.branchSizes},
                     {"hiddenSizes", _settings.hiddenSizes},
                     {"activation", _settings.activation == Activation::Tanh ? "tanh" : "relu"},
                     {"normalisation", _settings.normaliseObservations}};
  // Arrays are compared element by element, in order: hidden sizes [64, 32] do not match [32, 64].
  for (const auto& [key, value] : mine.items())
    if (meta.value(key, Json()) != value)
      return Fail(path, m + key,
                  "expected " + value.dump() + " as this trainer of \"" + _behaviour.name + "\" has, got " +
                      meta.value(key, Json()).dump());
  // A stored value beyond the signed 64-bit range turns negative in the conversion, so the sign
  // test refuses it too.
  auto counter = [&](const char* key) -> Result<std::int64_t> {
    auto it = meta.find(key);
    if (it == meta.end() || !it->is_number_integer() || it->get<std::int64_t>() < 0)
      return Fail(path, m + key, "expected a non-negative integer");
    return it->get<std::int64_t>();
  };
  std::map<std::string, std::int64_t> counters;
  // These keys are required. Later uses of `counters[...]` rely on this list, since the map would
  // quietly give 0 for a name that is not in it.
  for (const char* key : {"physicsSteps", "decisions", "updates", "runs", "adamSteps", "adamTensors", "episodes"}) {
    auto value = counter(key);
    if (!value) return value.GetError();
    counters[key] = value.Value();
  }
  // Kept out of `counter` because both use the full unsigned range: a generator state of 2^63 or
  // more is valid but would be refused there.
  for (const char* key : {"seed", "random"})
    if (!meta.contains(key) || !meta[key].is_number_unsigned())
      return Fail(path, m + key, "expected a non-negative integer");
  for (const char* key : {"normaliserCount", "learningRate"})
    if (!meta.contains(key) || !meta[key].is_number() || meta[key].get<double>() < 0.0)
      return Fail(path, m + key, "expected a non-negative number");

  // Everything is read into copies first, so a refused file leaves this trainer as it was.
  Mlp<float> policy = _policy;
  // Starts from a copy of the current network because ReadInto needs its tensors already shaped.
  Mlp<float> value = _value;
  if (auto s = ReadNetwork(archive, "policy.", policy); !s) return s;
  if (auto s = ReadNetwork(archive, "value.", value); !s) return s;
  // The file holds no gradients, so they start again at zero in the shapes of the networks read.
  MlpGradient<float> policyGradient = MlpGradient<float>::ZerosLike(policy);
  MlpGradient<float> valueGradient = MlpGradient<float>::ZerosLike(value);
  std::vector<std::int64_t> sizes;
  // Only the element count of each tensor is wanted. `sizes[t]` must belong to "adam.m.t", so the
  // visits, policy before value, have to follow the order in which the optimiser holds its
  // tensors.
  auto size = [&](float*, const float*, Eigen::Index count) { sizes.push_back(count); };
  MlpGradient<float>::ForEachTensor(policy, policyGradient, size);
  MlpGradient<float>::ForEachTensor(value, valueGradient, size);
  const std::int64_t tensors = counters["adamTensors"];
  // 0 is accepted for a state without moments: the loop below then reads nothing, and the
  // optimiser is restored with empty lists.
  if (tensors != 0 && tensors != static_cast<std::int64_t>(sizes.size()))
    return Fail(path, m + "adamTensors", "expected 0 or " + std::to_string(sizes.size()));
  std::vector<std::vector<float>> first;
  std::vector<std::vector<float>> second;
  for (std::int64_t t = 0; t < tensors; ++t) {
    auto a = archive.Read<float>("adam.m." + std::to_string(t), sizes[t]);
    if (!a) return a.GetError();
    auto b = archive.Read<float>("adam.v." + std::to_string(t), sizes[t]);
    if (!b) return b.GetError();
    first.push_back(std::move(a).Value());
    second.push_back(std::move(b).Value());
  }
  Eigen::VectorXd mean(_behaviour.observationSize);
  Eigen::VectorXd squares(_behaviour.observationSize);
  if (auto s = archive.ReadInto("normaliser.mean", mean); !s) return s;
  if (auto s = archive.ReadInto("normaliser.squaredDeviations", squares); !s) return s;
  // Checkpoints from before the reward curve and reward normalisation load with neither.
  RunningNormaliser returns(1);
  std::vector<UpdateRecord> curve;
  if (meta.contains("curve")) {
    auto count = counter("curve");
    if (!count) return count.GetError();
    // NaN is let through because an update during which no episode ended has no mean reward or
    // length. Infinities are still refused.
    auto values = archive.Read<double>("curve", 4 * count.Value(), true);
    if (!values) return values.GetError();
    for (std::size_t i = 0; i + 3 < values.Value().size(); i += 4) {
      const double* v = values.Value().data() + i;
      curve.push_back({static_cast<std::int64_t>(v[0]), static_cast<int>(v[1]), v[2], v[3]});
    }
  }
  if (meta.contains("returnsCount")) {
    if (!meta["returnsCount"].is_number() || meta["returnsCount"].get<double>() < 0.0)
      return Fail(path, m + "returnsCount", "expected a non-negative number");
    Eigen::VectorXd returnsMean(1);
    Eigen::VectorXd returnsSquares(1);
    if (auto s = archive.ReadInto("returns.mean", returnsMean); !s) return s;
    if (auto s = archive.ReadInto("returns.squaredDeviations", returnsSquares); !s) return s;
    returns.Restore(meta["returnsCount"].get<double>(), std::move(returnsMean), std::move(returnsSquares));
  }
  // Both tensors are read with the same count, so one index serves both when the window is
  // refilled below.
  auto rewards = archive.Read<double>("episodes.reward", counters["episodes"]);
  if (!rewards) return rewards.GetError();
  auto lengths = archive.Read<double>("episodes.length", counters["episodes"]);
  if (!lengths) return lengths.GetError();

  // No check follows from here on, so the members change together, as one state.
  _policy = std::move(policy);
  _value = std::move(value);
  _policyGradient = std::move(policyGradient);
  _valueGradient = std::move(valueGradient);
  _optimiser.Restore(counters["adamSteps"], std::move(first), std::move(second));
  // `meta` is const, and a const lookup of an absent key is undefined, so these lookups depend on
  // the presence checks made earlier.
  _normaliser.Restore(meta["normaliserCount"].get<double>(), std::move(mean), std::move(squares));
  _returns = std::move(returns);
  _curve = std::move(curve);
  // Replaces the seed given to the constructor. Together with the run counter and the generator
  // state it makes the trainer go on from the saved run.
  _seed = meta["seed"].get<std::uint64_t>();
  _random.SetState(meta["random"].get<std::uint64_t>());
  _physicsSteps = counters["physicsSteps"];
  _decisions = counters["decisions"];
  _updates = counters["updates"];
  _runs = counters["runs"];
  _learningRate = meta["learningRate"].get<float>();
  _episodes.clear();
  for (std::size_t i = 0; i < rewards.Value().size(); ++i)
    _episodes.emplace_back(rewards.Value()[i], static_cast<int>(lengths.Value()[i]));
  return Success();
}

}  // namespace ragduel::engine::agents
