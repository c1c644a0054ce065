#include "foundation/tables/MissionConfigs.h"

void MissionConfigs::Init() { AttachToConfigs(); }
