#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/sdk/bridge/Callback.h"

// The shell's game clock: Unix seconds set from a trusted source (the SDK's network time, asked
// for through the player loop) and then advanced by one each real second of foreground time. It
// counts play time, measures the time spent away (offline time), announces each new local day
// and keeps its record under "S_GameTimeData" so the time away is known across runs.
//
// Until a trusted time arrives the clock stands still and asks again on a back-off schedule
// (1, 2, 3, 5, 8 ... seconds, at most 60; at least 31 apart once answers come). A return to the
// foreground puts it back to waiting and asks at once. The clock never goes back: an answer
// earlier than the time it holds is ignored. A day starts at local midnight by the device's
// standard offset (daylight saving left out). One per run; main thread only.
class SDateManager final {
 public:
  struct GameTimeData {
    int64_t time = 1555100000;
    int64_t createTime = 0;
    int64_t playTime = 0;
    int64_t loginTime = 0;  // kept and stored; nothing sets it
  };
  static constexpr int64_t kDefaultTime = 1555100000;
  static constexpr const char* kSaveKey = "S_GameTimeData";

  // Callbacks with an identity, so one is never added twice.
  using NewDayCallback = sdk::bridge::Callback<struct NewDayTag, void()>;
  using TimeUpdateCallback = sdk::bridge::Callback<struct TimeUpdateTag, void(int64_t)>;
  using RequestServerTimeImpl = sdk::bridge::Callback<struct RequestTag, void()>;

  static SDateManager& instance();

  // Once: loads the record; a record without a creation time is created now (device time).
  void CheckInit();
  bool isInit() const { return _isInit; }

  void AddNewDayCallback(const NewDayCallback& callback);
  void RemoveNewDayCallback(const NewDayCallback& callback);
  void AddTimeUpdateCallback(const TimeUpdateCallback& callback);
  void RemoveTimeUpdateCallback(const TimeUpdateCallback& callback);
  void AddRequestServerTimeImpl(const RequestServerTimeImpl& callback);
  void RemoveRequestServerTimeImpl(const RequestServerTimeImpl& callback);

  // The answer to a request, in Unix seconds; 0 means that no time is known.
  void OnTimeResponse(int64_t time);
  // The application came back to the foreground.
  void EnterForeground();
  // The per-frame step, on the frame's unscaled delta (at most 0.5 s of it counts, and at most
  // one clock second per frame: time stalled or in the background is not counted here).
  void Update();

  int64_t countdownNewDay() const { return _countdownNewDay; }
  bool requestTimeOk() const { return _requestTimeOk; }
  float playTime() const { return static_cast<float>(_data.playTime); }
  int64_t offlineTime() const { return _offlineTime; }
  int64_t curTime() const { return _curTime; }
  int64_t nextNewDay() const { return _nextNewDay; }
  int requestCount() const { return _requestCount; }
  float requestInterval() const { return _requestInterval; }
  float requestPassTime() const { return _requestPassTime; }
  const GameTimeData& data() const { return _data; }

  // Restarts the request schedule: the next request after the interval for the current count.
  void SendGetTimeRequest();
  float CalcRequestTimeInterval() const { return IntervalFor(_requestCount); }
  void OnNewDay();
  // The request schedule as the player loop sets it at its start.
  void ResetRequestSchedule(float passTime, float interval) {
    _requestPassTime = passTime;
    _requestInterval = interval;
  }

  // 0 for no requests, else min(60, whole part of 0.3 n^2 + 1) in single precision.
  static float IntervalFor(int requestCount);
  // The first local midnight after t, by the device's standard offset.
  static int64_t NextNewDayAfter(int64_t t);
  // The stored text of a record (before Base64): the four numbers joined by ",".
  static std::string ToStoredText(const GameTimeData& data);

 private:
  void ClockSecond();
  void Request();
  void SetTime(int64_t t);
  void Save();
  void Load();

  int64_t _curTime = 0;
  bool _isInit = false;
  GameTimeData _data;
  int64_t _lastSaveTime = 0;
  int64_t _nextNewDay = 0;
  int _requestCount = 0;
  int64_t _offlineTime = 0;
  bool _isDirty = false;
  int _saveInterval = 0;
  float _requestPassTime = 0;
  float _requestInterval = 0;
  std::vector<TimeUpdateCallback> _onTimeUpdateCallback;
  std::vector<NewDayCallback> _onNewDayCallback;
  std::vector<RequestServerTimeImpl> _requestServerTimeImpl;
  int64_t _countdownNewDay = 0;
  bool _requestTimeOk = false;
  float _secondTickInterval = 0;
};
