/*
 * Exercises four core services on their own: event handler lists, random draws, log capture and
 * the replaceable clock. The random source, the current clock and the TZ variable belong to the
 * whole process, so the tests that replace them put the usual ones back before they end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using engine::Event;

namespace {
// Target for handlers bound as object plus method, which can be removed by naming the same pair
// again, without a token. The letter in each entry tells which method ran.
struct Listener {
  std::vector<std::string>* log;
  void On(int v) { log->push_back("L" + std::to_string(v)); }
  void Other(int v) { log->push_back("O" + std::to_string(v)); }
};
}  // namespace

TEST(Event, RaiseSemantics) {
  std::vector<std::string> log;
  Event<int> ev;
  ev.Raise(1);  // no handler: nothing happens

  Listener l{&log};
  engine::EventToken lateToken;
  engine::EventToken first = ev.Add([&](int v) {
    log.push_back("first" + std::to_string(v));
    // Adds on the value 1 alone, so the later raise does not add another. The new handler misses
    // the raise that added it: "late2" is logged but no "late1".
    if (v == 1) lateToken = ev.Add([&](int x) { log.push_back("late" + std::to_string(x)); });
  });
  engine::EventToken remover;
  // Subscribed ahead of Listener::On, so the removal happens while that handler is still waiting
  // for its turn in the same raise.
  remover = ev.Add([&](int v) {
    log.push_back("remover" + std::to_string(v));
    ev.Remove(&l, &Listener::On);
  });
  ev.Add(&l, &Listener::On);
  ev.Raise(1);
  EXPECT_EQ((std::vector<std::string>{"first1", "remover1", "L1"}), log)
      << "subscription order; the added handler waits; the removed one still runs this raise";
  log.clear();
  ev.Raise(2);
  EXPECT_EQ((std::vector<std::string>{"first2", "remover2", "late2"}), log);

  log.clear();
  Event<int> twice;
  twice.Add(&l, &Listener::On);
  twice.Add(&l, &Listener::Other);
  twice.Add(&l, &Listener::On);
  twice.Raise(3);
  EXPECT_EQ((std::vector<std::string>{"L3", "O3", "L3"}), log);
  log.clear();
  // The pair was added first and third. What remains runs as L4 then O4, so the later copy went;
  // removing the earlier one would give O4 then L4.
  EXPECT_TRUE(twice.Remove(&l, &Listener::On));
  twice.Raise(4);
  EXPECT_EQ((std::vector<std::string>{"L4", "O4"}), log) << "one removal removes one handler";
  EXPECT_TRUE(ev.Remove(first));
  EXPECT_FALSE(ev.Remove(first));
}

TEST(Random, SeededSequencesRepeatAndRangesKeepTheirEnds) {
  engine::Random::InitState(42);
  std::vector<int> a, b;
  for (int i = 0; i < 50; ++i) a.push_back(engine::Random::Range(0, 1000));
  engine::Random::InitState(42);
  for (int i = 0; i < 50; ++i) b.push_back(engine::Random::Range(0, 1000));
  EXPECT_EQ(a, b);

  bool seen[4] = {};
  // The draws go on from the seed 42, so this loop sees the same values on every run.
  for (int i = 0; i < 10000; ++i) {
    int v = engine::Random::Range(0, 4);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 4) << "the upper bound is excluded";
    seen[v] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);
  // An empty range gives back its lower end.
  EXPECT_EQ(7, engine::Random::Range(7, 7));

  // Four draws come from a script of two, so it starts over at its end. The draw 0 maps to the
  // bottom of a float range and the largest draw exactly to its top: 2 and 5, then 0 and 1.
  engine::Random::SetSource(
      std::make_unique<engine::ScriptedSource>(std::vector<uint32_t>{0u, 0xFFFFFFFFu}));
  EXPECT_EQ(2.0f, engine::Random::Range(2.0f, 5.0f));
  EXPECT_EQ(5.0f, engine::Random::Range(2.0f, 5.0f)) << "float ranges include the top";
  EXPECT_EQ(0.0f, engine::Random::Value());
  EXPECT_EQ(1.0f, engine::Random::Value());
  engine::Random::SetSource(
      std::make_unique<engine::ScriptedSource>(std::vector<uint32_t>{0xFFFFFFFFu}));
  EXPECT_EQ(3, engine::Random::Range(0, 4)) << "the largest draw still stays below the top";
  // Null brings the default source back; the scripted one would otherwise go on feeding later
  // tests.
  engine::Random::SetSource(nullptr);
}

TEST(Log, CaptureSeesExactTextsAndRestoresTheSink) {
  {
    engine::ScopedLogCapture log;
    engine::Log::Warning("[Monster] failed to overwrite x");
    EXPECT_TRUE(log->Contains("[Monster] failed to overwrite x"));
    EXPECT_EQ(1u, log->Count(engine::LogLevel::Warning));
  }
  engine::ScopedLogCapture outer;
  engine::Log::Info("after");
  EXPECT_TRUE(outer->Contains("after"));
}

TEST(Clock, ManualClockMovesByHours) {
  using namespace std::chrono;
  auto start = system_clock::time_point(seconds(1'700'000'000));
  engine::Clock::SetCurrent(std::make_unique<engine::ManualClock>(start, hours(2)));
  // SetCurrent took over the clock, so this reference must not be used after the next SetCurrent.
  auto& c = static_cast<engine::ManualClock&>(engine::Clock::Current());
  c.Advance(hours(5));
  EXPECT_EQ(start + hours(5), engine::Clock::Current().UtcNow());
  // Local time is UTC plus the offset: 5 hours advanced and 2 hours of offset make 7.
  EXPECT_EQ(start + hours(7), engine::Clock::Current().LocalNow());
  engine::Clock::SetCurrent(nullptr);
  EXPECT_GT(engine::Clock::Current().UtcNow(), start);
}

TEST(Clock, StandardOffsetLeavesDaylightSavingOut) {
  using namespace std::chrono;
  engine::ManualClock manual(system_clock::time_point(seconds(1'700'000'000)), hours(2));
  EXPECT_EQ(hours(2), manual.StandardOffset()) << "follows the local offset until set";
  manual.SetStandardOffset(hours(1));
  manual.SetLocalOffset(hours(3));
  EXPECT_EQ(hours(1), manual.StandardOffset());
  EXPECT_EQ(hours(3), manual.LocalOffset());

  // Whatever today's date, one of the two zones keeps daylight saving time now.
  struct Zone {
    // POSIX zone texts count hours west of UTC, the opposite sign to the seconds in standard:
    // "EST5EDT" is -5 hours and "XST-8" is +8.
    const char* tz;
    long standard;
  } zones[] = {
      {"EST5EDT,M3.2.0,M11.1.0", -5 * 3600},
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", 10 * 3600},
      {"XST-8", 8 * 3600},
      {"UTC0", 0},
  };
  const char* old = std::getenv("TZ");
  // Copied before the loop, because setenv may invalidate the text getenv returned. Afterwards old
  // only tells whether TZ was set at all.
  const std::string saved = old ? old : "";
  for (const Zone& z : zones) {
    setenv("TZ", z.tz, 1);
    // Makes the C library read TZ again; not every time function does so by itself.
    tzset();
    EXPECT_EQ(z.standard, engine::SystemClock().StandardOffset().count()) << z.tz;
  }
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}
