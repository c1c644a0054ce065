#pragma once

// Whether the developer's tools are on for this run: the settings' hidden button that opens the
// debug menu and the coins key of the application canvas. Off unless the program was started
// with "--debug-tools" or a test turns them on; a new run starts with them off.
class DebugTools final {
 public:
  static bool Enabled();
  static void SetEnabled(bool enabled);
};
