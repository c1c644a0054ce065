/*
 * Does the arithmetic on a mission's saved progress, where completion is derived from progress and
 * objective on each call and never stored.
 */
#include "progression/Mission.h"

#include <algorithm>
#include <charconv>
#include <cmath>

float Mission::Progress01() const {
  const float objective = Objective();
  // Written as a negation so that a NaN objective gives 0 too.
  if (!(objective > 0)) return 0;
  return Progress() / objective;
}

void Mission::AddProgress(float amount) {
  if (Completed()) return;
  // With 14 of 15 done, adding 4 stores 15, and the check below then raises the event.
  _profile->Progress = std::min(Objective(), Progress() + amount);
  if (Completed()) CompletedEvent.Raise(*this);
}

std::string Mission::GetProgressionText() const {
  return FormatNumber(Progress()) + "/" + FormatNumber(Objective());
}

void Mission::ForceIncreasePogress() { AddProgress(std::nearbyint(Objective() * 0.25f)); }

std::string Mission::FormatNumber(float value) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}
