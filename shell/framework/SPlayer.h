#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/RunState.h"
#include "engine/core/TypeName.h"
#include "shell/framework/ISRemoveAbleContainer.h"
#include "shell/framework/SEventDispatch.h"
#include "shell/framework/SPresenter.h"
#include "shell/framework/STimer.h"
#include "shell/sdk/bridge/Callback.h"

namespace engine {
class Object;
}
class SPlayerComponent;

// The shell framework's core: started once by the shell's login bootstrap, it then drives every
// per-frame and per-second service of the framework. It owns the keyed timer, the per-frame
// callbacks, the framework's events, the presenters and the framework's running state (the
// shell's own "paused": while any shell dialog is open the loop does not run, which holds the
// manual tweens and, through the sound manager, the game's audio). One per run.
//
// A frame (run by SPlayerComponent on the persistent object "SPlayer"), in this order:
//    1. nothing before CheckInit;
//    2. dt = the scaled delta, gathered towards the second tick;
//    3. the keyed timer by dt;
//    4. the per-frame callbacks (the dialog manager's wait list);
//    5. OnUpdate;
//    6. every presenter's frame hook with dt;
//    7. the game clock (on its own unscaled count);
//    8. at most one second tick per frame: presenters (once all are initialised), OnSecondTick;
//    9. the saved data;
//   10. the manual tweens by dt, only while the loop runs.
class SPlayer final {
 public:
  enum class EventType {
    OnGameInitFinish = 0,
    OnSecondTick = 1,
    OnRunningChange = 2,
    OnUpdate = 3,
    OnNewDay = 4
  };

  // The framework's events, registered under an owner key.
  class Listener final : public SEventDispatch<EventType> {
   public:
    // Runs the callback at once, registering nothing, when the game initialisation is over.
    void OnGameInitFinish(const void* objKey, Callback callback);
    void OnSecondTick(const void* objKey, Callback callback) {
      Add(objKey, EventType::OnSecondTick, std::move(callback));
    }
    void OnRunningChange(const void* objKey, Callback callback) {
      Add(objKey, EventType::OnRunningChange, std::move(callback));
    }
    void OnUpdate(const void* objKey, Callback callback) {
      Add(objKey, EventType::OnUpdate, std::move(callback));
    }
    void OnNewDay(const void* objKey, Callback callback) {
      Add(objKey, EventType::OnNewDay, std::move(callback));
    }
  };

  // A per-frame callback with an identity: the copy a caller keeps removes what it added.
  using UpdateCallback = sdk::bridge::Callback<struct UpdateTag, void()>;

  // The key prefix of saved options for an empty package; nothing in this system sets it.
  static constexpr bool IsEmptyPackage = false;
  // What CheckInit does, step by step, for whoever watches it (tests).
  static constexpr const char* kInitSteps[] = {
      "Guard",         "SdkGameInit",     "StackTraces",     "LogHook",        "ScreenAndFrameRate",
      "UiToolkit",     "MainThreadQueue", "SavedData",       "GameClock",      "PlayerObject",
      "TweenCapacity", "LoadPresenters",  "StartPresenters", "RequestSchedule"};

  SPlayer();
  ~SPlayer();
  SPlayer(const SPlayer&) = delete;
  SPlayer& operator=(const SPlayer&) = delete;

  // --- the run's loop and its class-level state ---
  static SPlayer& instance();
  static Listener& listener() { return instance()._listener; }
  static STimer& timer() { return instance()._timer; }
  static int64_t curTime() { return instance()._curTime; }
  static void SetCurTime(int64_t time) { instance()._curTime = time; }
  // Runs while its switch is on, no pause is counted and the other pause switch is off.
  static bool isRunning();
  static void SetIsRunning(bool running);
  static bool isPauseGameOtherTag() { return instance()._isPauseGameOtherTag; }
  static void SetIsPauseGameOtherTag(bool pause);
  // A clock time is set and the game clock has had a trusted time.
  static bool isTimeOk();
  // The pause counter, not clamped at 0: a CostPauseGame without its AddPauseGame has to be
  // made up before a pause counts again.
  static void AddPauseGame();
  static void CostPauseGame();
  static int pauseGameCount() { return instance()._pauseGame; }
  static bool useNetworkTime() { return instance()._useNetworkTime; }
  static void SetUseNetworkTime(bool use) { instance()._useNetworkTime = use; }

  // A callback is registered once: adding it again moves it to the end.
  static void AddUpdate(const UpdateCallback& update);
  static void RemoveUpdate(const UpdateCallback& update);
  // The owner's callbacks leave every presenter's container and the framework's events.
  static void RemoveAllListener(const void* objKey);

  // --- presenters ---
  // Names a presenter class for the start's discovery; before CheckInit of the run.
  template <class T>
  static void RegisterPresenterClass();
  template <class T>
  static T* AddPresenter(std::unique_ptr<T> presenter);
  // The presenter of exactly class T, made and registered when there is none; null (with an
  // error) when making it fails.
  template <class T>
  static T* GetPresenter();
  static bool HasPresenter(std::type_index type);
  static const std::vector<std::unique_ptr<SPresenter>>& presenters() {
    return instance()._presenters;
  }

  // --- read through from the game clock ---
  static float totalPlayTime();
  static float offlineTime();
  static int64_t countdownNewDay();

  // --- the start and the scene ---
  // Starts the framework once (the steps of kInitSteps, in that order).
  void CheckInit();
  // What the start adds to the object "SPlayer" after the loop's own components: the account
  // shell's web-pay component. Set before CheckInit.
  static void SetPlayerObjectHook(std::function<void(engine::Object&)> hook);
  // Called after each step of CheckInit with the step's index in kInitSteps.
  static void SetInitStepObserver(std::function<void(size_t)> observer);
  void OnEnterMainScene();
  void OnExitMainScene();
  bool isInitValid() const { return _isInit; }
  bool IsEnterMainScene() const { return _isEnterMainScene; }
  bool isGameInitFinish() const { return _isGameInitFinish; }
  bool isInitAllPresenter() const { return _isInitAllPresenter; }
  SPlayerComponent* component() const;

  // --- clock notifications and the frame ---
  void OnTimeUpdate(int64_t time);
  void OnNewDay();
  void Update();
  void OnGameInitFinish();
  // Hands the SDK's network time (or 0 when it has none) to the clock.
  void RequestServerTime();
  void ResponseServerTime(int64_t time);

 private:
  void UpdateRunningState();
  void LoadAllPresenter();
  void Step(size_t index);

  struct PresenterClass {
    const std::type_info* type;
    std::function<std::unique_ptr<SPresenter>()> make;
  };

  // class-level
  std::vector<std::unique_ptr<SPresenter>> _presenters;
  std::vector<ISRemoveAbleContainer*> _presenterListeners;
  std::vector<PresenterClass> _presenterClasses;
  STimer _timer;
  Listener _listener;
  int64_t _curTime = 0;
  int _pauseGame = 0;
  bool _isPauseGameOtherTag = false;
  bool _useNetworkTime = true;
  std::vector<UpdateCallback> _updateCallback;
  bool _isRunning = true;
  int _runningState = 1;
  std::function<void(engine::Object&)> _playerObjectHook;
  std::function<void(size_t)> _initStepObserver;
  // instance
  bool _isInit = false;
  float _secondTickInterval = 0;
  bool _isGameInitFinish = false;
  bool _isInitAllPresenter = false;
  engine::Ref<SPlayerComponent> _component;
  bool _isEnterMainScene = false;
};

template <class T>
void SPlayer::RegisterPresenterClass() {
  static_assert(std::is_base_of_v<SPresenter, T> && !std::is_abstract_v<T>,
                "a presenter class is a concrete SPresenter");
  instance()._presenterClasses.push_back(
      {&typeid(T), [] { return std::unique_ptr<SPresenter>(std::make_unique<T>()); }});
}

template <class T>
T* SPlayer::AddPresenter(std::unique_ptr<T> presenter) {
  SPlayer& p = instance();
  T* raw = presenter.get();
  if (!raw) return nullptr;
  if (ISRemoveAbleContainer* container = raw->listener())
    p._presenterListeners.push_back(container);
  p._presenters.push_back(std::move(presenter));
  // Highest priority first; equal ones keep the order they came in.
  std::stable_sort(p._presenters.begin(), p._presenters.end(),
                   [](const auto& a, const auto& b) { return a->Priority() > b->Priority(); });
  return raw;
}

template <class T>
T* SPlayer::GetPresenter() {
  for (const auto& presenter : instance()._presenters) {
    SPresenter& p = *presenter;
    if (typeid(p) == typeid(T)) return static_cast<T*>(&p);
  }
  try {
    return AddPresenter(std::make_unique<T>());
  } catch (const std::exception& e) {
    engine::Log::Error("Failed to create presenter '" + engine::TypeName<T>() + "': " + e.what());
    return nullptr;
  }
}

template <class T>
T* Presenter<T>::Instance() {
  struct Cache {
    T* instance = nullptr;
  };
  T*& cached = engine::RunState<Cache>().instance;
  if (!cached) cached = SPlayer::GetPresenter<T>();
  return cached;
}
