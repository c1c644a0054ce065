#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

// A component with no behaviour: the host of detached routines.
class EmptyBehaviour final : public engine::Component {};

// Delayed calls on game time, on a host component or on a detached host of their own.
namespace MonoExtensions {

// Runs action after delay seconds as a routine of host; a delay of 0 or less calls it before
// this returns. The routine then waits one more frame and ends. When host's object is destroyed
// or deactivated first, action never runs.
void Execute(engine::Component& host, float delay, std::function<void()> action);
// The same on a detached host: survives the caller's object, not a scene load.
void Execute(float delay, std::function<void()> action);
// The routine behind both.
engine::Routine ExecuteCR(float delay, std::function<void()> action);

// Runs routine on a new object "MonoExtensions" (not kept across scene loads) and destroys that
// object once the routine has ended. Returns the host.
EmptyBehaviour& StartCoroutine(engine::Routine routine);
// The same, giving the started routine so a caller can wait for it (engine::WaitFor).
engine::Coroutine StartDetached(engine::Routine routine);

// The elements of a JSON list as floats: numbers narrowed, anything else (or a number beyond
// float's range) 0. An absent list, or a value that is no list, gives an empty list.
std::vector<float> ToFloatList(const nlohmann::json* list);
// The same as ints: integers as they are, fractions truncated toward zero, anything else (or a
// number beyond int's range) 0.
std::vector<int> ToIntList(const nlohmann::json* list);

}  // namespace MonoExtensions
