#pragma once

namespace sdk {

// The shell's log switch, which the shell framework reads as its `Util.IsLog`. It is on at start;
// the SDK's test configuration sets it once the bridge is up. It lives here so that the SDK can set
// it without knowing the framework. Any thread may read it.
class ShellLogSwitch final {
 public:
  static bool IsLog();
  static void SetIsLog(bool on);
};

}  // namespace sdk
