#pragma once
// Loading authored content documents into C++ objects. Any type ContentReader can read may be the
// document's type: a registered record (LevelsConfig), a polymorphic element
// (std::shared_ptr<IItemData>), a list of either, ...
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/json/ContentReader.h"

namespace ragduel::engine::json {

// Parses JSON text. Errors name `file` and the line and column ("content/a.json: line 3,
// column 7: invalid JSON (...)"). A member given twice in one object is an error too: the parser
// would silently keep the last one.
Result<Json> ParseJson(std::string_view text, const std::string& file);

// Reads a parsed document as T; the first error (see ContentReader) fails the whole read.
template <class T>
Result<T> ReadParsed(const Json& document, const std::string& file) {
  T value{};
  ContentReader reader(document, file);
  reader.Read(value);
  if (reader.Failed()) return engine::Error{*reader.Error()};
  return value;
}

// Parses text and reads it as T.
template <class T>
Result<T> ReadContent(std::string_view text, const std::string& file) {
  auto document = ParseJson(text, file);
  if (!document) return document.GetError();
  return ReadParsed<T>(document.Value(), file);
}

// Loads documents from one content root (the game's content/ folder). Files are named relative
// to the root; errors name them as "<root folder name>/<relative path>" ("content/levels.json").
class ContentLoader {
 public:
  explicit ContentLoader(std::filesystem::path root);

  const std::filesystem::path& Root() const { return _root; }
  // The name errors use for a file of this root.
  std::string DisplayName(std::string_view relativePath) const;

  // The whole text (or bytes) of a file. Absolute paths and paths that climb out of the root are
  // refused; so is anything but a regular file, and a read error names the file.
  Result<std::string> ReadText(std::string_view relativePath) const;
  // Why `relativePath` may not name a file of a content root ("expected a path inside the content
  // root, ..."), or none: the rule ReadText applies, for content that names other content files.
  static std::optional<std::string> PathFault(std::string_view relativePath);

  template <class T>
  Result<T> Load(std::string_view relativePath) const {
    auto text = ReadText(relativePath);
    if (!text) return text.GetError();
    return ReadContent<T>(std::string_view(text.Value()), DisplayName(relativePath));
  }

 private:
  std::filesystem::path _root;
};

}  // namespace ragduel::engine::json
