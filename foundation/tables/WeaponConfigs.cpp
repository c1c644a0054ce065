#include "foundation/tables/WeaponConfigs.h"

void WeaponConfigs::Init() { AttachToConfigs(); }
