/*
 * Checks injection into objects that the container did not make: a game object with its children,
 * and a plain object on the stack. Only the Journal is registered. Each Construct writes a line to
 * it, so the lines show who was reached and in which order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "support/Fixtures.h"

namespace ragduel::engine::di {
namespace {

struct Journal {
  std::vector<std::string> lines;
};

class Recorder : public Component, public Injectable<Recorder> {
 public:
  explicit Recorder(std::string label) : _label(std::move(label)) {}
  void Construct(Journal& journal) { journal.lines.push_back(_label); }

 private:
  std::string _label;
};
// Has no Injectable base, so injection must pass over it without failing.
class NotInjected : public Component {};

// A plain object handed over at run time (an installer, a brain, an operation).
class HandedOver : public Injectable<HandedOver> {
 public:
  void Construct(Resolver& resolver, Journal& journal) {
    this->resolver = &resolver;
    journal.lines.push_back("handed over");
  }
  Resolver* resolver = nullptr;
};

class InjectTest : public testing::AppFixture {
 protected:
  InjectTest() {
    ContainerBuilder builder;
    builder.RegisterInstance(journal);
    // The journal's initializer has run before this constructor body, so a filled pointer was
    // registered above, although the member is declared further down.
    container = std::move(builder.Build()).Value();
  }
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  std::unique_ptr<Container> container;
};

TEST_F(InjectTest, ReachesEveryInjectableComponentOfTheObjectAndItsChildrenParentsFirst) {
  auto& root = Create("Root");
  root.AddComponent<NotInjected>();
  root.AddComponent<Recorder>("root.1");
  root.AddComponent<Recorder>("root.2");
  auto& inactiveChild = Create("Child", &root.GetTransform());
  // Being inactive must not hide the child or what lies below it.
  inactiveChild.SetActive(false);
  inactiveChild.AddComponent<Recorder>("child");
  Create("Grandchild", &inactiveChild.GetTransform()).AddComponent<Recorder>("grandchild");
  Create("Second child", &root.GetTransform()).AddComponent<Recorder>("second child");
  // Has no parent, so injecting root must not reach it.
  Create("Elsewhere").AddComponent<Recorder>("elsewhere");

  // The walk goes depth first: "grandchild" comes before "second child", although it lies one
  // level deeper.
  container->Inject(root);
  EXPECT_EQ(journal->lines, (std::vector<std::string>{"root.1", "root.2", "child", "grandchild", "second child"}));
}

TEST_F(InjectTest, PlainObjectHandedOverReceivesTheContainerAsResolver) {
  HandedOver object;
  container->Inject(object);
  EXPECT_EQ(object.resolver, container.get());
  EXPECT_EQ(journal->lines, std::vector<std::string>{"handed over"});
}

}  // namespace
}  // namespace ragduel::engine::di
