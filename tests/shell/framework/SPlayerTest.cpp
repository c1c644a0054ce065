// The player loop: its start step by step, its frame in order, the running state, presenters,
// and what it does when the application comes back and when it quits.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/gui/Config.h"
#include "engine/gui/Graph.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "shell/framework/SAudioManager.h"
#include "shell/framework/SDataManager.h"
#include "shell/framework/SDateManager.h"
#include "shell/framework/SPlayer.h"
#include "shell/framework/SPlayerComponent.h"
#include "shell/framework/SVibrationManager.h"
#include "shell/framework/TWAction.h"
#include "shell/framework/tw.h"
#include "shell/sdk/utils/MainThreadQueue.h"
#include "tests/shell/framework/ShellFixture.h"
#include "tests/shell/framework/ShellTestSupport.h"

namespace {

// Presenters are created by the loop and have no link to the test, so they write into this one
// static list. The fixture empties it before and after each test.
std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}
// Joins the parts with single spaces. An empty list gives an empty string, which is how a test
// states that nothing ran.
std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : " ") + p;
  return out;
}

// Presenters that write what they hear into the trace under their letter.
template <char Letter, int Prio>
class Recorder : public SPresenter {
 public:
  // The priority is part of the type, so two recorders with different values can be registered in
  // any order and still be told apart in the trace.
  int Priority() const override { return Prio; }
  void OnAwake() override { Add("awake"); }
  void OnInit() override { Add("init"); }
  void OnEnter() override { Add("enter"); }
  void OnUpdate(float) override { Add("update"); }
  void OnSecondTick() override { Add("second"); }
  void OnNewDay() override { Add("newday"); }
  // The seconds are appended to the name, so an absence of two hours reads "A.offline7200".
  void OnOfflineTimeTick(int64_t t) override { Add("offline" + std::to_string(t)); }
  void OnEnterMainScene() override { Add("main"); }

 protected:
  // Each entry is the letter, a dot and the event, such as "B.awake".
  void Add(const std::string& what) { Trace().push_back(std::string(1, Letter) + "." + what); }
};
using PresenterA = Recorder<'A', 0>;

// Priority 5, with a container of owner-keyed callbacks.
class PresenterB final : public Recorder<'B', 5> {
 public:
  SEventDispatch<int> events;
  // Returning the container lets SPlayer::RemoveAllListener reach the callbacks kept in this
  // presenter as well as its own.
  ISRemoveAbleContainer* listener() override { return &events; }
};

class Throwing final : public SPresenter {
 public:
  // Fails while being built, so the tests can check that the loop logs the error and goes on with
  // the other presenters.
  Throwing() { throw std::runtime_error("boom"); }
  void OnInit() override {}
};

struct Option {
  // This name becomes part of the settings key, "__Option_LoopOption", so changing it would leave
  // an older saved value unread.
  static constexpr const char* kOptionName = "LoopOption";
  int a = 0;
};
// Generates the JSON conversion for the named field, and a field left out here would not be saved.
// The macro defines free functions, so it stands at namespace scope, outside the struct.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Option, a)

// Moves a value only when its manual tweens are stepped.
struct ManualBox final : TWAction {
  using TWAction::ApplyTween;
  float* value;
  // The value belongs to the test and must outlive the tween. 100 units over 100 seconds make it
  // read as seconds of manual stepping.
  explicit ManualBox(float* v) : TWAction(100), value(v) {}
  engine::TweenPtr ApplyTween(engine::gui::Widget&) override { return nullptr; }
  engine::TweenPtr ApplyTween(engine::Object& o) override {
    engine::TweenPtr t = engine::Tweens::Float(0, 100, _duration, [this](float x) { *value = x; });
    engine::Tweens::BindTarget(*t, o);
    Configure(*t);
    return t;
  }
};

// Does not start the player: each test calls CheckInit itself, so it can register presenters,
// hooks and bridges beforehand.
class PlayerLoop : public ShellFixture {
 protected:
  PlayerLoop() { Trace().clear(); }
  ~PlayerLoop() override { Trace().clear(); }
  SPlayer& player = SPlayer::instance();
};

// Searches the top-level objects and gives the first with this name, or null. The step check uses
// it before the object exists, so null is an ordinary result there.
engine::Object* FindRoot(const std::string& name) {
  for (engine::Object* o : engine::Engine::Get().roots())
    if (o->name() == name) return o;
  return nullptr;
}

// Looks for the component on any top-level object, so the check does not depend on the name of the
// object that carries it.
bool HasQueue() {
  for (engine::Object* o : engine::Engine::Get().roots())
    if (o->GetComponent<sdk::utils::MainThreadQueue>()) return true;
  return false;
}

}  // namespace

// Checks every watched fact after every step, so a step that runs too early fails just as one that
// runs too late. A second CheckInit must then change nothing.
TEST_F(PlayerLoop, CheckInitRunsItsFourteenStepsInOrderOnce) {
  AnswerBridge& bridge = AnswerBridge::Install();
  SPlayer::RegisterPresenterClass<PresenterA>();
  SPlayer::RegisterPresenterClass<Throwing>();
  // Registered after A but with the higher priority, so the order seen later can come from the
  // priority alone.
  SPlayer::RegisterPresenterClass<PresenterB>();
  SPlayer::RegisterPresenterClass<PresenterA>();  // named twice, made once
  int hookRuns = 0;
  SPlayer::SetPlayerObjectHook([&hookRuns](engine::Object& o) {
    EXPECT_EQ("SPlayer", o.name());
    ++hookRuns;
  });
  // Values other than zero, so that the last step's reset to 0 can be seen. The outline switch
  // below is turned off for the same reason.
  SDateManager::instance().ResetRequestSchedule(5, 7);
  engine::gui::Config::Get().textOutline = false;

  // Each watched fact and the step from which it holds.
  struct Fact {
    const char* what;
    size_t step;
    std::function<bool()> holds;
  };
  // Each test must be false before its step and true from then on, so a fact that already held at
  // the start would be of no use here.
  const std::vector<Fact> facts = {
      {"started", 0, [&] { return player.isInitValid(); }},
      {"the SDK's game start", 1,
       [&] {
         return std::find(bridge.onKeys.begin(), bridge.onKeys.end(), "GameInit") !=
                bridge.onKeys.end();
       }},
      {"never sleep at 60 fps", 4,
       [] { return engine::Time::neverSleep() && engine::Time::targetFrameRate() == 60; }},
      {"outlines and a 60 % black modal colour", 5,
       [] {
         const auto& c = engine::gui::Config::Get();
         return c.textOutline && c.modalLayerColor.a == 0.6f && c.modalLayerColor.r == 0;
       }},
      {"the main-thread queue", 6, [] { return HasQueue(); }},
      {"saved data", 7, [] { return SDataManager::instance().isInit(); }},
      {"the game clock", 8, [] { return SDateManager::instance().isInit(); }},
      {"the object SPlayer and its components", 9,
       [&] {
         engine::Object* o = FindRoot("SPlayer");
         return o && o->GetComponent<SPlayerComponent>() && o->GetComponent<SAudioManager>() &&
                o->GetComponent<SVibrationManager>() && hookRuns == 1 &&
                player.component() == o->GetComponent<SPlayerComponent>();
       }},
      {"750 tweens, 300 sequences", 10,
       [] {
         return engine::TweenManager::Get().tweenCapacity() == 750 &&
                engine::TweenManager::Get().sequenceCapacity() == 300;
       }},
      {"two presenters, highest priority first", 11,
       [] {
         if (SPlayer::presenters().size() != 2) return false;
         const SPresenter& first = *SPlayer::presenters()[0];
         return SPlayer::HasPresenter(typeid(PresenterA)) && typeid(first) == typeid(PresenterB);
       }},
      {"presenters awake, initialised, entered", 12,
       [&] {
         return player.isInitAllPresenter() &&
                Joined(Trace()) == "B.awake A.awake B.init A.init B.enter A.enter";
       }},
      {"the request schedule from the start", 13,
       [] {
         return SDateManager::instance().requestPassTime() == 0 &&
                SDateManager::instance().requestInterval() == 0;
       }},
  };
  std::vector<std::vector<bool>> seen;  // per step, per fact
  SPlayer::SetInitStepObserver([&](size_t step) {
    // One row is added per step, so the number of rows so far must equal the index of the step
    // just reported.
    EXPECT_EQ(seen.size(), step) << "steps in order";
    std::vector<bool> row;
    // All facts are read after each step, not just the one belonging to it. This is what reveals a
    // step that took effect early.
    for (const Fact& f : facts) row.push_back(f.holds());
    seen.push_back(row);
  });
  player.CheckInit();
  ASSERT_EQ(14u, seen.size());
  // For a fact of step 4, rows 0 to 3 must be false and rows 4 to 13 true.
  for (size_t f = 0; f < facts.size(); ++f)
    for (size_t step = 0; step < seen.size(); ++step)
      EXPECT_EQ(step >= facts[f].step, seen[step][f])
          << facts[f].what << " after step " << step << " (" << SPlayer::kInitSteps[step] << ")";
  EXPECT_EQ(1u, LinesWith("Throwing': boom").size());

  player.CheckInit();
  EXPECT_EQ(14u, seen.size()) << "once only";
  // Two presenters with three start events each make six, so the second CheckInit has not woken
  // them again.
  EXPECT_EQ(6u, Trace().size());
  size_t objects = 0;
  for (engine::Object* o : engine.roots()) objects += o->name() == "SPlayer";
  EXPECT_EQ(1u, objects);

  // A closing dialog's callbacks leave the presenters' containers and the loop's events.
  auto* b = SPlayer::GetPresenter<PresenterB>();
  // PresenterB has priority 5 against 0 and therefore stands first, although it was registered
  // last.
  ASSERT_EQ(SPlayer::presenters()[0].get(), b);
  int owner = 0;
  // The address of a local variable serves as the owner key. One call must remove everything under
  // it from both places.
  b->events.Add(&owner, 0, [] {});
  SPlayer::listener().OnUpdate(&owner, [] {});
  SPlayer::RemoveAllListener(&owner);
  EXPECT_FALSE(b->events.items.HasOwner(&owner));
  EXPECT_FALSE(SPlayer::listener().items.HasOwner(&owner));
}

// Each part of a frame writes its own word into the trace, so one string shows the whole order.
// The frames last one second, so that anything due every second falls into the frame that is
// compared.
TEST_F(PlayerLoop, AFrameRunsItsStepsInOrder) {
  // Raised above the one-second frames used here, so that their delta is not cut.
  engine::Time::SetMaximumDeltaTime(2);
  driver.SetDelta(1);
  SPlayer::RegisterPresenterClass<PresenterA>();
  SPlayer::timer().SetTimer(
      1, [] { Trace().push_back("timer"); }, "t");
  const SPlayer::UpdateCallback update([] { Trace().push_back("callback"); });
  SPlayer::AddUpdate(update);
  SPlayer::listener().OnUpdate(this, [] { Trace().push_back("OnUpdate"); });
  SPlayer::listener().OnSecondTick(this, [] { Trace().push_back("OnSecondTick"); });
  SDateManager::RequestServerTimeImpl clockSecond([] { Trace().push_back("clock"); });
  SDateManager::instance().AddRequestServerTimeImpl(clockSecond);
  // Runs when the settings are flushed, which gives the flush a place in the trace and shows that
  // it happens once.
  settings->onSave = [] { Trace().push_back("flush"); };
  float manual = 0;
  engine::Object* target = engine::Object::Create("target");
  ManualBox box(&manual);
  tw::RunTweenX(*target, box)->OnUpdate([] { Trace().push_back("manual"); });

  // The player has not been started yet, so even the registered callbacks and the manual tween
  // must stay still.
  Frames(1);
  EXPECT_EQ("", Joined(Trace())) << "nothing before the start";
  EXPECT_EQ(0, manual);

  player.CheckInit();
  Frames(1);  // the clock counts at most half a second a frame: its second comes next
  EXPECT_EQ(1, manual) << "the manual tween moved by the frame's delta";
  SDataOption<Option>& option = SDataManager::instance().GetOption<Option>();
  // Gives this frame a second thing to save besides the clock's record, to see whether both go out
  // with a single flush.
  option.SetDirty(true);
  // Cleared after the first running frame, so the comparison covers just the frame in which the
  // clock's second falls.
  Trace().clear();
  Frames(1);
  // The first trusted time is a new day: the record's default time lies years back.
  EXPECT_EQ("timer callback OnUpdate A.update clock A.newday A.second OnSecondTick flush manual",
            Joined(Trace()))
      << "the clock's save and the option's share the flush";
  EXPECT_EQ(2, manual);
}

// Time beyond one tick is carried over to later frames instead of being lost or ticked off in a
// burst.
TEST_F(PlayerLoop, SecondTicksComeAtMostOncePerFrame) {
  engine::Time::SetMaximumDeltaTime(3);
  SPlayer::RegisterPresenterClass<PresenterA>();
  player.CheckInit();
  int ticks = 0;
  SPlayer::listener().OnSecondTick(this, [&ticks] { ++ticks; });
  struct Step {
    double delta;
    int ticksAfter;
  } steps[] = {{2.5, 1}, {0.25, 2}, {0.25, 3}, {0.25, 3}, {0.5, 3}, {0.5, 4}};
  // After 2.5 s one tick leaves 1.5 s. The next frame makes 1.75, ticks and leaves 0.75; the third
  // makes 1.0, ticks and leaves 0. The following 0.25 and 0.5 stay below a second, and the last
  // 0.5 brings 1.25 and the fourth tick.
  for (const Step& s : steps) {
    driver.SetDelta(s.delta);
    Frames(1);
    EXPECT_EQ(s.ticksAfter, ticks) << "after a frame of " << s.delta;
  }
  // The presenters' second tick must follow the same count as the listener's.
  EXPECT_EQ(4, std::count(Trace().begin(), Trace().end(), "A.second"));
}

// The loop runs when the pause count is not above 0, the other switch is off and the main switch
// is on. The steps change one of these at a time and count how often the result turns over.
TEST_F(PlayerLoop, RunningStateCountsPausesAndHoldsOnlyTheManualTweens) {
  player.CheckInit();
  int changes = 0;
  SPlayer::listener().OnRunningChange(this, [&changes] { ++changes; });
  float manual = 0, automatic = 0;
  engine::Object* target = engine::Object::Create("target");
  ManualBox box(&manual);
  tw::RunTweenX(*target, box);
  // Started directly instead of through a manual action, with linear easing so that two seconds
  // give the value 2.
  engine::Tweens::Float(0, 100, 100, [&automatic](float x) {
    automatic = x;
  })->SetEase(engine::Ease::Linear);
  int ticks = 0;
  SPlayer::listener().OnSecondTick(this, [&ticks] { ++ticks; });

  SPlayer::AddPauseGame();
  SPlayer::AddPauseGame();
  // The count goes 1, 2, 1, so the state changed once, at the first pause.
  SPlayer::CostPauseGame();
  EXPECT_FALSE(SPlayer::isRunning()) << "two pauses, one undone";
  EXPECT_EQ(1, changes);
  Frames(8);
  EXPECT_EQ(0, manual) << "manual tweens stand still";
  EXPECT_EQ(2, ticks) << "second ticks go on";
  EXPECT_NEAR(2, automatic, 1e-4) << "automatic tweens go on";
  SPlayer::CostPauseGame();
  EXPECT_TRUE(SPlayer::isRunning());
  EXPECT_EQ(2, changes);
  // One second of running gives exactly 1, so the two paused seconds were not caught up.
  Frames(4);
  EXPECT_EQ(1, manual);

  SPlayer::CostPauseGame();  // below 0: not clamped
  EXPECT_EQ(-1, SPlayer::pauseGameCount());
  // From -1 this pause leads back to 0, so the loop goes on. The next one makes 1 and stops it,
  // which is the third change.
  SPlayer::AddPauseGame();
  EXPECT_TRUE(SPlayer::isRunning()) << "the extra cost takes one pause to make up";
  SPlayer::AddPauseGame();
  EXPECT_FALSE(SPlayer::isRunning());
  EXPECT_EQ(3, changes);
  SPlayer::CostPauseGame();
  // The undone pause was the fourth change and this switch makes the fifth.
  SPlayer::SetIsPauseGameOtherTag(true);
  EXPECT_FALSE(SPlayer::isRunning()) << "the other switch";
  // The loop is already stopped, so this reports no change. It then keeps the loop stopped when
  // the other switch is released.
  SPlayer::SetIsRunning(false);
  SPlayer::SetIsPauseGameOtherTag(false);
  EXPECT_FALSE(SPlayer::isRunning()) << "the main switch";
  EXPECT_EQ(5, changes) << "one change for every switch of the state, none for the others";
}

TEST_F(PlayerLoop, CallbacksAndListenersRegisterOnce) {
  player.CheckInit();
  int runs = 0;
  // One callback object is kept for adding and removing, because that object is what the loop
  // recognises a callback by.
  const SPlayer::UpdateCallback update([&runs] { ++runs; });
  SPlayer::AddUpdate(update);
  SPlayer::AddUpdate(update);
  SPlayer::AddUpdate(SPlayer::UpdateCallback());  // none: ignored
  Frames(1);
  EXPECT_EQ(1, runs);
  SPlayer::RemoveUpdate(update);
  Frames(1);
  EXPECT_EQ(1, runs);

  int early = 0, late = 0;
  SPlayer::listener().OnGameInitFinish(this, [&early] { ++early; });
  player.OnGameInitFinish();
  EXPECT_EQ(1, early);
  // Added after the finish, so it is called on the spot and not stored. The count of listeners
  // stays at the one added before.
  SPlayer::listener().OnGameInitFinish(this, [&late] { ++late; });
  EXPECT_EQ(1, late) << "after the finish: at once";
  EXPECT_EQ(1u, SPlayer::listener().items.Count(SPlayer::EventType::OnGameInitFinish));

  SPlayer::RegisterPresenterClass<PresenterA>();  // too late for the start
  EXPECT_EQ(0u, SPlayer::presenters().size());
  // Registering after the start makes no presenter, but asking for the instance does. Later
  // requests, here and through GetPresenter, give the same object.
  PresenterA* a = Presenter<PresenterA>::Instance();
  ASSERT_NE(nullptr, a);
  EXPECT_EQ(a, Presenter<PresenterA>::Instance());
  EXPECT_EQ(a, SPlayer::GetPresenter<PresenterA>());
  // A presenter that fails while being built on demand gives null and a log line, and the
  // exception does not reach the caller.
  EXPECT_EQ(nullptr, SPlayer::GetPresenter<Throwing>());
  EXPECT_EQ(1u, LinesWith("Throwing': boom").size());
  player.OnEnterMainScene();
  EXPECT_TRUE(player.IsEnterMainScene());
  EXPECT_EQ("A.main", Trace().back());
}

// Calls the request directly and runs no frames, so the counts come from the answers alone.
TEST_F(PlayerLoop, WithoutNetworkTimeTheClockIsHandedZero) {
  AnswerBridge& bridge = AnswerBridge::Install();
  bridge.hasNetworkTime = false;
  player.CheckInit();
  player.RequestServerTime();
  EXPECT_EQ(0, SDateManager::instance().requestCount()) << "the answer 0 counts nothing";
  EXPECT_FALSE(SDateManager::instance().requestTimeOk());
  EXPECT_EQ(0, SDateManager::instance().curTime());
  bridge.hasNetworkTime = true;
  player.RequestServerTime();
  EXPECT_EQ(kT0, SDateManager::instance().curTime()) << "the device time, in seconds";
  // The first real answer adds ten. In a running game the request itself adds one more, which
  // makes 11.
  EXPECT_EQ(10, SDateManager::instance().requestCount());
  SPlayer::SetUseNetworkTime(false);
  // The device clock moves on, so a request that still asked for the time would show kT0 + 5.
  clock->Advance(std::chrono::seconds(5));
  player.RequestServerTime();
  EXPECT_EQ(kT0, SDateManager::instance().curTime()) << "not asked";
}

// Resuming leaves the save to the coming frame, whereas quitting has to write before it returns,
// since no further frame can be counted on.
TEST_F(PlayerLoop, ResumeSavesOnTheNextFrameAndRestartsTheClockQuitSavesAtOnce) {
  SPlayer::RegisterPresenterClass<PresenterA>();
  player.CheckInit();
  Frames(8);
  SDateManager& c = SDateManager::instance();
  ASSERT_EQ(kT0 + 2, c.curTime());
  SDataOption<Option>& option = SDataManager::instance().GetOption<Option>();
  option.data.a = 4;
  option.SetDirty(false);

  driver.Pause();
  // Moves the device clock without running frames, so the clock learns of the two hours from the
  // request made on resuming.
  clock->Advance(std::chrono::hours(2));  // in the background: no frames
  Trace().clear();
  // Switched on before Resume, because the line looked for below is logged during that call.
  LogOn();
  driver.Resume();
  EXPECT_EQ(1u, LinesWith("DateManager->requestTime:1, interval:").size())
      << "the clock starts over and asks at once";
  EXPECT_EQ(kT0 + 2 + 7200, c.curTime()) << "the fixed bridge answers at once";
  EXPECT_EQ(7200, c.offlineTime());
  // From 22:13:22 UTC two hours lead past midnight, so the time away is reported first and the new
  // day after it.
  EXPECT_EQ("A.offline7200 A.newday", Joined(Trace())) << "22:13 UTC and two hours";
  EXPECT_TRUE(option.isDirty) << "saved on the next frame";
  Frames(1);
  EXPECT_FALSE(option.isDirty);
  // The key now exists, so the option was really written and not just marked as done.
  EXPECT_TRUE(engine::Settings().HasKey("__Option_LoopOption"));

  option.data.a = 5;
  option.SetDirty(false);
  // Counted just before quitting, so a single flush must cover the option and the clock's record
  // together.
  const int saves = settings->saves;
  driver.Quit();
  EXPECT_EQ(saves + 1, settings->saves) << "saved and flushed though no frame follows";
  // {"a":5} is 7B 22 61 22 3A 35 7D.
  EXPECT_EQ("eyJhIjo1fQ==", engine::Settings().GetString("__Option_LoopOption"));
}
