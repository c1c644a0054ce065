/*
 * Defines the one shared row that IsValid compares ids against.
 */
#include "foundation/tables/ChestConfig.h"

const ChestConfig ChestConfig::Invalid{.Id = "chestInvalid"};
