// Keyed timers: firing order, changes made from inside callbacks, run counts, catch-up.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/framework/STimer.h"

namespace {

// What fired, step by step: "a b | b" is a and b in the first step, b in the second.
struct Trace {
  std::string text;
  // Puts one space between entries and none at the start: adding b to "a |" gives "a | b".
  void Add(const std::string& what) {
    text += (text.empty() || text.back() == ' ' ? "" : " ") + what;
  }
  // Every step leaves a bar even when nothing fired, so a in the first of three steps reads "a | |
  // |".
  void EndStep() { text += text.empty() ? "|" : " |"; }
  // The returned callback holds the trace by pointer and its own copy of the text, so the trace
  // has to stay alive as long as the timer may fire.
  std::function<void()> Fire(const std::string& what) {
    return [this, what] { Add(what); };
  }
};

// The bar is written after Update returns, so whatever a callback adds during the walk counts
// toward that step. The result holds all steps so far, including what the trace had before.
std::string RunSteps(STimer& timer, Trace& trace, const std::vector<float>& deltas) {
  for (float d : deltas) {
    timer.Update(d);
    trace.EndStep();
  }
  return trace.text;
}

}  // namespace

// Each row fills a fresh timer, steps it by the deltas and compares the whole trace and the number
// of timers left. Where a row has three intervals in one frame, 1.5 s at an interval of 0.5 s, the
// first step fires once and keeps 1 s. Two steps of no time use that up, and the fourth is silent.
TEST(STimer, EdgeCases) {
  struct Case {
    const char* what;
    std::function<void(STimer&, Trace&)> setUp;
    std::vector<float> deltas;
    const char* fired;
    int countAfter;
  } cases[] = {
      {"fire in the order first set; a reset keeps its place",
       [](STimer& t, Trace& r) {
         t.SetTimer(1, r.Fire("a"), "a");
         t.SetTimer(1, r.Fire("b"), "b");
         t.SetTimer(1, r.Fire("c"), "c");
         // Setting "a" again swaps its callback but not its place, so "A" comes before b and c,
         // and the count stays 3 instead of growing to 4.
         t.SetTimer(1, r.Fire("A"), "a");
       },
       {1},
       "A b c |",
       3},
      {"a callback removes itself and a later timer: the walk goes on, that one stays silent",
       [](STimer& t, Trace& r) {
         // The removals happen while the walk stands on "a". The next timer, b, must still get its
         // turn, while c, due in the same step, must not. Only b is left for the second step.
         t.SetTimer(
             1,
             [&t, &r] {
               r.Add("a");
               t.RemoveTimer("a");
               t.RemoveTimer("c");
             },
             "a");
         t.SetTimer(1, r.Fire("b"), "b");
         t.SetTimer(1, r.Fire("c"), "c");
       },
       {1, 1},
       "a b | b |",
       1},
      {"a timer set from a callback is not stepped in that frame",
       [](STimer& t, Trace& r) {
         // The new timer's interval equals the frame's delta, so if it were stepped in the frame
         // that set it, the first step would read "a n". The run count of 1 takes "a" out of the
         // second step.
         t.SetTimer(
             1,
             [&t, &r] {
               r.Add("a");
               t.SetTimer(1, r.Fire("n"), "n");
             },
             "a", 1);
       },
       {1, 1},
       "a | n |",
       1},
      {"run count 1: once, and ended from inside its own callback",
       [](STimer& t, Trace& r) {
         // The callback asks about its own key. The answer is "ended" because the last run is
         // taken off before the callback is called, not after it.
         t.SetTimer(
             1, [&t, &r] { r.Add(t.HasTimer("a") ? "a:live" : "a:ended"); }, "a", 1);
       },
       {1, 1},
       "a:ended | |",
       0},
      {"three intervals in one frame: one firing, then one per step with no time",
       [](STimer& t, Trace& r) { t.SetTimer(0.5f, r.Fire("a"), "a"); },
       {1.5f, 0, 0, 0},
       "a | a | a | |",
       1},
      {"no interval: silent on the first step, then once per step",
       [](STimer& t, Trace& r) { t.SetTimer(0, r.Fire("a"), "a"); },
       {0.25f, 0.25f, 0.25f},
       "| a | a |",
       1},
      {"a timer set and removed during one walk never joins",
       [](STimer& t, Trace& r) {
         // The new timer is gone again before the walk that created it is over. With "a" ended by
         // its run count, nothing may fire in the later steps and the count is 0.
         t.SetTimer(
             1,
             [&t, &r] {
               r.Add("a");
               t.SetTimer(1, r.Fire("n"), "n");
               t.RemoveTimer("n");
             },
             "a", 1);
       },
       {1, 1, 1},
       "a | | |",
       0},
      {"Clear from a callback ends the walk; a timer set after it joins",
       [](STimer& t, Trace& r) {
         // Clear drops both "a", which is running, and b, which is still waiting for its turn in
         // this step. The timer set after Clear is not swept away with them: it fires in the
         // second step and is the one counted.
         t.SetTimer(
             1,
             [&t, &r] {
               r.Add("a");
               t.Clear();
               t.SetTimer(1, r.Fire("n"), "n");
             },
             "a");
         t.SetTimer(1, r.Fire("b"), "b");
       },
       {1, 1},
       "a | n |",
       1},
      {"an anonymous timer ends by its run count",
       [](STimer& t, Trace& r) { t.SetTimer(1, r.Fire("x"), std::nullopt, 2); },
       {1, 1, 1},
       "x | x | |",
       0},
  };
  for (const Case& c : cases) {
    // The callbacks refer to both objects, so the two live side by side until the row has been
    // checked.
    STimer timer;
    Trace trace;
    c.setUp(timer, trace);
    EXPECT_EQ(c.fired, RunSteps(timer, trace, c.deltas)) << c.what;
    EXPECT_EQ(c.countAfter, timer.Count()) << c.what;
  }
}

// Each step fires at most once and takes one interval off the kept time: 0.75 + 0.75 = 1.5 fires
// and keeps 0.5. After the 2.5 s frame 1.5 s is kept, so the following steps all fire. The times
// are multiples of a quarter, which a float holds exactly, so they can be compared without a
// tolerance.
TEST(STimer, CatchesUpOneFiringPerStepAndKeepsThePassedTime) {
  // Interval 1 s. After each step: the firings so far and the time kept.
  struct Case {
    const char* what;
    std::vector<float> deltas;
    std::vector<int> firings;
    std::vector<float> passTimes;
  } cases[] = {
      {"steps of 0.75 s",
       {0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 0.75f},
       {0, 1, 2, 3, 3, 4, 5, 6},
       {0.75f, 0.5f, 0.25f, 0, 0.75f, 0.5f, 0.25f, 0}},
      {"a 2.5 s frame, then steps of 0.75 s",
       {2.5f, 0.75f, 0.75f, 0.75f, 0.75f},
       {1, 2, 3, 4, 5},
       {1.5f, 1.25f, 1, 0.75f, 0.5f}},
  };
  for (const Case& c : cases) {
    STimer timer;
    int fired = 0;
    timer.SetTimer(
        1, [&fired] { ++fired; }, "k");
    for (size_t i = 0; i < c.deltas.size(); ++i) {
      timer.Update(c.deltas[i]);
      EXPECT_EQ(c.firings[i], fired) << c.what << ", step " << i + 1;
      EXPECT_EQ(c.passTimes[i], timer.GetPassTime("k")) << c.what << ", step " << i + 1;
      EXPECT_EQ(c.firings[i], timer.GetRunIndex("k")) << c.what << ", step " << i + 1;
    }
  }
}

TEST(STimer, SettingAKeyAgainKeepsOneNodeAndItsPause) {
  STimer timer;
  std::string fired;
  timer.SetTimer(
      1, [&fired] { fired += "old "; }, "k");
  timer.Update(0.5f);
  timer.PauseTimerByKey("k");
  // The key is still in use and paused. The interval and callback are replaced and the half second
  // already passed is dropped, but the pause remains.
  timer.SetTimer(
      2, [&fired] { fired += "new "; }, "k");
  EXPECT_EQ(1, timer.Count());
  EXPECT_EQ(0, timer.GetPassTime("k")) << "reset";
  EXPECT_EQ(2, timer.GetLeftTime("k"));
  // Well past the 2 s interval, so only the pause can keep it silent.
  timer.Update(5);
  EXPECT_EQ("", fired) << "still paused";
  timer.ResumeTimerByKey("k");
  timer.Update(2);
  EXPECT_EQ("new ", fired);
  timer.CallTimer("k");
  // A step of no time is enough to fire a called timer.
  timer.Update(0);
  EXPECT_EQ("new new ", fired) << "called: due at once";
  // The time left is the interval minus the passed time, 2 - 5 = -3, and is not held at zero.
  timer.SetPassTime("k", 5);
  EXPECT_EQ(-3, timer.GetLeftTime("k")) << "a catch-up is due";
  timer.RemoveTimer("k");
  EXPECT_FALSE(timer.HasTimer("k"));
  EXPECT_EQ(0, timer.Count());
  // The key was removed just above, so this starts afresh with a run count of 1 and is gone again
  // after the next step.
  timer.SetTimer(
      1, [&fired] { fired += "fresh "; }, "k", 1);
  EXPECT_EQ(1, timer.Count()) << "a new node under the ended key";
  timer.Update(1);
  EXPECT_EQ("new new fresh ", fired);

  // Keys that name nothing are ignored.
  timer.RemoveTimer("none");
  timer.PauseTimerByKey("none");
  timer.CallTimer("none");
  EXPECT_EQ(0, timer.GetPassTime("none"));
  EXPECT_EQ(0, timer.GetRunIndex("none"));
  // The one-run timer has ended, and none of the calls with an unknown key created an entry.
  EXPECT_EQ(0, timer.Count());
}
