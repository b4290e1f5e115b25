#include <gtest/gtest.h>

#include "platform/core/Event.h"

using namespace g51;

TEST(Event, RemoveTakesExactlyTheHandlerItsHandleNames) {
  Event<int> e;
  std::vector<std::string> calls;
  auto same = [&](int v) { calls.push_back("same" + std::to_string(v)); };
  EventHandle h1 = e.add(same);
  EventHandle h2 = e.add(same);
  e.add([&](int v) { calls.push_back("other" + std::to_string(v)); });
  EXPECT_TRUE(e.remove(h1));
  EXPECT_FALSE(e.remove(h1));
  e.raise(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"same3", "other3"}));
  EXPECT_TRUE(e.remove(h2));
  EXPECT_EQ(e.size(), 1u);
}

TEST(Event, AHandlerRemovedDuringRaiseIsSkipped) {
  Event<> e;
  int second = 0;
  EventHandle h2;
  e.add([&] { e.remove(h2); });
  h2 = e.add([&] { ++second; });
  e.raise();
  EXPECT_EQ(second, 0);
}
