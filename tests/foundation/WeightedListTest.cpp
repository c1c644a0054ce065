/*
 * Checks that a weighted list picks items in proportion to their weights and that an event pair
 * passes its values on to subscribers. The list tests swap the process-wide random source for
 * scripted, seeded or counting ones, so each pick can be traced to its draw. The fixture's
 * destructor undoes the swap, so one test's source does not reach the next.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundation/StateMachineEvent.h"
#include "foundation/WeightedList.h"

namespace {

// Puts a fresh seeded source back after each test.
class WeightedListTest : public ::testing::Test {
 protected:
  ~WeightedListTest() override { engine::Random::SetSource(nullptr); }
};

// A source that counts its draws.
class CountingSource final : public engine::RandomSource {
 public:
  explicit CountingSource(int* count) : count_(count) {}
  uint32_t Next() override {
    ++*count_;
    return 0;
  }

 private:
  int* count_;
};

TEST_F(WeightedListTest, EachDrawMapsToItsCumulativeWeight) {
  WeightedList<std::string> list;
  list.Add("a", 1);
  list.Add("zero", 0);
  list.Add("c", 3);
  // Over every draw of 0 .. 3 the items come out by weight: a once, c three times.
  std::map<std::string, int> seen;
  for (uint32_t r = 0; r < 4; ++r) {
    // For r = 2 this is 0x80000000, half of the 32-bit range, which Range(0, 4) turns into 2.
    const uint32_t raw = r << 30;  // a quarter of the 32-bit range per step of a span of 4
    engine::Random::SetSource(std::make_unique<engine::ScriptedSource>(std::vector<uint32_t>{raw}));
    // This check uses a draw before Pick() does, so the counts below rely on the one-value script
    // giving the same value again.
    ASSERT_EQ(engine::Random::Range(0, 4), static_cast<int>(r));
    // The cumulative weights are 1, 1 and 4: draw 0 falls to "a", draws 1 to 3 fall to "c", and
    // "zero" covers no draw.
    ++seen[list.Pick()];
  }
  EXPECT_EQ(seen["a"], 1);
  EXPECT_EQ(seen["c"], 3);
  EXPECT_EQ(seen.count("zero"), 0u);
}

TEST_F(WeightedListTest, SeededPicksFollowTheWeights) {
  engine::Random::InitState(7);
  WeightedList<int> list;
  list.Add(1, 1);
  list.Add(2, 0);
  list.Add(3, 3);
  std::map<int, int> seen;
  for (int i = 0; i < 4000; ++i) ++seen[list.Pick()];
  EXPECT_EQ(seen.count(2), 0u);
  // One weight in four of 4000 picks is 1000; the standard deviation is about 27, so 120 leaves
  // more than four of them.
  EXPECT_NEAR(seen[1], 1000, 120) << "a quarter";
  EXPECT_NEAR(seen[3], 3000, 120) << "three quarters";
}

TEST_F(WeightedListTest, NoPositiveWeightGivesTheFirstWithoutDrawing) {
  int draws = 0;
  engine::Random::SetSource(std::make_unique<CountingSource>(&draws));
  WeightedList<std::string> list;
  list.Add("first", 0);
  list.Add("second", -4);
  EXPECT_EQ(list.Pick(), "first");
  EXPECT_EQ(draws, 0);
}

TEST_F(WeightedListTest, EmptyListGivesNoneWithAWarning) {
  WeightedList<std::string> list;
  engine::ScopedLogCapture log;
  EXPECT_EQ(list.Pick(), "");
  EXPECT_TRUE(log->Contains("Failed to pick from weighted list: it is empty"));
}

TEST_F(WeightedListTest, EnumerationIsACopyInInsertionOrder) {
  WeightedList<std::string> list;
  list.Add("x", 5);
  list.Add("y", 0);
  std::vector<std::string> items = list.GetEnumerator();
  list.Add("z", 1);
  EXPECT_EQ(items, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(list.Count(), 3);
}

TEST(StateMachineEvent, RaisesEnterAndExitWithBothValues) {
  StateMachineEvent<int, std::string> events;
  events.OnStateEnter(1, "nobody listens");  // no subscriber: nothing happens
  std::vector<std::string> calls;
  events.StateEnterEvent.Add(
      [&](int a, std::string b) { calls.push_back("enter " + std::to_string(a) + b); });
  // A lambda cannot be compared with another, so the token from Add() is what names this
  // subscription for Remove().
  const auto exitToken = events.StateExitEvent.Add(
      [&](int a, std::string b) { calls.push_back("exit " + std::to_string(a) + b); });
  events.OnStateEnter(2, "a");
  events.OnStateExit(3, "b");
  events.StateExitEvent.Remove(exitToken);
  events.OnStateExit(4, "c");
  EXPECT_EQ(calls, (std::vector<std::string>{"enter 2a", "exit 3b"}));
}

}  // namespace
