#pragma once
// A save store on a fresh temporary directory, for the managers that own saved state. Files are
// written straight to disk to stand for an earlier run; Saved() reads a key back once every
// requested write has landed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/Core.h"
#include "persistence/DatabaseManager.h"

namespace ragduel::testing {

class SavedStateFixture : public ::testing::Test {
 protected:
  // A value left by an earlier run (before the store starts, as on a real start-up).
  void Leave(const std::string& file, const std::string& text) {
    std::ofstream(directory.Path() / file, std::ios::binary) << text;
  }
  std::shared_ptr<persistence::DatabaseManager> Database() {
    if (!database) database = std::make_shared<persistence::DatabaseManager>(engine::DataDirectory{directory.Path()});
    return database;
  }
  // The text of a file once every write requested so far has landed; none when it does not exist.
  std::optional<std::string> Saved(const std::string& file) {
    if (database) database->Flush();
    std::ifstream in(directory.Path() / file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  engine::LogCapture log;
  engine::TemporaryDirectory directory{"ragduel-saved-state"};
  std::shared_ptr<persistence::DatabaseManager> database;
};

// Saved texts in the type-tagged format, for fixtures.
inline std::string LevelsRecord(int current, int available) {
  return R"({"$type":"Collections.List<System.Int32, System>, Ragduel","$values":[)" + std::to_string(current) + "," +
         std::to_string(available) + "]}";
}

}  // namespace ragduel::testing
