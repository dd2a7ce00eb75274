/*
 * Checks the wiring of the save store in a container: with a data directory registered before the
 * build, resolving gives a store on that directory; without one, the build itself fails, before
 * anything is resolved.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "persistence/DatabaseManager.h"
#include "persistence/DatabaseManagerInstaller.h"

namespace ragduel::persistence {
namespace {

TEST(DatabaseManagerInstallerTest, MakesOneStoreOnTheRunsDataDirectory) {
  engine::TemporaryDirectory temporary;
  engine::di::ContainerBuilder builder;
  builder.RegisterInstance(std::make_shared<engine::DataDirectory>(engine::DataDirectory{temporary.Path()}));
  DatabaseManagerInstaller().Install(builder);
  auto container = builder.Build();
  ASSERT_TRUE(container.Ok()) << container.ErrorMessage();
  auto database = container.Value()->Resolve<DatabaseManager>();
  // Compares the pointers, not what they hold: a registration that made a new store per resolve
  // would fail here even with the same directory.
  EXPECT_EQ(database, container.Value()->Resolve<DatabaseManager>());
  EXPECT_EQ(database->Directory(), temporary.Path());

  // Without the run's data directory the scope does not build, and says what is missing.
  engine::di::ContainerBuilder incomplete;
  DatabaseManagerInstaller().Install(incomplete);
  auto failed = incomplete.Build();
  ASSERT_FALSE(failed.Ok());
  EXPECT_NE(failed.ErrorMessage().find("DataDirectory"), std::string::npos) << failed.ErrorMessage();
}

}  // namespace
}  // namespace ragduel::persistence
