#pragma once

#include "engine/core/Object.h"

// A scene object shown exactly while a shell dialog is open (a dialog the manager opened; the
// waiting dialog does not count).
class DialogMask final : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Refresh();
};
