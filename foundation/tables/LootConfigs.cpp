#include "foundation/tables/LootConfigs.h"

void LootConfigs::Init() { AttachToConfigs(); }
