// The game clock on the fixed bridge (network time is the device clock), a device clock at a
// fixed UTC offset moved with the frames (a quarter second each).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/crypto/Base64.h"
#include "engine/storage/SqliteSettings.h"
#include "shell/framework/SDateManager.h"
#include "shell/framework/SPlayer.h"
#include "tests/shell/framework/ShellFixture.h"
#include "tests/shell/framework/ShellTestSupport.h"
#include "tests/support/TempFolder.h"

using namespace std::chrono;

namespace {

// Turns the saved value back into its comma-separated numbers so a test can compare them as plain
// text. If the value does not decode, the raw string comes back inside a message, so a failed
// comparison shows what was stored instead of breaking on an empty result.
std::string StoredRecord() {
  const std::string stored = engine::Settings().GetString(SDateManager::kSaveKey);
  auto text = engine::Base64::Decode(stored);
  return text ? text.value() : "(not Base64: " + stored + ")";
}

// What the clock told, in order.
struct ClockTrace {
  // Time updates, the clock's own new-day callback and the loop's new-day event share this one
  // list, so a comparison checks their order as well as their number.
  std::vector<std::string> events;
  std::vector<int64_t> requests;  // device seconds of each request
  // The callbacks capture this object's address, so a trace must stay where it is while they are
  // registered; a copy would still write into the original.
  SDateManager::TimeUpdateCallback time{
      [this](int64_t t) { events.push_back("time:" + std::to_string(t)); }};
  SDateManager::NewDayCallback newDay{[this] { events.push_back("newday"); }};
  SDateManager::RequestServerTimeImpl request;

  // Hooks the trace to the clock and to the loop. The tests call it after CheckInit, and some run
  // frames first, so that events before this point stay out of the list.
  void Attach(ShellWorld& world) {
    SDateManager& c = SDateManager::instance();
    c.AddTimeUpdateCallback(time);
    c.AddTimeUpdateCallback(time);  // a second add changes nothing
    c.AddNewDayCallback(newDay);
    // This handler notes the device time and gives no answer. The time the clock takes on in these
    // tests therefore comes from the loop's own request through the bridge.
    request = SDateManager::RequestServerTimeImpl(
        [this, &world] { requests.push_back(world.DeviceSeconds()); });
    c.AddRequestServerTimeImpl(request);
    SPlayer::listener().OnNewDay(this, [this] { events.push_back("loop:newday"); });
  }
};

// The loop creates its presenters itself from the registered class, so the test has no object to
// read from. The times heard go into a static list instead.
class OfflineRecorder final : public SPresenter {
 public:
  void OnInit() override {}
  void OnOfflineTimeTick(int64_t offlineTime) override { ticks().push_back(offlineTime); }
  // The list lives as long as the process and outlasts any one world, so a test that uses it has
  // to clear it first.
  static std::vector<int64_t>& ticks() {
    static std::vector<int64_t> all;
    return all;
  }
};

}  // namespace

// The wait in seconds follows from the request count n: 1 gives 1, 11 gives 37, 12 gives 44, and
// from 15 on it stays at 60. The tests below depend on these rows.
TEST(GameClock, IntervalRule) {
  const float expected[] = {0, 1, 2, 3, 5, 8, 11, 15, 20, 25, 31, 37, 44, 51, 59, 60, 60};
  for (int n = 0; n < 17; ++n) EXPECT_EQ(expected[n], SDateManager::IntervalFor(n)) << n;
  // A count far past the table checks that the cap holds and that nothing is read beyond the
  // rule's end.
  EXPECT_EQ(60, SDateManager::IntervalFor(100));
}

TEST(GameClock, FirstStart) {
  ShellWorld w(hours(8));
  SPlayer::instance().CheckInit();
  SDateManager& c = SDateManager::instance();
  ClockTrace trace;
  trace.Attach(w);
  EXPECT_EQ(kT0, c.data().createTime) << "a new record is created at the device time";
  EXPECT_EQ(SDateManager::kDefaultTime, c.data().time);

  w.Frames(3);
  EXPECT_TRUE(trace.requests.empty()) << "0.75 s: no clock second yet";
  // Taken just before the frame that completes the first second, so the comparison further down
  // counts that frame's flush and no earlier one.
  const int savesBefore = w.settings->saves;
  w.Frames(1);
  ASSERT_EQ(std::vector<int64_t>{kT0 + 1}, trace.requests) << "one clock second after start";
  EXPECT_TRUE(c.requestTimeOk());
  EXPECT_EQ(kT0 + 1, c.curTime());
  EXPECT_EQ(kT0 + 1, SPlayer::curTime());
  EXPECT_TRUE(SPlayer::isTimeOk());
  EXPECT_EQ(0, c.offlineTime()) << "a fresh record has no time away";
  // The bonus of ten pushes the count straight to 11, and IntervalFor(11) is 37. The next request
  // is therefore due at kT0 + 38 instead of one second later.
  EXPECT_EQ(11, c.requestCount()) << "1, and 10 more for the first answer";
  EXPECT_EQ(37, c.requestInterval());
  // The record's default time lies years back: a new day at once, after the time update.
  const std::vector<std::string> order = {"time:1700000001", "loop:newday", "newday"};
  EXPECT_EQ(order, trace.events);
  // At UTC+8, 1700000001 is 2023-11-15 06:13:21; the next midnight is 2023-11-15 16:00 UTC.
  EXPECT_EQ(1700064000, c.nextNewDay());
  // 1700064000 - 1700000001 = 63999 seconds.
  EXPECT_EQ(63999, c.countdownNewDay());
  // The four numbers are the current time, the creation time, the play time and the login time, in
  // that order.
  EXPECT_EQ("1700000001,1700000000,0,0", StoredRecord());
  EXPECT_EQ(savesBefore + 1, w.settings->saves) << "saved and flushed at once";

  // Answers come every 37, then 44 s; the record is saved every second.
  w.Frames(4 * 89);
  // 1 + 37 = 38 and 38 + 44 = 82. The next wait would be IntervalFor(13) = 51 seconds, which ends
  // at 133, well past the 90 seconds run here.
  EXPECT_EQ((std::vector<int64_t>{kT0 + 1, kT0 + 38, kT0 + 82}), trace.requests);
  EXPECT_EQ(13, c.requestCount());
  // Play time counts from the first answer, so at second 90 it is 89.
  EXPECT_EQ("1700000090,1700000000,89,0", StoredRecord());
  EXPECT_EQ(89, SPlayer::totalPlayTime());
  // Both names are added up: the first answer gave one of each, and the later answers must add
  // none.
  EXPECT_EQ(2, std::count(trace.events.begin(), trace.events.end(), "newday") +
                   std::count(trace.events.begin(), trace.events.end(), "loop:newday"))
      << "no other new day";
}

TEST(GameClock, BacksOffWhileTheSdkHasNoNetworkTime) {
  ShellWorld w;
  AnswerBridge& bridge = AnswerBridge::Install();
  // Set before CheckInit, so each request of this run gets 0 as its answer and the count grows by
  // the requests alone.
  bridge.hasNetworkTime = false;
  SPlayer::instance().CheckInit();
  ClockTrace trace;
  trace.Attach(w);
  // The fifteen gaps add up to 372 seconds. With the first request at second 1, the sixteenth
  // falls on second 373, the last one run.
  w.Frames(4 * 373);
  const int64_t gaps[] = {1, 2, 3, 5, 8, 11, 15, 20, 25, 31, 37, 44, 51, 59, 60};
  ASSERT_EQ(16u, trace.requests.size());
  EXPECT_EQ(kT0 + 1, trace.requests[0]);
  for (size_t i = 0; i < 15; ++i)
    EXPECT_EQ(gaps[i], trace.requests[i + 1] - trace.requests[i]) << "gap " << i + 1;
  SDateManager& c = SDateManager::instance();
  EXPECT_EQ(16, c.requestCount()) << "an answer of 0 adds nothing";
  EXPECT_EQ(0, c.curTime());
  EXPECT_FALSE(SPlayer::isTimeOk());
  EXPECT_TRUE(trace.events.empty());
  EXPECT_FALSE(engine::Settings().HasKey(SDateManager::kSaveKey)) << "nothing to save";
}

// Each case starts one second before t1, lets the first answer arrive and compares the next
// midnight. Where runToIt is set, it then runs three more seconds across that midnight.
TEST(GameClock, NextNewDayAtLocalMidnightByTheStandardOffset) {
  // t1: the first answer; M: the next local midnight, worked out by hand.
  struct Case {
    const char* what;
    seconds local, standard;
    int64_t t1, midnight;
    // Off for the last case: its midnight is 14400 seconds away, which would take 57600 frames.
    bool runToIt;
  } cases[] = {
      // 2023-11-15 23:59:57 at UTC+8; midnight is 2023-11-15 16:00:00 UTC.
      {"east", hours(8), hours(8), 1700063997, 1700064000, true},
      // Daylight saving (+9) left out: the same midnight.
      {"east in summer time", hours(9), hours(8), 1700063997, 1700064000, true},
      // 2023-11-14 23:59:57 at UTC-5; midnight is 2023-11-15 05:00:00 UTC.
      {"west", hours(-5), hours(-5), 1700024397, 1700024400, true},
      // 2023-11-14 23:59:57 UTC.
      {"UTC", hours(0), hours(0), 1700006397, 1700006400, true},
      // 2023-11-15 01:00 UTC is 2023-11-14 20:00 at UTC-5: four hours to midnight, not 28.
      {"west, the UTC date ahead", hours(-5), hours(-5), 1700010000, 1700024400, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShellWorld w(c.local);
    // The constructor sets the offset in force now and this call the one without daylight saving.
    // The summer case needs them apart: by +9 midnight would fall at 15:00 UTC, so t1 would
    // already belong to the next day.
    w.clock->SetStandardOffset(c.standard);
    // The first answer comes after one clock second, so the device clock starts a second early for
    // that answer to be exactly t1.
    w.clock->Set(engine::Clock::TimePoint(seconds(c.t1 - 1)));
    SPlayer::instance().CheckInit();
    ClockTrace trace;
    trace.Attach(w);
    SDateManager& clock = SDateManager::instance();
    w.Frames(4);
    ASSERT_EQ(c.t1, clock.curTime());
    EXPECT_EQ(c.midnight, clock.nextNewDay());
    EXPECT_EQ(c.midnight - c.t1, clock.countdownNewDay());
    if (!c.runToIt) continue;
    // Drops the events of the first answer, which bring a new day of their own because of the
    // record's default time.
    trace.events.clear();
    // Two seconds lead from three seconds before midnight to one second before it, with one time
    // update for each.
    w.Frames(4 * 2);
    EXPECT_TRUE(trace.events.size() == 2) << "no new day before midnight";
    w.Frames(4);
    const std::vector<std::string> order = {
        "time:" + std::to_string(c.midnight - 2), "time:" + std::to_string(c.midnight - 1),
        "time:" + std::to_string(c.midnight), "loop:newday", "newday"};
    EXPECT_EQ(order, trace.events);
    // Reaching midnight moves the target on by a whole day, so the countdown restarts at 86400 and
    // the same midnight cannot be announced twice.
    EXPECT_EQ(c.midnight + 86400, clock.nextNewDay());
    EXPECT_EQ(86400, clock.countdownNewDay());
  }
}

TEST(GameClock, ATimeBehindTheClockIsIgnored) {
  ShellWorld w;
  SPlayer::instance().CheckInit();
  // Two seconds pass before the trace is attached, so the first new day is already over and the
  // list starts empty.
  w.Frames(8);
  SDateManager& c = SDateManager::instance();
  ASSERT_EQ(kT0 + 2, c.curTime());
  ClockTrace trace;
  trace.Attach(w);
  // Answers are handed to the clock directly, because the bridge would return the device time,
  // which does not run backwards here.
  c.OnTimeResponse(kT0 + 1);
  c.OnTimeResponse(SDateManager::kDefaultTime - 1);
  EXPECT_EQ(kT0 + 2, c.curTime());
  EXPECT_TRUE(trace.events.empty());
  c.OnTimeResponse(kT0 + 2);
  EXPECT_EQ(std::vector<std::string>{"time:1700000002"}, trace.events) << "the same second counts";
}

// The bad records fail at different stages: the first cannot be decoded because a comma is not a
// Base64 character, the second decodes to too few numbers, and the third has a part that is not a
// number. Parts are counted from 1, so "x" is part 2.
TEST(GameClock, AStoredRecordThatDoesNotReadGivesTheDefaults) {
  struct Case {
    const char* what;
    std::string stored;
    const char* warning;
  } cases[] = {
      {"not Base64", "1700000000,0,0,0", "Failed to read 'S_GameTimeData': "},
      {"three numbers", engine::Base64::Encode("1700000000,5,6"),
       "Failed to read 'S_GameTimeData': fewer than four numbers"},
      {"not numbers", engine::Base64::Encode("1700000000,x,0,0"),
       "Failed to read 'S_GameTimeData': part 2 is not a whole number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShellWorld w;
    // The record has to be in the settings before CheckInit, since that is where the clock reads
    // it.
    engine::Settings().SetString(SDateManager::kSaveKey, c.stored);
    SPlayer::instance().CheckInit();
    const SDateManager::GameTimeData& d = SDateManager::instance().data();
    EXPECT_EQ(SDateManager::kDefaultTime, d.time);
    EXPECT_EQ(kT0, d.createTime) << "a fresh record";
    EXPECT_EQ(0, d.playTime);
    EXPECT_EQ(1u, w.LinesWith(c.warning).size());
  }
  ShellWorld w;
  // The creation time differs from kT0 on purpose: a record replaced by a fresh one would show kT0
  // instead.
  engine::Settings().SetString(SDateManager::kSaveKey,
                               engine::Base64::Encode("1700000000,1600000000,42,7,extra"));
  SPlayer::instance().CheckInit();
  const SDateManager::GameTimeData& d = SDateManager::instance().data();
  EXPECT_EQ(1700000000, d.time) << "four numbers and more: the four are read";
  EXPECT_EQ(1600000000, d.createTime);
  EXPECT_EQ(42, d.playTime);
  EXPECT_EQ(7, d.loginTime);
  for (const auto& e : w.log->entries())
    EXPECT_EQ(std::string::npos, e.text.find("Failed to read")) << e.text;
}

TEST(GameClock, ASqliteFileReopenedTwoHoursLaterGivesThePresentersTheTimeAway) {
  // Declared before both worlds, so the folder is removed after the database in it has been
  // closed.
  engine::testing_support::TempFolder folder;
  OfflineRecorder::ticks().clear();
  {
    // The inner scope destroys the first world and its settings before the same file is opened
    // again, so the second run sees what really reached the disk.
    ShellWorld w(seconds(0), std::make_unique<engine::SqliteSettings>("clock", folder.path()));
    SPlayer::instance().CheckInit();
    w.Frames(4 * 3);
    ASSERT_EQ("1700000003,1700000000,2,0", StoredRecord());
  }
  ShellWorld w(seconds(0), std::make_unique<engine::SqliteSettings>("clock", folder.path()));
  // The saved time is kT0 + 3. One clock second passes before the first answer, so starting one
  // second short of two hours makes the difference exactly 7200.
  w.clock->Set(engine::Clock::TimePoint(seconds(kT0 + 3 + 7200 - 1)));
  // Presenters are created during CheckInit, so the class must be registered before it.
  SPlayer::RegisterPresenterClass<OfflineRecorder>();
  SPlayer::instance().CheckInit();
  EXPECT_EQ(kT0, SDateManager::instance().data().createTime) << "the record of the first run";
  w.Frames(4);
  EXPECT_EQ(7200, SDateManager::instance().offlineTime());
  EXPECT_EQ(std::vector<int64_t>{7200}, OfflineRecorder::ticks());
  w.Frames(4);
  EXPECT_EQ(std::vector<int64_t>{7200}, OfflineRecorder::ticks()) << "a second away is no news";
}
