#include "shell/account/WebPayManager.h"

void WebPayManager::SaveGemNum(int total) {
  _lastGemTotal = total;
  ++_gemPushes;
}
