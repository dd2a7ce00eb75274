// Body and Brain forwarding and dispatch, the selection group, and the shared shuffles.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "attributes/Body.h"
#include "attributes/CharacteristicAttributes.h"
#include "attributes/ExtensionMethods.h"
#include "attributes/SelectablesHandler.h"
#include "attributes/Tags.h"
#include "engine/di/Container.h"
#include "support/Fixtures.h"

namespace ragduel::attributes {
namespace {

// Keeps the raw pointers it is given, so tests compare by address and the records must outlive the
// operation's use.
struct RecordingOperation : IOperation {
  void Execute(IData* data) override { executed.push_back(data); }
  void Abort() override {}
  std::vector<IData*> executed;
};

// Adds nothing to its base, so the class alone can make its treatment differ.
struct StrongerFloatData : FloatData {};

class BodyTest : public ragduel::testing::AppFixture {
 protected:
  // The body takes ownership of the brain. Null is accepted and gives a body without one.
  Body& MakeBody(std::unique_ptr<IBrain> brain) {
    auto& body = Create("Fighter").AddComponent<Body>(std::move(brain));
    return body;
  }
};

TEST_F(BodyTest, DecideRunsTheOperationOfExactlyTheRecordsClass) {
  auto brain = std::make_unique<Brain>();
  auto operation = std::make_shared<RecordingOperation>();
  brain->SetOperation<FloatData>(operation);
  // Taken before the move below empties the unique_ptr. The body then owns the brain, so the
  // pointer is good for as long as the body lives.
  Brain* rawBrain = brain.get();
  Body& body = MakeBody(std::move(brain));
  EXPECT_TRUE(rawBrain->IsInitialized());

  FloatData damage(5.0f);
  StrongerFloatData derived;
  ColorData other;
  body.Decide(&damage);
  body.Decide(&derived);
  body.Decide(&other);
  body.Decide(nullptr);
  // Of the four calls just one gets through: the derived record, the record of another class and
  // the null are all passed over without an error.
  EXPECT_EQ(operation->executed, (std::vector<IData*>{&damage}));

  Body& brainless = MakeBody(nullptr);
  brainless.Decide(&damage);
  EXPECT_EQ(operation->executed.size(), 1u);
}

TEST_F(BodyTest, ContainerOperationsAndEventsReachTheBrainsContainer) {
  auto brain = std::make_unique<Brain>();
  // Moving the unique_ptr does not move the brain itself, so this reference stays valid once the
  // body owns it.
  AttributableContainer& container = brain->Container();
  Body& body = MakeBody(std::move(brain));
  int addedThroughBody = 0;
  // Subscribed on the body but raised by the brain's container, so a body with an event of its own
  // would leave this at 0.
  body.OnAttributeAdded().Subscribe([&](const auto&, const auto&) { ++addedThroughBody; });

  auto health = std::make_shared<HealthAttribute>();
  body.AddAttribute<CharacteristicsTag, HealthAttribute>(nullptr, health);
  EXPECT_EQ(addedThroughBody, 1);
  EXPECT_EQ((container.GetAttribute<CharacteristicsTag, FloatAttribute>()), health);
  // The same object by address, so the body keeps no list that could drift from the brain's.
  EXPECT_EQ(&body.Attributes(), &container.Attributes());
  body.RemoveAttribute<CharacteristicsTag, HealthAttribute>();
  EXPECT_FALSE((container.ContainAttribute<CharacteristicsTag, HealthAttribute>()));
}

struct Journal {
  int constructed = 0;
};

// Has its own injection method but is owned by a Body and not added to the game object as a
// component, so injecting that object must pass through the body to reach it.
class InjectedBrain : public Brain, public engine::di::Injectable<InjectedBrain> {
 public:
  void Construct(Journal& journal) { ++journal.constructed; }
};

TEST_F(BodyTest, InjectionReachesTheBrain) {
  engine::di::ContainerBuilder builder;
  auto journal = std::make_shared<Journal>();
  builder.RegisterInstance(journal);
  auto container = std::move(builder.Build()).Value();
  Body& body = MakeBody(std::make_unique<InjectedBrain>());
  container->Inject(body.GetGameObject());
  EXPECT_EQ(journal->constructed, 1);
}

// Sets its state before raising the event, so a handler that asks IsSelected gets the new answer.
class TestSelectable : public engine::Component, public ISelectable {
 public:
  explicit TestSelectable(bool selected) : _selected(selected) {}
  engine::Event<ISelectable&>& OnSelected() override { return _onSelected; }
  engine::Event<ISelectable&>& OnDeselected() override { return _onDeselected; }
  bool IsSelected() const override { return _selected; }
  void Select() override {
    _selected = true;
    _onSelected(*this);
  }
  void Deselect() override {
    _selected = false;
    // Counts the calls, whether or not the item was selected before, so a surplus Deselect from
    // the group shows up.
    ++deselections;
    _onDeselected(*this);
  }
  int deselections = 0;

 private:
  bool _selected;
  engine::Event<ISelectable&> _onSelected, _onDeselected;
};

class SelectablesHandlerTest : public ragduel::testing::AppFixture {
 protected:
  // A disabled group over three selectables, `selected` marking which report IsSelected.
  SelectablesHandler& Group(std::vector<bool> selected) {
    std::vector<ISelectable*> members;
    for (bool s : selected) {
      // The scene owns the components, and the fixture keeps plain pointers to them.
      items.push_back(&Create("Item").AddComponent<TestSelectable>(s));
      members.push_back(items.back());
    }
    auto& handler = Create("Group").AddComponent<SelectablesHandler>();
    // Disabled before it gets its members, so that subscribing and finding the current one happen
    // when a test enables it.
    handler.SetEnabled(false);
    handler.SetSelectables(members);
    return handler;
  }
  std::vector<TestSelectable*> items;
};

TEST_F(SelectablesHandlerTest, SelectingAnotherDeselectsTheCurrentOne) {
  auto& group = Group({false, true, false});
  group.SetEnabled(true);
  EXPECT_EQ(group.CurrentSelectable(), items[1]);
  // The item's event reaches the group, which deselects the current item and then makes this one
  // current.
  items[2]->Select();
  EXPECT_EQ(items[1]->deselections, 1);
  EXPECT_FALSE(items[1]->IsSelected());
  EXPECT_EQ(group.CurrentSelectable(), items[2]);
}

TEST_F(SelectablesHandlerTest, NothingSelectedAtFirstAndNoSubscriptionWhileDisabled) {
  auto& group = Group({false, false, false});
  group.SetEnabled(true);
  EXPECT_EQ(group.CurrentSelectable(), nullptr);
  items[0]->Select();
  EXPECT_EQ(items[0]->deselections + items[1]->deselections + items[2]->deselections, 0);

  group.SetEnabled(false);
  // The disabled group does not hear this, so two items now report being selected while the group
  // still names the first.
  items[1]->Select();
  EXPECT_EQ(items[0]->deselections, 0);
  EXPECT_EQ(group.CurrentSelectable(), items[0]);

  // Re-enabling subscribes once per selectable, not twice.
  group.SetEnabled(true);  // the last one reporting IsSelected (items[1]) becomes current
  items[2]->Select();
  EXPECT_EQ(items[1]->deselections, 1);
  EXPECT_EQ(items[0]->OnSelected().Count(), 1u);
}

TEST_F(SelectablesHandlerTest, ADestroyedCurrentSelectableIsNone) {
  auto& group = Group({true, false, false});
  group.SetEnabled(true);
  engine::Destroy(items[0]->GetGameObject());
  // Once the tick has completed the destruction, the pointer to this item must not be read again.
  // The group likewise has to report none and must not call Deselect on the old item.
  Tick();
  EXPECT_EQ(group.CurrentSelectable(), nullptr);
  items[1]->Select();
  EXPECT_EQ(group.CurrentSelectable(), items[1]);
}

// Needs the app because the shuffles draw on its random generator, the one seeded below.
class ShuffleTest : public ragduel::testing::AppFixture {};

TEST_F(ShuffleTest, PermutationsOfTheIndices) {
  EXPECT_TRUE(ExtensionMethods::GenerateShuffledNumsArray(0).empty());
  EXPECT_EQ(ExtensionMethods::GenerateShuffledNumsArray(1), (std::vector<int>{0}));
  auto numbers = ExtensionMethods::GenerateShuffledNumsArray(5);
  // Sorting removes the order, so equality with the plain sequence shows that each index from 0 to
  // 4 occurs exactly once.
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers, ExtensionMethods::GenerateNumsArray(5));
}

TEST_F(ShuffleTest, RepeatsForASeedAndReachesEveryOrderEvenly) {
  app->ShuffleRandom().Seed(42);
  const auto first = ExtensionMethods::GenerateShuffledNumsArray(8);
  app->ShuffleRandom().Seed(42);
  EXPECT_EQ(ExtensionMethods::GenerateShuffledNumsArray(8), first);

  // 6000 shuffles of three: each of the six orders about 1000 times (a biased swap range, such as
  // never leaving an element in place, shows as orders that never or too often occur).
  std::map<std::vector<int>, int> counts;
  // The generator runs on from the seed set above, so the counts repeat from run to run.
  for (int i = 0; i < 6000; ++i) ++counts[ExtensionMethods::GenerateShuffledNumsArray(3)];
  ASSERT_EQ(counts.size(), 6u);
  // With a chance of 1 in 6 the standard deviation over 6000 draws is about 29, so a margin of 150
  // is roughly five deviations: wide for chance, narrow for a real bias.
  for (const auto& [order, count] : counts) EXPECT_NEAR(count, 1000, 150);
}

}  // namespace
}  // namespace ragduel::attributes
