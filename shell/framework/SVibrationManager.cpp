/*
 * Keeps the vibration switch in step with stored settings and counts limited requests per key.
 * ShortVibrateLimit raises a key's count and Update lowers it again as time passes; both work on
 * the same map.
 */
#include "shell/framework/SVibrationManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "shell/framework/PlayerPrefsMgr.h"

void SVibrationManager::Init() {
  _isVibrationOpen = PlayerPrefsMgr::GetInt(S_PREF_VIBRATION_OPEN, 1) == 1;
}

void SVibrationManager::SetIsVibrationOpen(bool open) {
  if (open == _isVibrationOpen) return;
  _isVibrationOpen = open;
  PlayerPrefsMgr::SetInt(S_PREF_VIBRATION_OPEN, open ? 1 : 0);
  PlayerPrefsMgr::Save();
}

// Does nothing while there is no instance or the switch is off. A later call replaces the key's
// duration and limit, but keeps its count and running time.
void SVibrationManager::ShortVibrateLimit(const std::string& key, float duration, int limit) {
  SVibrationManager* self = instance();
  if (!self || !self->_isVibrationOpen) return;
  auto it = self->_limits.find(key);
  if (it == self->_limits.end()) {
    self->_limits.emplace(key, LimitVibrateItem{0, 1, duration, limit});
    return;
  }
  LimitVibrateItem& item = it->second;
  item.duration = duration;
  item.limit = limit;
  if (item.count < item.limit) ++item.count;
}

void SVibrationManager::Update() {
  if (!IsInstance()) return;
  const float dt = engine::Time::deltaTime();
  for (auto& [key, item] : _limits) {
    // The timer runs on whether or not requests arrive, so a slot may free sooner than duration
    // after the request that took it. Time beyond duration is dropped, so one update frees at most
    // one slot per key.
    item.passTime += dt;
    if (item.passTime < item.duration) continue;
    item.count = std::max(0, item.count - 1);
    item.passTime = 0;
  }
}
