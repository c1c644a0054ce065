/*
 * Defines the placeholder world that WorldConfigs returns when a lookup fails.
 */
#include "foundation/tables/WorldConfig.h"

const WorldConfig WorldConfig::Invalid{.Id = "worldInvalid"};
