#include "progression/PlayerMuseumManager.h"

#include "progression/MuseumProfiles.h"

void PlayerMuseumManager::OnAppQuit() {
  const DateTime now = DateTime::UtcNow();
  for (MuseumProfile& world : _museum.Museums)
    for (MuseumMonsterProfile& card : world.Monsters) card.LastTickTime.Time = now;
}
