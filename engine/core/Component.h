#pragma once

// Components are declared beside objects; this header exists for readers who look for it.
#include "engine/core/Object.h"
