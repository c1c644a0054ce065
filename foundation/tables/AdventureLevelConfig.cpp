/*
 * Finds a level's last boss wave by scanning from the end.
 */
#include "foundation/tables/AdventureLevelConfig.h"

int AdventureLevelConfig::GetLastBossIndex() const {
  for (size_t i = Waves.size(); i-- > 0;)
    if (Waves[i].Type == WaveType::Boss) return static_cast<int>(i);
  return -1;
}
