#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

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

// The one rule for changes during a raise: removed handlers are not called again, added ones
// run from the next raise on, and neither disturbs the handlers around them.
TEST(Event, HandlersAddedDuringARaiseRunFromTheNextRaiseOn) {
  Event<> e;
  std::string trace;
  EventHandle later;
  e.add([&] {
    trace += '1';
    e.remove(later);                  // one further down: skipped this raise
    e.add([&] { trace += 'n'; });     // new: runs from the next raise
  });
  later = e.add([&] { trace += 'x'; });
  e.add([&] { trace += '3'; });
  e.raise();
  EXPECT_EQ(trace, "13");
  trace.clear();
  e.raise();
  EXPECT_EQ(trace, "13n");  // the first handler adds another 'n' for the raise after
  EXPECT_EQ(e.size(), 4u);
}

TEST(Event, AHandlerMayRemoveItselfAndClearingDuringARaiseStopsTheRest) {
  Event<> e;
  std::string trace;
  EventHandle self;
  self = e.add([&] {
    trace += 's';
    EXPECT_TRUE(e.remove(self));
  });
  e.add([&] {
    trace += 'c';
    e.clear();
  });
  e.add([&] { trace += 'x'; });
  e.raise();
  EXPECT_EQ(trace, "sc");
  EXPECT_TRUE(e.empty());
  EXPECT_FALSE(e.isAttached(self));
  e.raise();
  EXPECT_EQ(trace, "sc");
}

TEST(Event, RaiseReportingReportsAThrowingHandlerAndRunsTheRest) {
  Event<int> e;
  int ran = 0;
  e.add([](int) { throw std::runtime_error("widget broke"); });
  e.add([&](int v) { ran += v; });
  std::vector<std::string> errors;
  e.raiseReporting([&](const std::exception& x) { errors.push_back(x.what()); }, 2);
  EXPECT_EQ(ran, 2);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "widget broke");
  EXPECT_THROW(e.raiseReporting({}, 1), std::runtime_error) << "no error handler: the exception leaves";
  EXPECT_THROW(e.raise(1), std::runtime_error);
  EXPECT_EQ(e.size(), 2u) << "a throw leaves the list as it was";
}
