#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "foundation/tables/LootProfile.h"

class ChestEvents;
class TimeManager;
class Timer;
struct ChestConfig;
struct ChestProfile;

// One chest as the shop sees it: its definition over its record. A chest that sleeps (a sleep
// period above 0 hours) is ready while openings remain; the last opening starts the sleep from
// that moment, and the end of the sleep resets the count. A continuous chest's period runs all
// the time instead (no built-in chest is one). The sleep's timer is rebuilt from the saved
// start, so it runs on across restarts.
class ChestData final {
 public:
  // Over a record the caller keeps (a saved one), or, with `own`, over a record of its own.
  // Without a time manager (the run is ending) no timer is registered.
  ChestData(const ChestConfig& config, ChestProfile& profile, ChestEvents& events,
            TimeManager* timeManager);
  ChestData(const ChestConfig& config, std::unique_ptr<ChestProfile> own, ChestEvents& events,
            TimeManager* timeManager);
  // Stops listening to the time manager and drops the running timer.
  ~ChestData();
  ChestData(const ChestData&) = delete;
  ChestData& operator=(const ChestData&) = delete;

  const ChestConfig& Config() const { return _config; }
  int OpenedCount() const;
  ChestEvents& Events() const { return _chestEvents; }

  bool HasRedeemedAll() const;
  bool IsTimedLimited() const;
  bool IsReadyForRedeem() const;
  bool IsSleeping() const;
  bool IsTimerActive() const;
  // The sleep's time left as a long duration text; empty when no sleep runs.
  std::string GetTimeBeforeRedeem() const;
  // The price, or ("lootInvalid", 1) for a free chest.
  LootProfile GetPrice() const;
  // After the manager counted an opening: the last one starts the sleep now.
  void OnRedeemed();
  void OnChestUpdated() { ChestUpdatedEvent.Raise(); }

  // The running period's timer, or null.
  const Timer* GetTimer() const { return _timer.get(); }

  // Raised whenever the timer is made or dropped.
  engine::Event<> ChestUpdatedEvent;

 private:
  void UpdateTimer();
  void DropTimer();
  void Subscribe();
  void OnTimerFinished(Timer& timer);

  const ChestConfig& _config;
  std::unique_ptr<ChestProfile> _ownProfile;
  ChestProfile& _profile;
  ChestEvents& _chestEvents;
  engine::Ref<TimeManager> _timeManager;
  std::shared_ptr<Timer> _timer;
};
