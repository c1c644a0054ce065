#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/core/RunState.h"
#include "shell/framework/Util.h"

class ISRemoveAbleContainer;

// A long-lived object of the shell framework that hears the player loop: its start (awake,
// init, enter), every frame, every second, each new day, the time spent away and the main
// scene's coming and going. The loop keeps the presenters sorted by Priority, highest first.
// Presenter classes are named in the loop's registry (SPlayer::RegisterPresenterClass); the
// shell names none.
class SPresenter {
 public:
  virtual ~SPresenter() = default;

  virtual int Priority() const { return 0; }
  virtual void OnUpdate(float /*dt*/) {}
  virtual void OnSecondTick() {}
  virtual const std::string& logTag() const { return _logTag; }
  virtual void OnAwake() {}
  virtual void OnInit() = 0;
  virtual void OnNewDay() {}
  virtual void OnOfflineTimeTick(int64_t /*offlineTime*/) {}
  virtual void OnEnter() {}
  virtual void OnEnterMainScene() {}
  virtual void OnExitMainScene() {}
  // The presenter's container of owner-keyed callbacks, when it has one: a closing dialog's
  // callbacks are dropped from it.
  virtual ISRemoveAbleContainer* listener() { return nullptr; }

  std::string ToLogMessage(std::initializer_list<Util::LogValue> value) const {
    return Util::ToLogMessage(logTag(), value);
  }
  void LogDebug(std::initializer_list<Util::LogValue> value) const {
    Util::LogDebug(logTag(), value);
  }

 protected:
  std::string _logTag = "Presenter";
};

// A presenter of class T with its instance at hand: the loop's presenter of exactly that class,
// made and registered on first use.
template <class T>
class Presenter : public SPresenter {
 public:
  static T* Instance();
};
