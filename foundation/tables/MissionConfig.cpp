/*
 * Defines the shared invalid mission, whose other fields keep their defaults.
 */
#include "foundation/tables/MissionConfig.h"

const MissionConfig MissionConfig::Invalid{.Id = "missionInvalid"};
