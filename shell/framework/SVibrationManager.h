#pragma once

#include <map>
#include <string>

#include "shell/framework/SSingleton.h"

// The shell's vibration service on the persistent object "SPlayer": the vibration switch, kept
// in stored settings ("S_PREF_VIBRATION_OPEN", 1 when never set, saved at once on a change), and
// the counting of limited vibrations. No device vibrates: there is no vibrator to drive here, so
// the vibrations themselves return at once.
class SVibrationManager final : public SSingleton<SVibrationManager> {
 public:
  static constexpr const char* S_PREF_VIBRATION_OPEN = "S_PREF_VIBRATION_OPEN";

  struct LimitVibrateItem {
    float passTime = 0;
    int count = 0;
    float duration = 0;
    int limit = 0;
  };

  static void ShortVibrate() {}
  static void LongVibrate() {}
  // Counts like a limited sound: at most limit per key, one freed every duration seconds.
  static void ShortVibrateLimit(const std::string& key, float duration, int limit);

  bool isVibrationOpen() const { return _isVibrationOpen; }
  void SetIsVibrationOpen(bool open);
  const std::map<std::string, LimitVibrateItem>& limits() const { return _limits; }

  void Update() override;

 private:
  void Init() override;

  bool _isVibrationOpen = true;
  std::map<std::string, LimitVibrateItem> _limits;
};
