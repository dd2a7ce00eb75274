#pragma once
// SavedState: how a manager that owns saved state reads it at start-up, with the one policy for a
// value that cannot be had.
//
//   absent                  -> none: a first start (the manager writes its defaults)
//   present and readable    -> the value
//   present, cannot be read -> (a permission or device error: the value may be fine) logged
//                              ("save": the key and the reason), the file left exactly as it is and
//                              held back from every write of this run (DatabaseManager::KeepUnwritten),
//                              then none: the game goes on from the defaults without saving them.
//   present and damaged     -> (not a regular file, over DatabaseManager::MaxValueBytes, malformed,
//                              or a value no game state can have) logged, the file renamed to
//                              "<key>.database.corrupt" (replacing an older one, so the last bad
//                              value is kept for a look), then none: the manager starts from its
//                              defaults exactly as on a first start, which writes them anew.
// The reader decides what "readable" means: the type-tagged format first, then any rule of the
// manager's own (a levels record needs two level numbers, the current one not above the available).
// Call it in Initialize(), before the manager requests any write of the key.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "engine/core/Result.h"
#include "persistence/DatabaseManager.h"

namespace ragduel::persistence {

class SavedState {
 public:
  static constexpr std::string_view CorruptExtension = ".corrupt";

  // `source` names the text in errors: "<key>.database".
  template <class T>
  using Reader = std::function<engine::Result<T>(std::string_view text, const std::string& source)>;

  template <class T>
  static std::optional<T> Read(persistence::DatabaseManager& database, std::string_view key, const Reader<T>& read) {
    if (!database.Contain(key)) return std::nullopt;
    auto stored = database.Read(key);
    if (auto* failed = std::get_if<engine::FileReadError>(&stored)) {
      if (failed->kind == engine::FileReadError::Kind::Unreadable)
        KeepAsItIs(database, key, failed->message);
      else
        SetAside(database, key, failed->message);
      return std::nullopt;
    }
    auto value = read(std::get<std::string>(stored), SourceName(key));
    if (value) return std::move(value).Value();
    SetAside(database, key, value.ErrorMessage());
    return std::nullopt;
  }

  // "<key>.database", the name errors use for the key's text.
  static std::string SourceName(std::string_view key);
  // Where an unreadable value of `key` is kept.
  static std::filesystem::path CorruptPath(const persistence::DatabaseManager& database, std::string_view key);

 private:
  static void SetAside(persistence::DatabaseManager& database, std::string_view key, const std::string& reason);
  static void KeepAsItIs(persistence::DatabaseManager& database, std::string_view key, const std::string& reason);
};

}  // namespace ragduel::persistence
