#pragma once

// A restart of the application that nothing calls. On the desktop there is no activity to
// relaunch: it only logs.
class LoginUtil final {
 public:
  static void ResetApp();
  static void restartAndroid() {}
};
