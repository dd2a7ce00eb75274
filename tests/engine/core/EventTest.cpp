/*
 * Checks the order in which an event calls its subscribers and what happens when subscriptions
 * change, also in the middle of a raise. Handlers append to a journal or count their calls, so
 * each test compares what was really called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace ragduel::engine {
namespace {

struct Listener {
  std::vector<std::string>* journal;
  std::string name;
  void OnValue(int value) { journal->push_back(name + std::to_string(value)); }
};

TEST(EventTest, RaisesInSubscriptionOrderAndCallsDuplicatesTwice) {
  std::vector<std::string> journal;
  Listener a{&journal, "a"}, b{&journal, "b"};
  Event<int> event;
  event.Subscribe(&a, &Listener::OnValue);
  event.Subscribe(&b, &Listener::OnValue);
  event.Subscribe(&a, &Listener::OnValue);
  event(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a1", "b1", "a1"}));
  // Removing a bound pair removes its latest subscription only.
  event.Unsubscribe(&a, &Listener::OnValue);
  journal.clear();
  event(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"a2", "b2"}));
}

TEST(EventTest, ChangesDuringARaiseFollowTheSnapshotRules) {
  std::vector<std::string> journal;
  Event<> event;
  // Declared before the first handler, which captures it by reference; the real id is filled in
  // below, before the event is raised.
  SubscriptionId second = 0;
  event.Subscribe([&] {
    journal.push_back("first");
    event.Unsubscribe(second);                              // not called any more, even in this raise
    event.Subscribe([&] { journal.push_back("added"); });  // first called by the next raise
  });
  second = event.Subscribe([&] { journal.push_back("second"); });
  event();
  EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
  journal.clear();
  // The first handler subscribes another "added" in this raise too, yet only the one from the
  // previous raise is called.
  event();
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, HandlerMayRemoveItselfWhileRunning) {
  Event<> event;
  int calls = 0;
  SubscriptionId self = 0;
  // The id is known only after Subscribe returns, so the handler reads it through a reference when
  // it runs.
  self = event.Subscribe([&] {
    ++calls;
    event.Unsubscribe(self);
  });
  event();
  event();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(event.HasSubscribers());
}

TEST(EventTest, MembersOfDifferentObjectsOrMethodsAreDistinct) {
  std::vector<std::string> journal;
  Listener a{&journal, "a"}, b{&journal, "b"};
  Event<int> event;
  event.Subscribe(&a, &Listener::OnValue);
  event.Subscribe(&b, &Listener::OnValue);
  event.Unsubscribe(&b, &Listener::OnValue);
  event.Unsubscribe(&b, &Listener::OnValue);  // nothing left to remove: no effect on a
  event(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"a3"}));
}

}  // namespace
}  // namespace ragduel::engine
