/*
 * Exercises the ordered callback list on its own, without a vehicle model. Letters appended to a
 * shared trace string show which callbacks ran and in what order. The tests cover removal by
 * handle, changes made from inside a running round, and exceptions with and without an error
 * handler.
 */
#include "platform/vehicle_sim/CallbackList.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace g51 {
namespace {

TEST(CallbackList, RunsInOrderAndRemovesExactlyTheHandleGiven) {
  CallbackList list;
  std::string trace;
  const auto a = list.add([&] { trace += 'a'; });
  const auto b = list.add([&] { trace += 'b'; });
  list.add([&] { trace += 'c'; });
  EXPECT_NE(a, b);
  list.invokeAll();
  EXPECT_EQ(trace, "abc");
  EXPECT_TRUE(list.remove(b));
  EXPECT_FALSE(list.remove(b));
  // Zero matches no callback, so a zero-initialised handle can stand for none.
  EXPECT_FALSE(list.remove(0));
  EXPECT_FALSE(list.contains(b));
  trace.clear();
  list.invokeAll();
  EXPECT_EQ(trace, "ac");
  EXPECT_EQ(list.size(), 2u);
}

TEST(CallbackList, ChangesDuringARoundAreSafe) {
  CallbackList list;
  std::string trace;
  CallbackList::Handle later = 0;
  list.add([&] {
    trace += '1';
    list.remove(later);                       // one further down: skipped this round
    list.add([&] { trace += 'n'; });          // new: runs from the next round
  });
  later = list.add([&] { trace += 'x'; });
  list.add([&] { trace += '3'; });
  list.invokeAll();
  EXPECT_EQ(trace, "13");
  trace.clear();
  list.invokeAll();
  // In this round remove(later) gets a handle that is already gone and changes nothing.
  EXPECT_EQ(trace, "13n");  // the first callback adds another 'n' for the round after
}

TEST(CallbackList, AThrowingCallbackIsReportedAndTheRestRun) {
  CallbackList list;
  int ran = 0;
  list.add([] { throw std::runtime_error("widget broke"); });
  list.add([&] { ++ran; });
  std::vector<std::string> errors;
  list.invokeAll([&](const std::exception& e) { errors.push_back(e.what()); });
  EXPECT_EQ(ran, 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "widget broke");
  // Without a handler the exception leaves invokeAll and reaches the caller.
  EXPECT_THROW(list.invokeAll(), std::runtime_error);
}

}  // namespace
}  // namespace g51
