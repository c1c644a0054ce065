/*
 * Static accessors over the TimeState reached through Engine::Get(). Nothing is kept here, so a
 * setter's value is what the matching getter returns while the same engine runs.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
TimeState& T() { return Engine::Get().time(); }
}  // namespace

float Time::deltaTime() { return static_cast<float>(T().delta); }
float Time::unscaledDeltaTime() { return static_cast<float>(T().unscaledDelta); }
// The sum is held as a double and narrowed here; a float carries about seven digits, so small
// steps blur as the total grows and timeAsDouble() is the finer reading.
float Time::time() { return static_cast<float>(T().time); }
double Time::timeAsDouble() { return T().time; }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtime); }
int64_t Time::frameCount() { return T().frameCount; }
float Time::timeScale() { return T().timeScale; }
// Negative scales are stored as 0, so -0.5 stops scaled time instead of reversing it.
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
float Time::maximumDeltaTime() { return T().maximumDelta; }
// A negative cap would run time backwards; NaN would stop every clamp.
void Time::SetMaximumDeltaTime(float seconds) { T().maximumDelta = seconds > 0 ? seconds : 0; }
int Time::targetFrameRate() { return T().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { T().targetFrameRate = fps; }
int Time::vSyncCount() { return T().vSyncCount; }
void Time::SetVSyncCount(int count) { T().vSyncCount = count; }
bool Time::neverSleep() { return T().neverSleep; }
void Time::SetNeverSleep(bool never) { T().neverSleep = never; }

}  // namespace engine
