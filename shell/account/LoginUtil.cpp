/*
 * Writes one log line, then calls the empty inline restartAndroid.
 */
#include "shell/account/LoginUtil.h"

#include "engine/core/Log.h"

void LoginUtil::ResetApp() {
  engine::Log::Info(" ResetApp");
  restartAndroid();
}
