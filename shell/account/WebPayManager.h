#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

// The shell's web-payment manager. The game only pushes its ruby total here.
class WebPayManager final : public engine::Component {
 public:
  // The one manager; the first access creates it on an object of its own kept across loads.
  static WebPayManager& Instance();

  // Keeps the ruby total for the server wallet and returns at once; the wallet upload request
  // comes with the account work.
  void SaveGemNum(int total);

  int lastGemTotal() const { return _lastGemTotal; }
  int gemPushes() const { return _gemPushes; }

  void OnDestroy() override;

 private:
  static inline engine::Ref<WebPayManager> _instance;
  int _lastGemTotal = 0;
  int _gemPushes = 0;
};
