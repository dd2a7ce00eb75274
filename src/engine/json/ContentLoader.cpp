#include "engine/json/ContentLoader.h"

#include <set>
#include <vector>

#include "engine/core/FileReading.h"

namespace ragduel::engine::json {
namespace fs = std::filesystem;
namespace {

// Follows the parser's events to know where it is, so that a duplicate member can be reported by
// its path. Elements of an array are counted when they end (a value, or the end of a nested
// object or array).
class DuplicateFinder {
 public:
  bool OnEvent(int /*depth*/, Json::parse_event_t event, const Json& parsed) {
    using Event = Json::parse_event_t;
    switch (event) {
      case Event::object_start:
        _frames.push_back(Frame{false, 0, {}, {}});
        break;
      case Event::array_start:
        _frames.push_back(Frame{true, 0, {}, {}});
        break;
      case Event::key: {
        Frame& frame = _frames.back();
        frame.key = parsed.get<std::string>();
        if (!frame.keys.insert(frame.key).second && !_duplicate) _duplicate = PathOfKey();
        break;
      }
      case Event::object_end:
      case Event::array_end:
        _frames.pop_back();
        ElementEnded();
        break;
      case Event::value:
        ElementEnded();
        break;
    }
    return true;
  }
  const std::optional<std::string>& Duplicate() const { return _duplicate; }

 private:
  struct Frame {
    bool array;
    std::size_t index;  // elements completed so far (arrays)
    std::string key;    // member being read (objects)
    std::set<std::string> keys;
  };
  void ElementEnded() {
    if (!_frames.empty() && _frames.back().array) ++_frames.back().index;
  }
  // The duplicate member's path in the reader's form, without the member itself; then its name.
  std::string PathOfKey() const {
    std::string path;
    for (std::size_t i = 0; i + 1 < _frames.size(); ++i) {
      const Frame& frame = _frames[i];
      if (frame.array)
        detail::AppendPathIndex(path, frame.index);
      else
        detail::AppendPathKey(path, frame.key);
    }
    return (path.empty() ? "(root)" : path) + ": member \"" + _frames.back().key + "\" given twice";
  }

  std::vector<Frame> _frames;
  std::optional<std::string> _duplicate;
};

std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view text, std::size_t byte) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

// nlohmann's message without its "[json.exception...] parse error at line L, column C: " prefix.
std::string ParseReason(const std::string& what) {
  const auto at = what.find(": ");
  return at == std::string::npos ? what : what.substr(at + 2);
}

}  // namespace

Result<Json> ParseJson(std::string_view text, const std::string& file) {
  // The parser takes a NUL byte for the end of the text and would accept whatever came before it.
  if (const auto nul = text.find('\0'); nul != text.npos) {
    const auto [line, column] = LineAndColumn(text, nul + 1);
    return Error{file + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
                 ": invalid JSON (a NUL byte)"};
  }
  DuplicateFinder finder;
  Json document;
  try {
    document = Json::parse(text, [&finder](int depth, Json::parse_event_t event, Json& parsed) {
      return finder.OnEvent(depth, event, parsed);
    });
  } catch (const Json::parse_error& error) {
    const auto [line, column] = LineAndColumn(text, error.byte);
    return Error{file + ": line " + std::to_string(line) + ", column " + std::to_string(column) + ": invalid JSON (" +
                 ParseReason(error.what()) + ")"};
  } catch (const Json::exception& error) {
    // The parser's other refusals (a number too large for a double: "1e400") carry no position.
    const std::string what = error.what();
    const auto tag = what.find("] ");
    return Error{file + ": invalid JSON (" + (tag == std::string::npos ? what : what.substr(tag + 2)) + ")"};
  }
  if (finder.Duplicate()) return Error{file + ": " + *finder.Duplicate()};
  return document;
}

ContentLoader::ContentLoader(fs::path root) : _root(std::move(root)) {}

std::string ContentLoader::DisplayName(std::string_view relativePath) const {
  const fs::path name = _root.filename().empty() ? _root.parent_path().filename() : _root.filename();
  return (name / fs::path(relativePath)).generic_string();
}

std::optional<std::string> ContentLoader::PathFault(std::string_view relativePath) {
  const fs::path relative(relativePath);
  if (relative.empty() || relative.is_absolute() || relative.has_root_name())
    return "expected a path relative to the content root";
  for (const auto& part : relative)
    if (part == "..") return "expected a path inside the content root, got one with \"..\"";
  return std::nullopt;
}

Result<std::string> ContentLoader::ReadText(std::string_view relativePath) const {
  const std::string display = DisplayName(relativePath);
  if (auto fault = PathFault(relativePath)) return Error{display + ": " + *fault};
  return ReadFile(_root / fs::path(relativePath), display);
}

}  // namespace ragduel::engine::json
