// The per-user folders follow the XDG base directories: the variable when it is an absolute path,
// else the usual folder under HOME, else an error that says what to do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Paths.h"

namespace ragduel::engine {
namespace {

// Sets (or unsets) an environment variable for the life of the object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~ScopedVariable() {
    if (_old)
      ::setenv(_name, _old->c_str(), 1);
    else
      ::unsetenv(_name);
  }

 private:
  const char* _name;
  std::optional<std::string> _old;
};

struct FolderCase {
  const char* name;
  std::optional<std::string> xdg, home;
  std::string data, config;  // the expected folders; "" when neither can be found
};

class UserFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(UserFolderTest, FollowsTheBaseDirectories) {
  const FolderCase& c = GetParam();
  const ScopedVariable home("HOME", c.home);
  const ScopedVariable data("XDG_DATA_HOME", c.xdg ? std::optional(*c.xdg + "/data") : std::nullopt);
  const ScopedVariable config("XDG_CONFIG_HOME", c.xdg ? std::optional(*c.xdg + "/config") : std::nullopt);
  const auto dataFolder = DefaultDataDirectory();
  const auto configFolder = DefaultConfigDirectory();
  if (c.data.empty()) {
    ASSERT_FALSE(dataFolder.Ok());
    ASSERT_FALSE(configFolder.Ok());
    EXPECT_NE(configFolder.ErrorMessage().find("neither XDG_CONFIG_HOME nor HOME is set"), std::string::npos);
    return;
  }
  ASSERT_TRUE(dataFolder.Ok()) << dataFolder.ErrorMessage();
  ASSERT_TRUE(configFolder.Ok()) << configFolder.ErrorMessage();
  EXPECT_EQ(dataFolder.Value(), c.data);
  EXPECT_EQ(configFolder.Value(), c.config);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserFolderTest,
    ::testing::Values(
        FolderCase{"Variables", "/x", "/home/p", "/x/data/ragduel", "/x/config/ragduel"},
        FolderCase{"Home", std::nullopt, "/home/p", "/home/p/.local/share/ragduel", "/home/p/.config/ragduel"},
        // A relative variable is ignored, as the base directories say.
        FolderCase{"RelativeVariables", "x", "/home/p", "/home/p/.local/share/ragduel", "/home/p/.config/ragduel"},
        FolderCase{"Neither", std::nullopt, std::nullopt, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ragduel::engine
