/*
 * Defines the shared "lootInvalid" kind, with no title and zero capacity.
 */
#include "foundation/tables/LootConfig.h"

const LootConfig LootConfig::Invalid{"lootInvalid", "", LootType::currencySoft, 0};
