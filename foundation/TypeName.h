#pragma once

#include "engine/core/TypeName.h"

// The game names its singleton objects and table types with the engine's readable type names.
using engine::TypeName;
