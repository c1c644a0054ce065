#pragma once

#include <cstdint>

namespace engine {

// Frame timing of the running engine. All battle and UI timing reads this, never a wall clock.
class Time final {
 public:
  static float deltaTime();          // scaled by timeScale
  static float unscaledDeltaTime();  // clamped after stalls, not scaled
  static float time();               // game time: sum of scaled deltas
  static double timeAsDouble();
  static float unscaledTime();
  static float realtimeSinceStartup();  // real elapsed time, not clamped
  static int64_t frameCount();
  static float timeScale();
  static void SetTimeScale(float scale);
  // A larger real delta (a stall) is clamped to this before it reaches the game.
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);

  static int targetFrameRate();  // -1: the platform default
  static void SetTargetFrameRate(int fps);
  static int vSyncCount();
  static void SetVSyncCount(int count);
  // Recorded for the window back end: keep the screen from dimming.
  static bool neverSleep();
  static void SetNeverSleep(bool never);
};

struct TimeState {
  double delta = 0, unscaledDelta = 0;
  double time = 0, unscaledTime = 0, realtime = 0;
  int64_t frameCount = 0;
  float timeScale = 1;
  float maximumDelta = 1.0f / 3.0f;
  int targetFrameRate = -1;
  int vSyncCount = 1;
  bool neverSleep = false;
};

}  // namespace engine
