/*
 * Holds a single beta-warning flag that starts out false.
 */
#pragma once

struct AnnouncementProfile {
  bool BetaWarningSeen = false;
};
