#pragma once

#include "foundation/MonoSingleton.h"

// Checks the real-time timers once per frame; App keeps it as its child. The start-up only
// needs it to exist before the player; timers, their events and the clock routine come with the
// timer work.
class TimeManager final : public MonoSingleton<TimeManager> {};
