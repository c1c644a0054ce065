/*
 * Runs the game's main object: one start-up sequence, then a per-frame update that passes time on
 * to presenters, listeners and managers. CheckInit brings up the services, hooks the clock,
 * creates the presenters and takes them through their first three hooks. After that Update drives
 * each frame, while the clock calls back into OnTimeUpdate, OnNewDay and RequestServerTime. The
 * static methods work on the instance kept in the engine's run state. Pausing combines a flag, a
 * counter and a second flag, and listeners hear of it only when the combined result changes.
 */
#include "shell/framework/SPlayer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/gui/Config.h"
#include "engine/tween/TweenManager.h"
#include "shell/framework/MasterConst.h"
#include "shell/framework/SAudioManager.h"
#include "shell/framework/SDataManager.h"
#include "shell/framework/SDateManager.h"
#include "shell/framework/SPlayerComponent.h"
#include "shell/framework/SVibrationManager.h"
#include "shell/framework/tw.h"
#include "shell/sdk/Sdk.h"
#include "shell/sdk/SdkAb.h"
#include "shell/sdk/SdkLog.h"
#include "shell/sdk/utils/MainThreadQueue.h"

namespace {

// The player is made together with its slot, so instance() can dereference the pointer without a
// test.
struct SPlayerSlot {
  std::unique_ptr<SPlayer> player = std::make_unique<SPlayer>();
};

// The clock's three callbacks of the run's loop, made once so they can be told apart.
struct SPlayerClockCallbacks {
  SDateManager::NewDayCallback newDay{[] { SPlayer::instance().OnNewDay(); }};
  SDateManager::TimeUpdateCallback timeUpdate{
      [](int64_t time) { SPlayer::instance().OnTimeUpdate(time); }};
  SDateManager::RequestServerTimeImpl request{[] { SPlayer::instance().RequestServerTime(); }};
};

// The presenters as they are now: a hook may register more, which the pass does not reach.
std::vector<SPresenter*> Snapshot(const std::vector<std::unique_ptr<SPresenter>>& presenters) {
  // Adding to the vector during a pass could invalidate its iterators; the copied pointers avoid
  // that. They own nothing, so a presenter must stay alive until the pass is over.
  std::vector<SPresenter*> out;
  out.reserve(presenters.size());
  for (const auto& p : presenters) out.push_back(p.get());
  return out;
}

}  // namespace

// A caller that comes after the finish is run at once and not stored, as the event has already
// been raised; there is then nothing for Remove to drop.
void SPlayer::Listener::OnGameInitFinish(const void* objKey, Callback callback) {
  if (SPlayer::instance().isGameInitFinish()) {
    if (callback) callback();
    return;
  }
  Add(objKey, EventType::OnGameInitFinish, std::move(callback));
}

SPlayer::SPlayer() = default;
SPlayer::~SPlayer() = default;

SPlayer& SPlayer::instance() { return *engine::RunState<SPlayerSlot>().player; }

// Pauses are counted: after two AddPauseGame and one CostPauseGame the count is 1 and the game
// stays paused.
bool SPlayer::isRunning() {
  const SPlayer& p = instance();
  return p._isRunning && p._pauseGame <= 0 && !p._isPauseGameOtherTag;
}

void SPlayer::SetIsRunning(bool running) {
  instance()._isRunning = running;
  instance().UpdateRunningState();
}

void SPlayer::SetIsPauseGameOtherTag(bool pause) {
  instance()._isPauseGameOtherTag = pause;
  instance().UpdateRunningState();
}

bool SPlayer::isTimeOk() {
  return instance()._curTime >= 1 && SDateManager::instance().requestTimeOk();
}

void SPlayer::AddPauseGame() {
  ++instance()._pauseGame;
  instance().UpdateRunningState();
}

// Must match an earlier AddPauseGame, since the count has no lower limit.
void SPlayer::CostPauseGame() {
  --instance()._pauseGame;
  instance().UpdateRunningState();
}

void SPlayer::UpdateRunningState() {
  const int state = isRunning() ? 1 : 0;
  if (state == _runningState) return;
  // Stored before the event, so a listener that changes the pause state again is compared with the
  // new value. A second pause on top of the first changes nothing and raises nothing.
  _runningState = state;
  // ValidPausePhysic3D would switch a 3D simulation here; the engine has none, and the switch
  // is off.
  (void)MasterConst::ValidPausePhysic3D();
  _listener.EmitEvent(EventType::OnRunningChange);
}

void SPlayer::AddUpdate(const UpdateCallback& update) {
  if (!update) return;
  std::vector<UpdateCallback>& list = instance()._updateCallback;
  // Adding a callback again moves it to the end, so it still runs once a frame.
  std::erase(list, update);
  list.push_back(update);
}

void SPlayer::RemoveUpdate(const UpdateCallback& update) {
  std::erase(instance()._updateCallback, update);
}

// Callbacks given to AddUpdate have no owner key and stay; they need RemoveUpdate.
void SPlayer::RemoveAllListener(const void* objKey) {
  SPlayer& p = instance();
  for (ISRemoveAbleContainer* container : p._presenterListeners) container->Remove(objKey);
  p._listener.Remove(objKey);
}

// Compares the exact dynamic type: a presenter derived from the type asked for does not count.
bool SPlayer::HasPresenter(std::type_index type) {
  for (const auto& presenter : instance()._presenters) {
    const SPresenter& p = *presenter;
    if (std::type_index(typeid(p)) == type) return true;
  }
  return false;
}

float SPlayer::totalPlayTime() { return SDateManager::instance().playTime(); }
float SPlayer::offlineTime() { return static_cast<float>(SDateManager::instance().offlineTime()); }
int64_t SPlayer::countdownNewDay() { return SDateManager::instance().countdownNewDay(); }

// Set it before CheckInit, which calls the hook once while building the player object.
void SPlayer::SetPlayerObjectHook(std::function<void(engine::Object&)> hook) {
  instance()._playerObjectHook = std::move(hook);
}

// Set before CheckInit to see every step, from 0 to 13.
void SPlayer::SetInitStepObserver(std::function<void(size_t)> observer) {
  instance()._initStepObserver = std::move(observer);
}

SPlayerComponent* SPlayer::component() const { return _component.get(); }

void SPlayer::Step(size_t index) {
  if (_initStepObserver) _initStepObserver(index);
}

void SPlayer::CheckInit() {
  if (_isInit) return;
  // Raised before the work, so a nested call from any step returns at once.
  _isInit = true;
  Step(0);

  sdk::Sdk::OnGameInit();
  Step(1);

  // Phones keep no stack traces with plain log lines here: the engine's log carries none.
  Step(2);
  // The iPhone's log hook for exceptions: the engine's log has no exception kind to hook.
  Step(3);

  engine::Time::SetNeverSleep(true);
  engine::Time::SetTargetFrameRate(60);
  Step(4);

  engine::gui::Config& ui = engine::gui::Config::Get();
  ui.textOutline = true;
  ui.modalLayerColor = {0, 0, 0, 0.6f};
  Step(5);

  // Made now, on the main thread. The package UI draws through the root canvas: no capture
  // camera to make.
  sdk::utils::MainThreadQueue::Current();
  Step(6);

  SDataManager::instance().CheckInit();
  Step(7);

  SDateManager& clock = SDateManager::instance();
  clock.CheckInit();
  const SPlayerClockCallbacks& callbacks = engine::RunState<SPlayerClockCallbacks>();
  // The clock is hooked before LoadAllPresenter runs, so a time update may come early;
  // OnTimeUpdate checks _isInitAllPresenter for that reason.
  clock.AddNewDayCallback(callbacks.newDay);
  clock.AddTimeUpdateCallback(callbacks.timeUpdate);
  clock.AddRequestServerTimeImpl(callbacks.request);
  Step(8);

  engine::Object* object = engine::Object::Create("SPlayer");
  engine::Object::DontDestroyOnLoad(object);
  auto* component = object->AddComponent<SPlayerComponent>();
  component->SetPlayer(this);
  _component = engine::Ref<SPlayerComponent>(component);
  object->AddComponent<SAudioManager>();
  object->AddComponent<SVibrationManager>();
  // Runs ahead of LoadAllPresenter, so components the hook adds are there when the presenters
  // wake.
  if (_playerObjectHook) _playerObjectHook(*object);
  Step(9);

  engine::TweenManager::Get().SetCapacity(750, 300);
  Step(10);

  LoadAllPresenter();
  Step(11);

  // Every presenter in a pass finishes its hook before the next pass starts, so OnInit can count
  // on the others' OnAwake. Each pass takes a fresh snapshot, so one that joins during OnAwake is
  // in the OnInit pass.
  for (SPresenter* p : Snapshot(_presenters)) p->OnAwake();
  for (SPresenter* p : Snapshot(_presenters)) p->OnInit();
  for (SPresenter* p : Snapshot(_presenters)) p->OnEnter();
  // Opens the second ticks and offline ticks to presenters; OnUpdate and OnNewDay do not wait for
  // it.
  _isInitAllPresenter = true;
  Step(12);

  clock.ResetRequestSchedule(0, SDateManager::IntervalFor(clock.requestCount()));
  Step(13);
}

void SPlayer::LoadAllPresenter() {
  // A copy, because making a presenter may register more classes and move the vector's storage
  // under the loop.
  const std::vector<PresenterClass> classes = _presenterClasses;
  for (const PresenterClass& c : classes) {
    // Inside the loop, so one presenter that fails with a standard exception is logged and the
    // rest are still made.
    try {
      if (HasPresenter(std::type_index(*c.type))) continue;
      std::unique_ptr<SPresenter> made = c.make();
      AddPresenter(std::move(made));
    } catch (const std::exception& e) {
      engine::Log::Error("Failed to create presenter '" + engine::TypeName(*c.type) +
                         "': " + e.what());
    }
  }
}

void SPlayer::OnEnterMainScene() {
  _isEnterMainScene = true;
  for (SPresenter* p : Snapshot(_presenters)) p->OnEnterMainScene();
}

void SPlayer::OnExitMainScene() {
  for (SPresenter* p : Snapshot(_presenters)) p->OnExitMainScene();
}

void SPlayer::OnGameInitFinish() {
  // Set before the event, so a listener registered from within a callback runs at once and is not
  // left waiting.
  _isGameInitFinish = true;
  _listener.EmitEvent(EventType::OnGameInitFinish);
}

void SPlayer::OnTimeUpdate(int64_t time) {
  _curTime = time;
  const int64_t offline = SDateManager::instance().offlineTime();
  // An offline time of 10 gives no tick, 11 does.
  if (offline > 10 && !_presenters.empty() && _isInitAllPresenter)
    for (SPresenter* p : Snapshot(_presenters)) p->OnOfflineTimeTick(offline);
}

void SPlayer::OnNewDay() {
  if (Util::IsLog()) sdk::SdkLog::Log("Player:on new day:", _curTime);
  for (SPresenter* p : Snapshot(_presenters)) p->OnNewDay();
  _listener.EmitEvent(EventType::OnNewDay);
}

void SPlayer::RequestServerTime() {
  if (!_useNetworkTime) return;
  int64_t time = 0;
  // With no NTP time yet, 0 is still sent as the answer. Otherwise the division drops the
  // remainder: 1700000000999 becomes 1700000000.
  if (sdk::SdkAb::HadInitNtpTime()) time = sdk::SdkAb::GetCurrentNtpTime() / 1000;
  ResponseServerTime(time);
}

void SPlayer::ResponseServerTime(int64_t time) { SDateManager::instance().OnTimeResponse(time); }

void SPlayer::Update() {
  if (!_isInit) return;
  const float dt = engine::Time::deltaTime();
  _secondTickInterval += dt;
  _timer.Update(dt);
  if (!_updateCallback.empty()) {
    // Iterates over a copy, so callbacks may add or remove others; a change takes effect next
    // frame, and one removed now may still run once more.
    const std::vector<UpdateCallback> callbacks = _updateCallback;
    for (const UpdateCallback& callback : callbacks) callback();
  }
  _listener.EmitEvent(EventType::OnUpdate);
  for (SPresenter* p : Snapshot(_presenters)) p->OnUpdate(dt);
  SDateManager::instance().Update();
  if (_secondTickInterval >= 1) {
    // Keeps the remainder so that ticks do not drift: 1.25 leaves 0.25. A frame gives one tick at
    // most, so after a 3.5 second frame 2.5 is left and the next frames catch up.
    _secondTickInterval -= 1;
    if (_isInitAllPresenter)
      for (SPresenter* p : Snapshot(_presenters)) p->OnSecondTick();
    _listener.EmitEvent(EventType::OnSecondTick);
  }
  SDataManager::instance().Update();
  // Only this step stops during a pause; everything above runs on. The state is read after the
  // hooks, so a pause made in this frame already holds these tweens.
  if (isRunning()) tw::UpdateTweenX(dt);
}
