/*
 * Checks that a container with faulty registrations is refused when it is built, with a message
 * naming the class in need and what it lacks. The build cases cover missing parameters, child
 * scopes and dependency cycles, and compare the whole message. Requests made later on a finished
 * container are covered by death tests, since those assert instead of returning an error.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/Container.h"

namespace ragduel::engine::di {
namespace {

struct LevelsConfig {};
struct AssetsService {};
struct Journal {
  std::vector<std::string> lines;
};

class LevelsManager {
 public:
  // The messages name the plain class LevelsConfig, without the const and the reference of this
  // parameter. The Journal is registered in the tests that use this class, so only LevelsConfig is
  // reported.
  void Construct(const LevelsConfig&, Journal&) {}
  void Initialize() {}
};
class AssetsManager {
 public:
  explicit AssetsManager(std::shared_ptr<AssetsService>) {}
};
// Registered before the faulty ones: must not be made when the build fails.
class EarlyEntryPoint {
 public:
  // Leaves a line in the journal, which is how the test can tell whether an instance was made.
  void Construct(Journal& journal) { journal.lines.push_back("made"); }
  void Initialize() {}
};

struct MissingCase {
  const char* name;
  std::function<void(ContainerBuilder&)> install;
  std::string expected;
};

class MissingRegistrationTest : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingRegistrationTest, BuildFailsNamingWhoNeedsWhatAndMakesNothing) {
  // The test keeps its own share of the journal, so it can still be read after the build has
  // failed.
  auto journal = std::make_shared<Journal>();
  ContainerBuilder builder;
  builder.RegisterInstance(journal);
  builder.RegisterEntryPoint<EarlyEntryPoint>();
  GetParam().install(builder);
  auto built = builder.Build();
  ASSERT_FALSE(built);
  EXPECT_EQ(built.ErrorMessage(), GetParam().expected);
  // EarlyEntryPoint has all it needs, yet it must not be made: the registrations are checked as a
  // whole before the first instance.
  EXPECT_TRUE(journal->lines.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissingRegistrationTest,
    ::testing::Values(
        MissingCase{"ConstructParameter", [](ContainerBuilder& b) { b.RegisterEntryPoint<LevelsManager>(); },
                    "di: LevelsManager needs LevelsConfig, which is not registered"},
        MissingCase{"ConstructorParameter",
                    [](ContainerBuilder& b) {
                      b.Register<AssetsManager>(Lifetime::Singleton).WithConstructor<std::shared_ptr<AssetsService>>();
                    },
                    "di: AssetsManager needs AssetsService, which is not registered"},
        MissingCase{"EveryMissingOneIsListed",
                    [](ContainerBuilder& b) {
                      // Two faulty classes in one build give two lines, in registration order, so
                      // the check does not stop at the first.
                      b.Register<AssetsManager>(Lifetime::Scoped).WithConstructor<std::shared_ptr<AssetsService>>();
                      b.Register<LevelsManager>(Lifetime::Singleton);
                    },
                    "di: AssetsManager needs AssetsService, which is not registered\n"
                    "di: LevelsManager needs LevelsConfig, which is not registered"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContainerErrorsTest, ChildScopeIsCheckedAgainstItsParentsRegistrations) {
  ContainerBuilder builder;
  builder.RegisterInstance(std::make_shared<Journal>());
  auto root = builder.Build();
  ASSERT_TRUE(root);
  // The Journal comes from the root, so the child lacks only LevelsConfig. The failed scope leaves
  // the root usable for the next attempt.
  auto missing = root.Value()->CreateScope([](ContainerBuilder& b) { b.Register<LevelsManager>(Lifetime::Scoped); });
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.ErrorMessage(), "di: LevelsManager needs LevelsConfig, which is not registered");
  auto found = root.Value()->CreateScope([](ContainerBuilder& b) {
    b.RegisterInstance(std::make_shared<LevelsConfig>());
    b.Register<LevelsManager>(Lifetime::Scoped);
  });
  ASSERT_TRUE(found) << found.ErrorMessage();
  EXPECT_TRUE(found.Value()->TryResolve<LevelsManager>());
}

class ICycle {
 public:
  virtual ~ICycle() = default;
};
// Declared ahead because CycleB names CycleC in a parameter, and CycleC is defined only after
// CycleA.
class CycleC;
class CycleB {
 public:
  void Construct(std::shared_ptr<CycleC>) {}
};
class CycleA : public ICycle {
 public:
  void Construct(CycleB&) {}
};
// Closes the cycle through a collection.
class CycleC {
 public:
  explicit CycleC(const std::vector<std::shared_ptr<ICycle>>&) {}
};

TEST(ContainerErrorsTest, DependencyCycleIsReportedWithItsPath) {
  ContainerBuilder builder;
  // Offering CycleA as ICycle is what closes the loop: CycleC asks for all ICycle instances, and
  // so for CycleA, which needs CycleB, which needs CycleC.
  builder.Register<CycleA>(Lifetime::Singleton).As<ICycle>();
  builder.Register<CycleB>(Lifetime::Singleton);
  builder.Register<CycleC>(Lifetime::Singleton).WithConstructor<const std::vector<std::shared_ptr<ICycle>>&>();
  auto built = builder.Build();
  ASSERT_FALSE(built);
  EXPECT_EQ(built.ErrorMessage(), "di: dependency cycle: CycleA -> CycleB -> CycleC -> CycleA");
}

class NeedyComponent : public Injectable<NeedyComponent> {
 public:
  void Construct(LevelsConfig&) {}
};

TEST(ContainerErrorsDeathTest, RunTimeRequestForAnUnregisteredClassAssertsWithTheSameMessage) {
  ContainerBuilder builder;
  auto built = builder.Build();
  ASSERT_TRUE(built);
  Container& container = *built.Value();
  EXPECT_EQ(container.TryResolve<LevelsConfig>(), nullptr);
  // A death test runs its statement in a separate process, so the container here survives for the
  // next check.
  EXPECT_DEATH(container.Resolve<LevelsConfig>(), "di: a Resolve call needs LevelsConfig, which is not registered");
  NeedyComponent needy;
  EXPECT_DEATH(container.Inject(needy), "di: NeedyComponent needs LevelsConfig, which is not registered");
}

}  // namespace
}  // namespace ragduel::engine::di
