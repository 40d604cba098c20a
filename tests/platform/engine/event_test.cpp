// Static events: subscribers are called in order; a handler may unsubscribe (itself or
// another) or subscribe while the event is raised, counting from the next raise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/event.h"

namespace {

using Calls = std::vector<std::string>;

TEST(EventTest, RaiseWithoutSubscribersDoesNothing) {
  engine::Event<bool> door;
  door.raise(true);
  EXPECT_EQ(door.subscriberCount(), 0u);
  door.unsubscribe(42);  // an unknown token is ignored
}

TEST(EventTest, HandlersGetTheArgumentsInSubscriptionOrder) {
  engine::Event<std::string> done;
  Calls calls;
  done.subscribe([&](std::string s) { calls.push_back("a " + s); });
  done.subscribe([&](std::string s) { calls.push_back("b " + s); });
  done.raise("Banner");
  EXPECT_EQ(calls, (Calls{"a Banner", "b Banner"}));
}

TEST(EventTest, HandlerThatUnsubscribesItselfWhileRaised) {
  engine::Event<bool> door;
  Calls calls;
  engine::Event<bool>::Token self = 0;
  self = door.subscribe([&](bool open) {
    calls.push_back(open ? "self open" : "self closed");
    door.unsubscribe(self);
  });
  door.subscribe([&](bool) { calls.push_back("other"); });
  door.raise(true);
  EXPECT_EQ(calls, (Calls{"self open", "other"})) << "the rest of this raise goes on";
  door.raise(false);
  EXPECT_EQ(calls, (Calls{"self open", "other", "other"}));
  EXPECT_EQ(door.subscriberCount(), 1u);
}

TEST(EventTest, ChangesMadeWhileRaisedCountFromTheNextRaise) {
  engine::Event<int> ev;
  Calls calls;
  engine::Event<int>::Token second = 0;
  ev.subscribe([&](int n) {
    calls.push_back("first " + std::to_string(n));
    ev.unsubscribe(second);  // the one after it still hears this raise
    if (n == 1) ev.subscribe([&](int m) { calls.push_back("late " + std::to_string(m)); });
  });
  second = ev.subscribe([&](int n) { calls.push_back("second " + std::to_string(n)); });
  ev.raise(1);
  EXPECT_EQ(calls, (Calls{"first 1", "second 1"}));
  calls.clear();
  ev.raise(2);
  EXPECT_EQ(calls, (Calls{"first 2", "late 2"}));
}

TEST(EventTest, EventRaisedFromItsOwnHandler) {
  engine::Event<int> ev;
  int depth = 0;
  ev.subscribe([&](int n) {
    ++depth;
    if (n > 0) ev.raise(n - 1);
  });
  ev.raise(3);
  EXPECT_EQ(depth, 4);
}

}  // namespace
