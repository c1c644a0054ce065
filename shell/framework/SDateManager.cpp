/*
 * Keeps a game clock that starts from a time supplied through OnTimeResponse and is then counted
 * on locally. Update turns frame time into calls of ClockSecond, which advances the time, repeats
 * requests at growing intervals and saves. Counted seconds and responses both go through SetTime,
 * which refuses to go backwards, works out the time away and the change of day, and calls the
 * callbacks. CheckInit has to come first, as the day change is measured from the stored record it
 * loads.
 */
#include "shell/framework/SDateManager.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/core/Time.h"
#include "engine/crypto/Base64.h"
#include "shell/framework/PlayerPrefsMgr.h"
#include "shell/framework/SDataManager.h"
#include "shell/framework/Util.h"

namespace {

struct SDateManagerSlot {
  std::unique_ptr<SDateManager> clock = std::make_unique<SDateManager>();
};

constexpr const char* kTag = "DateManager";
constexpr int64_t kDay = 86400;

template <class C>
void AddOnce(std::vector<C>& list, const C& callback) {
  if (callback && std::find(list.begin(), list.end(), callback) == list.end())
    list.push_back(callback);
}

template <class C>
void RemoveFrom(std::vector<C>& list, const C& callback) {
  std::erase(list, callback);
}

// Integer division rounds toward zero, which would put times just before 0 into day 0: -1 / 86400
// is 0, while this gives -1.
int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The four numbers of a stored record, or why there are none.
bool ParseRecord(std::string_view text, SDateManager::GameTimeData& out, std::string& why) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (parts.size() < 4) {
    why = "fewer than four numbers";
    return false;
  }
  int64_t values[4] = {};
  for (int i = 0; i < 4; ++i) {
    const std::string_view p = parts[static_cast<size_t>(i)];
    const auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), values[i]);
    // The end test refuses trailing text such as 12a, which from_chars alone would read as 12.
    if (p.empty() || ec != std::errc() || end != p.data() + p.size()) {
      why = "part " + std::to_string(i + 1) + " is not a whole number";
      return false;
    }
  }
  out = {values[0], values[1], values[2], values[3]};
  return true;
}

}  // namespace

SDateManager& SDateManager::instance() { return *engine::RunState<SDateManagerSlot>().clock; }

// The wait in seconds grows with the square of n, cut to a whole number: 1 gives 1, 2 gives 2, 5
// gives 8, 11 gives 37, and from 15 on it stays at 60.
float SDateManager::IntervalFor(int n) {
  if (n == 0) return 0;
  const float f = 0.3f * static_cast<float>(n) * static_cast<float>(n) + 1.0f;
  return std::min(60.0f, static_cast<float>(static_cast<int64_t>(f)));
}

int64_t SDateManager::NextNewDayAfter(int64_t t) {
  // Counted on local days: counting on UTC days and shifting by the offset afterwards would skip
  // a day west of Greenwich for a time between UTC midnight and local midnight.
  const int64_t o = engine::Clock::Current().StandardOffset().count();
  // With an offset of 28800, t = 100000 is 128800 locally, in day 1; day 2 begins at 172800, which
  // is 144000 in UTC. A time exactly at local midnight gives the midnight after it.
  const int64_t next = (FloorDiv(t + o, kDay) + 1) * kDay - o;
  return next > t ? next : next + kDay;
}

std::string SDateManager::ToStoredText(const GameTimeData& d) {
  return std::to_string(d.time) + "," + std::to_string(d.createTime) + "," +
         std::to_string(d.playTime) + "," + std::to_string(d.loginTime);
}

void SDateManager::CheckInit() {
  if (_isInit) return;
  _isInit = true;
  Load();
  if (_data.createTime == 0) _data.createTime = Util::localTimeStamp();
  _lastSaveTime = _data.time;
  // Counted from the stored time, not from now, so a midnight passed while the game was closed
  // shows up as a new day at the first accepted SetTime.
  _nextNewDay = NextNewDayAfter(_data.time);
}

void SDateManager::AddNewDayCallback(const NewDayCallback& c) { AddOnce(_onNewDayCallback, c); }
void SDateManager::RemoveNewDayCallback(const NewDayCallback& c) {
  RemoveFrom(_onNewDayCallback, c);
}
void SDateManager::AddTimeUpdateCallback(const TimeUpdateCallback& c) {
  AddOnce(_onTimeUpdateCallback, c);
}
void SDateManager::RemoveTimeUpdateCallback(const TimeUpdateCallback& c) {
  RemoveFrom(_onTimeUpdateCallback, c);
}
void SDateManager::AddRequestServerTimeImpl(const RequestServerTimeImpl& c) {
  AddOnce(_requestServerTimeImpl, c);
}
void SDateManager::RemoveRequestServerTimeImpl(const RequestServerTimeImpl& c) {
  RemoveFrom(_requestServerTimeImpl, c);
}

void SDateManager::Update() {
  // A long frame counts for at most half a second, so the remainder stays below 1 and one
  // ClockSecond per frame is enough.
  _secondTickInterval += std::min(0.5f, engine::Time::unscaledDeltaTime());
  if (_secondTickInterval < 1) return;
  _secondTickInterval -= 1;
  ClockSecond();
}

void SDateManager::ClockSecond() {
  if (_requestTimeOk && _curTime != 0) {
    ++_data.playTime;
    SetTime(_curTime + 1);
  }
  _requestPassTime += 1;
  if (_requestPassTime >= _requestInterval) {
    _requestPassTime = 0;
    Request();
    _requestInterval = IntervalFor(_requestCount);
  }
  --_saveInterval;
  if (_saveInterval <= 0 && _isDirty) {
    _saveInterval = 1;
    Save();
  }
}

void SDateManager::Request() {
  ++_requestCount;
  Util::LogDebug(kTag, {"requestTime:" + std::to_string(_requestCount) +
                        ", interval:" + Util::Text(_requestInterval)});
  // A copy is walked, so a callback may add or remove callbacks without disturbing the loop;
  // SetTime and OnNewDay do the same.
  const std::vector<RequestServerTimeImpl> impls = _requestServerTimeImpl;
  for (const auto& impl : impls) impl();
}

void SDateManager::OnTimeResponse(int64_t time) {
  if (Util::IsLog())
    Util::LogDebug(
        kTag, {"OnTimeResponse:" + std::to_string(time) + ", curTime:" + Util::TimeLogStr(time) +
               ", nextNewDate:" + Util::TimeLogStr(_nextNewDay) + ",ct:" + std::to_string(time) +
               ", nt:" + std::to_string(_nextNewDay) +
               ", requestCount:" + std::to_string(_requestCount)});
  if (time == 0) return;
  // The first answer moves the count into the slow range: answered after 1 request, it becomes 11
  // and the next request waits 37 s.
  if (_requestCount <= 9) _requestCount += 10;
  _requestInterval = IntervalFor(_requestCount);
  _requestPassTime = 0;
  _requestTimeOk = true;
  SetTime(time);
}

void SDateManager::SetTime(int64_t t) {
  // A time equal to the current one passes. EnterForeground sets _curTime to 0, so after it a time
  // earlier than the one counted locally is accepted again.
  if (t < kDefaultTime || _curTime > t) return;
  const bool hadNoTime = _curTime == 0;
  if (_data.time == kDefaultTime) _lastSaveTime = t;  // a fresh record has no time away
  if (_data.createTime == 0) _data.createTime = _data.time;
  _offlineTime = t - _lastSaveTime;
  bool saveDue = false;
  if (_offlineTime >= 10) {
    Util::LogDebug(kTag, {" set offline time:" + std::to_string(_offlineTime)});
    saveDue = true;
  }
  _curTime = t;
  _data.time = t;
  _isDirty = true;
  _countdownNewDay = _nextNewDay - t;
  bool newDay = false;
  if (_countdownNewDay > 0) {
    if (hadNoTime || saveDue) Save();
  } else {
    if (Util::IsLog())
      Util::LogDebug(kTag, {"NewDay curTime:" + Util::TimeLogStr(_curTime) +
                            ", nextNewDay:" + Util::TimeLogStr(_nextNewDay) +
                            ", offlineTime:" + std::to_string(_offlineTime)});
    // Counted from the current time, so several days away lead to a single new-day call.
    _nextNewDay = NextNewDayAfter(_curTime);
    _countdownNewDay = _nextNewDay - _curTime;
    if (Util::IsLog()) Util::LogDebug(kTag, {"NextNewDay Time:" + Util::TimeLogStr(_nextNewDay)});
    Save();
    newDay = true;
  }
  const std::vector<TimeUpdateCallback> updates = _onTimeUpdateCallback;
  for (const auto& update : updates) update(_curTime);
  if (newDay) OnNewDay();
}

void SDateManager::OnNewDay() {
  const std::vector<NewDayCallback> callbacks = _onNewDayCallback;
  for (const auto& callback : callbacks) callback();
}

void SDateManager::EnterForeground() {
  _requestCount = 0;
  // With this and _requestTimeOk cleared, ClockSecond stops counting until an answer arrives;
  // _lastSaveTime is kept, so that answer yields the time spent away.
  _curTime = 0;
  _requestTimeOk = false;
  Request();
}

void SDateManager::SendGetTimeRequest() {
  // Restarts the wait at the length for the current count; at count 0 that is 0, so the next
  // ClockSecond makes the request.
  _requestPassTime = 0;
  _requestInterval = IntervalFor(_requestCount);
}

void SDateManager::Save() {
  _lastSaveTime = _data.time;
  PlayerPrefsMgr::SetString(kSaveKey, engine::Base64::Encode(ToStoredText(_data)));
  // The settings are written out by SDataManager's next Update or FlushIfNeeded.
  SDataManager::instance().NeedFlushData();
  _isDirty = false;
  _saveInterval = 1;
}

void SDateManager::Load() {
  _data = GameTimeData{};
  const std::string stored = PlayerPrefsMgr::GetString(kSaveKey);
  if (stored.empty()) return;  // the defaults, "1555100000,0,0,0"
  const auto fail = [this](const std::string& why) {
    engine::Log::Warning(std::string("Failed to read '") + kSaveKey + "': " + why);
    _data = GameTimeData{};
  };
  const engine::CryptoResult<std::string> text = engine::Base64::Decode(stored);
  if (!text) return fail(text.error());
  std::string why;
  GameTimeData read;
  if (!ParseRecord(text.value(), read, why)) return fail(why);
  _data = read;
}
