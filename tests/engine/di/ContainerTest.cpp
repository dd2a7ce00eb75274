/*
 * Checks what a correctly built container hands out: in which order instances are made,
 * initialized and destroyed, who shares them, and how they reach constructors and Construct
 * methods. The order tests use classes that write to a shared Journal, whose lines are then
 * compared with the expected ones. The others compare instance addresses, or the names of small
 * plugin classes, to tell whether two requests got the same object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/Container.h"

namespace ragduel::engine::di {
namespace {

struct Journal {
  std::vector<std::string> lines;
};

// Records when it is made (after its collaborators), initialized and gone.
class Recorded {
 public:
  void Initialize() { _journal->lines.push_back(_name + " init"); }
  ~Recorded() {
    // The journal is null until Made has run, so an object destroyed before its Construct writes
    // nothing.
    if (_journal) _journal->lines.push_back(_name + " gone");
  }

 protected:
  void Made(Journal& journal, std::string name) {
    // Only a raw pointer is kept, and the destructor still writes through it, so the journal must
    // outlive the object.
    _journal = &journal;
    _name = std::move(name);
    journal.lines.push_back(_name + " made");
  }

 private:
  Journal* _journal = nullptr;
  std::string _name;
};

class Collaborator : public Recorded {
 public:
  void Construct(Journal& journal) { Made(journal, "Collaborator"); }
};
class Alpha : public Recorded {
 public:
  // The Collaborator is not used. Asking for it is enough to have it made before Alpha writes its
  // line.
  void Construct(Journal& journal, Collaborator&) { Made(journal, "Alpha"); }
};
class Beta : public Recorded {
 public:
  void Construct(Journal& journal, std::shared_ptr<Alpha>) { Made(journal, "Beta"); }
};

// Reports a failed build with its message and returns null. ADD_FAILURE does not end the test, so
// callers must check the pointer before they use it.
std::unique_ptr<Container> BuildOrFail(ContainerBuilder& builder) {
  auto built = builder.Build();
  if (!built) ADD_FAILURE() << built.ErrorMessage();
  // Value is called on an rvalue so that the unique_ptr can be moved out of the result, as it
  // cannot be copied.
  return built ? std::move(built).Value() : nullptr;
}

struct EntryOrderCase {
  const char* name;
  bool alphaFirst;
  std::vector<std::string> expected;
};

class EntryPointOrderTest : public ::testing::TestWithParam<EntryOrderCase> {};

// Beta needs Alpha, which needs the collaborator: whatever the order, each is made after what it
// receives, and Initialize follows registration order, once each. Teardown reverses creation.
TEST_P(EntryPointOrderTest, InitializeFollowsRegistrationWhileCollaboratorsAreMadeFirst) {
  // Held outside the inner block, so the lines written while the container is torn down can still
  // be read.
  auto journal = std::make_shared<Journal>();
  {
    ContainerBuilder builder;
    builder.RegisterInstance(journal);
    builder.Register<Collaborator>(Lifetime::Singleton);
    if (GetParam().alphaFirst) {
      builder.RegisterEntryPoint<Alpha>();
      builder.RegisterEntryPoint<Beta>();
    } else {
      builder.RegisterEntryPoint<Beta>();
      builder.RegisterEntryPoint<Alpha>();
    }
    auto container = BuildOrFail(builder);
    ASSERT_TRUE(container);
    // Nothing is resolved by hand: the build alone has made and initialized both entry points.
    EXPECT_EQ(journal->lines, GetParam().expected);
    // Drops the creation lines, so that what is left after the block comes from the teardown
    // alone.
    journal->lines.clear();
  }
  EXPECT_EQ(journal->lines, (std::vector<std::string>{"Beta gone", "Alpha gone", "Collaborator gone"}));
}

// The "made" lines are equal in both cases: with Beta first, making it asks for Alpha, which asks
// for the Collaborator. Only the "init" lines swap. The Collaborator has an Initialize too, but
// gets no "init" line because it is registered plainly, not as an entry point.
INSTANTIATE_TEST_SUITE_P(
    Orders, EntryPointOrderTest,
    ::testing::Values(EntryOrderCase{"AlphaThenBeta",
                                     true,
                                     {"Collaborator made", "Alpha made", "Beta made", "Alpha init", "Beta init"}},
                      EntryOrderCase{"BetaThenAlpha",
                                     false,
                                     {"Collaborator made", "Alpha made", "Beta made", "Beta init", "Alpha init"}}),
    [](const auto& info) { return std::string(info.param.name); });

class IFirst {
 public:
  virtual ~IFirst() = default;
  virtual int First() const = 0;
};
class ISecond {
 public:
  virtual ~ISecond() = default;
  virtual int Second() const = 0;
};
// Two bases: the ISecond part sits at an offset, so a wrong cast shows up as a wrong value.
class Both : public IFirst, public ISecond {
 public:
  int First() const override { return 1; }
  int Second() const override { return 2; }
};
class PerScope {};

TEST(ContainerTest, SingleInstanceIsSharedUnderEveryClassItOffers) {
  ContainerBuilder builder;
  // As adds classes to those offered: Both can still be requested under its own name.
  builder.Register<Both>(Lifetime::Singleton).As<IFirst>().As<ISecond>();
  auto container = BuildOrFail(builder);
  ASSERT_TRUE(container);
  auto both = container->Resolve<Both>();
  EXPECT_EQ(container->Resolve<Both>(), both);
  EXPECT_EQ(container->Resolve<IFirst>().get(), static_cast<IFirst*>(both.get()));
  // The cast moves the address to the ISecond part, which is what the container must return as
  // well. The call below would give a wrong result if the address of the whole object were handed
  // out unadjusted.
  EXPECT_EQ(container->Resolve<ISecond>().get(), static_cast<ISecond*>(both.get()));
  EXPECT_EQ(container->Resolve<ISecond>()->Second(), 2);
  EXPECT_EQ(container->TryResolve<PerScope>(), nullptr);
}

TEST(ContainerTest, ScopedInstanceIsOnePerScopeWhileSingletonsStayShared) {
  ContainerBuilder builder;
  builder.Register<PerScope>(Lifetime::Scoped);
  builder.Register<Both>(Lifetime::Singleton);
  auto root = BuildOrFail(builder);
  ASSERT_TRUE(root);
  auto rootScoped = root->Resolve<PerScope>();
  EXPECT_EQ(root->Resolve<PerScope>(), rootScoped);

  // The child adds no registrations, so what it resolves below comes from those of the root.
  auto child = root->CreateScope([](ContainerBuilder&) {});
  ASSERT_TRUE(child) << child.ErrorMessage();
  auto& scope = *child.Value();
  auto childScoped = scope.Resolve<PerScope>();
  // The root already had its own instance, yet the child makes another and then keeps returning
  // that one.
  EXPECT_NE(childScoped, rootScoped);
  EXPECT_EQ(scope.Resolve<PerScope>(), childScoped);
  EXPECT_EQ(scope.Resolve<Both>(), root->Resolve<Both>());
}

class IPlugin {
 public:
  virtual ~IPlugin() = default;
  virtual std::string Name() const = 0;
};
// Each letter gives a distinct class, so several plugins can be registered side by side and told
// apart by name.
template <char Letter>
class Plugin : public IPlugin {
 public:
  std::string Name() const override { return std::string(1, Letter); }
};

// Receives the collection in its constructor.
class PluginHost {
 public:
  explicit PluginHost(std::vector<std::shared_ptr<IPlugin>> plugins) : plugins(std::move(plugins)) {}
  std::vector<std::shared_ptr<IPlugin>> plugins;
};

std::vector<std::string> Names(const std::vector<std::shared_ptr<IPlugin>>& plugins) {
  std::vector<std::string> names;
  for (auto& plugin : plugins) names.push_back(plugin->Name());
  return names;
}

TEST(ContainerTest, CollectionHoldsEveryRegistrationAsTheInterfaceInRegistrationOrder) {
  ContainerBuilder builder;
  // Registered before the plugins it collects. It still receives all three, so the order of
  // registration does not limit what a collection holds.
  builder.Register<PluginHost>(Lifetime::Singleton).WithConstructor<std::vector<std::shared_ptr<IPlugin>>>();
  // The letters are out of alphabetical order, and the three registrations differ in kind, so
  // neither sorting nor grouping by lifetime could produce the expected c, a, b.
  builder.Register<Plugin<'c'>>(Lifetime::Scoped).As<IPlugin>();
  builder.Register<Both>(Lifetime::Singleton);
  builder.RegisterInstance(std::make_shared<Plugin<'a'>>()).As<IPlugin>();
  builder.Register<Plugin<'b'>>(Lifetime::Singleton).As<IPlugin>();
  auto container = BuildOrFail(builder);
  ASSERT_TRUE(container);

  const std::vector<std::string> expected{"c", "a", "b"};
  EXPECT_EQ(Names(container->ResolveAll<IPlugin>()), expected);
  EXPECT_EQ(Names(container->Resolve<PluginHost>()->plugins), expected);
  // The collection shares the instances a single request gets.
  EXPECT_EQ(container->ResolveAll<IPlugin>()[2].get(), static_cast<IPlugin*>(container->Resolve<Plugin<'b'>>().get()));
  // A single request takes the last registration offering the class.
  EXPECT_EQ(container->Resolve<IPlugin>()->Name(), "b");
  // Both derives from IFirst but was registered without As, so it is not offered as one. With
  // nothing to collect, the result is an empty list and not an error.
  EXPECT_TRUE(container->ResolveAll<IFirst>().empty());
}

// Both injection styles with every parameter kind.
class ByConstructor {
 public:
  ByConstructor(Collaborator& reference, std::shared_ptr<Collaborator> shared,
                const std::vector<std::shared_ptr<IPlugin>>& plugins, Resolver& resolver)
      : reference(&reference), shared(std::move(shared)), plugins(plugins), resolver(&resolver) {}
  // Reads a member that the constructor sets, so the flag can only come out true if the
  // constructor ran first.
  void Construct(const Journal&) { constructedAfter = reference != nullptr; }
  Collaborator* reference;
  std::shared_ptr<Collaborator> shared;
  std::vector<std::shared_ptr<IPlugin>> plugins;
  Resolver* resolver;
  bool constructedAfter = false;
};
class ByMethod {
 public:
  void Construct(Collaborator& reference, const std::shared_ptr<Collaborator>& shared,
                 std::vector<std::shared_ptr<IPlugin>> plugins, Resolver& resolver) {
    // The parameters hide the members of the same name, so the members need this-> to be reached.
    this->reference = &reference;
    this->shared = shared;
    this->plugins = std::move(plugins);
    this->resolver = &resolver;
  }
  // Starts as null, so a Construct that was not called shows up in the comparisons.
  Collaborator* reference = nullptr;
  std::shared_ptr<Collaborator> shared;
  std::vector<std::shared_ptr<IPlugin>> plugins;
  Resolver* resolver = nullptr;
};

TEST(ContainerTest, ConstructorAndConstructReceiveEveryParameterKind) {
  ContainerBuilder builder;
  // Both the Collaborator and ByConstructor take the Journal in Construct, so the build would fail
  // without it.
  builder.RegisterInstance(std::make_shared<Journal>());
  builder.Register<Collaborator>(Lifetime::Singleton);
  builder.Register<Plugin<'a'>>(Lifetime::Singleton).As<IPlugin>();
  // The constructor's parameter types are listed by hand, in the order it declares them. Construct
  // needs no such list.
  builder.Register<ByConstructor>(Lifetime::Singleton)
      .WithConstructor<Collaborator&, std::shared_ptr<Collaborator>, const std::vector<std::shared_ptr<IPlugin>>&,
                       Resolver&>();
  builder.Register<ByMethod>(Lifetime::Singleton);
  auto container = BuildOrFail(builder);
  ASSERT_TRUE(container);
  auto collaborator = container->Resolve<Collaborator>();

  auto byConstructor = container->Resolve<ByConstructor>();
  EXPECT_EQ(byConstructor->reference, collaborator.get());
  EXPECT_EQ(byConstructor->shared, collaborator);
  EXPECT_EQ(Names(byConstructor->plugins), std::vector<std::string>{"a"});
  // A Resolver parameter needs no registration: the container passes itself.
  EXPECT_EQ(byConstructor->resolver, container.get());
  EXPECT_TRUE(byConstructor->constructedAfter) << "Construct runs after the injected constructor";

  auto byMethod = container->Resolve<ByMethod>();
  EXPECT_EQ(byMethod->reference, collaborator.get());
  EXPECT_EQ(byMethod->shared, collaborator);
  EXPECT_EQ(Names(byMethod->plugins), std::vector<std::string>{"a"});
  EXPECT_EQ(byMethod->resolver, container.get());
}

}  // namespace
}  // namespace ragduel::engine::di
