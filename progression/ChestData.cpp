/*
 * Runs a chest's timed period on top of its profile record, which holds the opening count and the
 * start date. UpdateTimer decides whether a timer should exist; construction, the last opening and
 * the timer's end all go through it. OnRedeemed and OnTimerFinished change the record first,
 * because UpdateTimer reads the count and date from it. The timer is registered with the time
 * manager, whose finish event leads back to OnTimerFinished.
 */
#include "progression/ChestData.h"

#include <cmath>

#include "foundation/tables/ChestConfig.h"
#include "foundation/tables/LootConfig.h"
#include "foundation/utils/Utils.h"
#include "progression/ChestEvents.h"
#include "progression/ChestProfiles.h"
#include "progression/TimeManager.h"
#include "progression/Timer.h"

ChestData::ChestData(const ChestConfig& config, ChestProfile& profile, ChestEvents& events,
                     TimeManager* timeManager)
    : _config(config), _profile(profile), _chestEvents(events), _timeManager(timeManager) {
  Subscribe();
}

// _ownProfile is declared ahead of _profile, so the record exists before the reference binds to
// it.
ChestData::ChestData(const ChestConfig& config, std::unique_ptr<ChestProfile> own,
                     ChestEvents& events, TimeManager* timeManager)
    : _config(config),
      _ownProfile(std::move(own)),
      _profile(*_ownProfile),
      _chestEvents(events),
      _timeManager(timeManager) {
  Subscribe();
}

void ChestData::Subscribe() {
  UpdateTimer();
  if (TimeManager* timeManager = _timeManager.get())
    timeManager->Events().TimerFinishedEvent.Add(this, &ChestData::OnTimerFinished);
}

ChestData::~ChestData() {
  TimeManager* timeManager = _timeManager.get();
  if (!timeManager) return;
  timeManager->Events().TimerFinishedEvent.Remove(this, &ChestData::OnTimerFinished);
  if (_timer) timeManager->Unregister(*_timer);
}

int ChestData::OpenedCount() const { return _profile.ChestOpenedCount; }

bool ChestData::HasRedeemedAll() const { return _profile.ChestOpenedCount >= _config.Max; }

bool ChestData::IsTimedLimited() const { return _config.WaitingTimeHour > 0; }

bool ChestData::IsReadyForRedeem() const {
  if (_config.IsContinuousTimer) return !HasRedeemedAll();
  // No timer means no sleep is running, so the chest counts as ready.
  return !_timer || _timer->IsFinished();
}

bool ChestData::IsSleeping() const {
  if (_config.IsContinuousTimer) return HasRedeemedAll();
  if (_config.WaitingTimeHour == 0) return false;
  return !IsReadyForRedeem();
}

bool ChestData::IsTimerActive() const { return _config.IsContinuousTimer || IsSleeping(); }

std::string ChestData::GetTimeBeforeRedeem() const {
  if (!_timer || _timer->IsFinished()) return {};
  return Utils::Time::SecondToLongString(std::nearbyint(_timer->GetRemainingTimeSec()));
}

LootProfile ChestData::GetPrice() const {
  if (_config.PriceLootId.empty()) return LootProfile::Create(LootConfig::Invalid.Id, 1);
  return LootProfile::Create(_config.PriceLootId, _config.PriceLootAmout);
}

void ChestData::OnRedeemed() {
  // Openings short of the last change nothing here: with Max 3, counts 1 and 2 return and 3 starts
  // the period.
  if (!HasRedeemedAll() || _config.IsContinuousTimer) return;
  _profile.ChestStartedDate.Time = DateTime::UtcNow();
  UpdateTimer();
}

void ChestData::DropTimer() {
  if (!_timer) return;
  if (TimeManager* timeManager = _timeManager.get()) timeManager->Unregister(*_timer);
  _timer.reset();
  ChestUpdatedEvent.Raise();
}

void ChestData::UpdateTimer() {
  if ((!_config.IsContinuousTimer && !HasRedeemedAll()) || _config.WaitingTimeHour <= 0) {
    DropTimer();
    return;
  }
  // A period already running is replaced, never left registered beside the new one.
  TimeManager* timeManager = _timeManager.get();
  if (_timer && timeManager) timeManager->Unregister(*_timer);
  // 2 hours become 7200 seconds, counted from the saved start rather than from now.
  _timer = Timer::Create(_profile.ChestStartedDate.Time,
                         static_cast<float>(_config.WaitingTimeHour) * 3600.0f);
  if (timeManager) timeManager->Register(_timer);
  ChestUpdatedEvent.Raise();
}

void ChestData::OnTimerFinished(Timer& timer) {
  // The event is the manager's, not this timer's, so another timer's end must not reset this
  // record.
  if (&timer != _timer.get()) return;
  _profile.ChestStartedDate.Time = DateTime::UtcNow();
  _profile.ChestOpenedCount = 0;
  // With the count back at 0 and Max above 0, a sleeping chest loses its timer here, while a
  // continuous one gets a new full period.
  UpdateTimer();
}
