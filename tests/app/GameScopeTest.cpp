/*
 * Checks how a GameScope starts up, by the order of lines written to one shared Journal. An
 * installer registers the test's journal in the scope's container; entry points, components and an
 * installer then receive it through Construct and append a line when they are built or
 * initialized. Comparing the whole list proves order, absence and single delivery at once. The
 * cases cover entry point order, injection across a scene, and a scope that cannot be built.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameScope.h"
#include "support/Fixtures.h"

namespace ragduel::app {
namespace {

namespace di = engine::di;
using Lines = std::vector<std::string>;

struct Journal {
  Lines lines;
};

// Shares the test's journal with everything in the scope.
class JournalInstaller final : public IInstaller {
 public:
  explicit JournalInstaller(std::shared_ptr<Journal> journal) : _journal(std::move(journal)) {}
  // Registers the existing object, not a new one, so lines written inside the scope show up in the
  // test's own journal.
  void Install(di::ContainerBuilder& builder) override { builder.RegisterInstance(_journal); }

 private:
  std::shared_ptr<Journal> _journal;
};

// The name is a template argument so that each name gives a distinct type, which the container can
// register as an entry point of its own. Initialize uses the pointer that Construct stores, so
// Construct has to come first.
template <const char* Name>
class RecordingManager {
 public:
  void Construct(Journal& journal) { _journal = &journal; }
  void Initialize() { _journal->lines.push_back(std::string(Name) + " init"); }

 private:
  Journal* _journal = nullptr;
};

// Named arrays because a string literal cannot be a template argument; these have static storage
// and can.
constexpr char ServiceName[] = "Service";
constexpr char FirstName[] = "First";
constexpr char SecondName[] = "Second";

template <const char* Name>
class EntryPointInstaller : public IInstaller {
 public:
  void Install(di::ContainerBuilder& builder) override { builder.RegisterEntryPoint<RecordingManager<Name>>(); }
};

// An installer that wants shared instances itself.
class InjectedInstaller final : public EntryPointInstaller<SecondName>, public di::Injectable<InjectedInstaller> {
 public:
  // Runs when the installer itself is injected, which is separate from Install and from the
  // "Second init" of the manager it registers.
  void Construct(Journal& journal) { journal.lines.push_back("installer injected"); }
};

class GameScopeTest : public testing::AppFixture {
 protected:
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

struct OrderCase {
  const char* name;
  bool firstBeforeSecond;
  Lines expected;
};

class GameScopeOrderTest : public GameScopeTest, public ::testing::WithParamInterface<OrderCase> {};

// The services list runs before the managers list even though it is given second here, and the
// managers initialize in the order of their list.
TEST_P(GameScopeOrderTest, ManagersInitializeInListOrderAfterServicesThenInstallersAreInjected) {
  Installers first{std::make_shared<EntryPointInstaller<FirstName>>()};
  Installers second{std::make_shared<InjectedInstaller>()};
  GameScopeDef def;
  // Only the order within the managers list changes; with false, "Second init" comes before "First
  // init" while the service and injection lines keep their places.
  def.managersInstallers =
      GetParam().firstBeforeSecond ? Installers{first[0], second[0]} : Installers{second[0], first[0]};
  def.servicesInstallers = {std::make_shared<JournalInstaller>(journal),
                            std::make_shared<EntryPointInstaller<ServiceName>>()};
  auto& object = Create("Scope");
  auto& scope = object.AddComponent<GameScope>(std::move(def));

  ASSERT_FALSE(scope.Failed()) << scope.ErrorText();
  EXPECT_EQ(journal->lines, GetParam().expected);
  // A scope that was built has moved its object out of the scene it was created in, into the
  // survivors scene.
  EXPECT_EQ(&object.GetScene(), app->Scenes().SurvivorsScene());
}

INSTANTIATE_TEST_SUITE_P(
    Lists, GameScopeOrderTest,
    ::testing::Values(
        OrderCase{"FirstThenSecond", true, {"Service init", "First init", "Second init", "installer injected"}},
        OrderCase{"SecondThenFirst", false, {"Service init", "Second init", "First init", "installer injected"}}),
    [](const auto& info) { return std::string(info.param.name); });

class Recorder : public engine::Component, public di::Injectable<Recorder> {
 public:
  explicit Recorder(std::string label) : _label(std::move(label)) {}
  void Construct(Journal& journal) { journal.lines.push_back(_label); }

 private:
  std::string _label;
};

// "early" is logged before "scope built", so objects already in the scene are injected while the
// scope is being added; the later ones, a child included, are injected after that.
TEST_F(GameScopeTest, InjectsEveryObjectOfItsSceneOnceIncludingThoseBuiltAfterIt) {
  app->Scenes().Register("Home", [this](engine::Scene& scene) {
    scene.CreateGameObject("Early").AddComponent<Recorder>("early");
    GameScopeDef def;
    def.servicesInstallers = {std::make_shared<JournalInstaller>(journal)};
    scene.CreateGameObject("Scope").AddComponent<GameScope>(std::move(def));
    journal->lines.push_back("scope built");
    auto& late = scene.CreateGameObject("Late");
    late.AddComponent<Recorder>("late");
    scene.CreateGameObject("Late child", &late.GetTransform()).AddComponent<Recorder>("late child");
  });
  app->Scenes().Register("Other",
                         [](engine::Scene& scene) { scene.CreateGameObject("Other").AddComponent<Recorder>("other"); });
  app->Scenes().LoadSceneAsync("Home", engine::LoadSceneMode::Additive);
  Tick(2);
  app->Scenes().LoadSceneAsync("Other", engine::LoadSceneMode::Additive);
  Tick(2);
  // Exact equality also rules out a second line for any object, and an "other" line: a scene
  // loaded next to the scope's own is not injected by it.
  EXPECT_EQ(journal->lines, (Lines{"early", "scope built", "late", "late child"}));
}

class NeedsConfig {
 public:
  // Nested and never registered; the expected message gives its name without the enclosing class
  // or namespace.
  struct LevelsConfig {};
  void Construct(const LevelsConfig&) {}
  void Initialize() {}
};
class NeedsConfigInstaller final : public IInstaller {
 public:
  void Install(di::ContainerBuilder& builder) override { builder.RegisterEntryPoint<NeedsConfig>(); }
};

TEST_F(GameScopeTest, MissingRegistrationFailsTheScopeWithTheMessageAndAsksToQuit) {
  GameScopeDef def;
  // The manager that could start is listed ahead of the one that cannot, so an empty journal shows
  // that the missing dependency is found before the first Initialize.
  def.managersInstallers = {std::make_shared<EntryPointInstaller<FirstName>>(),
                            std::make_shared<NeedsConfigInstaller>()};
  def.servicesInstallers = {std::make_shared<JournalInstaller>(journal)};
  auto& object = Create("Scope");
  auto& scope = object.AddComponent<GameScope>(std::move(def));

  const std::string expected = "di: NeedsConfig needs LevelsConfig, which is not registered";
  EXPECT_TRUE(scope.Failed());
  EXPECT_EQ(scope.ErrorText(), expected);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, expected), 1);
  EXPECT_EQ(scope.Container(), nullptr);
  EXPECT_TRUE(app->QuitRequested());
  EXPECT_TRUE(journal->lines.empty()) << "no entry point starts when the scope cannot be built";
  // Unlike a scope that was built, a failed one leaves its object in the scene where it was
  // created.
  EXPECT_EQ(&object.GetScene(), scene);
}

}  // namespace
}  // namespace ragduel::app
