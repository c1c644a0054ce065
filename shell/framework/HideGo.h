#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

// The hide list: scene objects the dialog manager hides while a shell dialog is open and shows
// again when the last one closes. The last one created is the instance.
class HideGo final : public engine::Component {
 public:
  // The last HideGo created this run, or null once it is gone.
  static HideGo* Instance();

  // Deactivates (activates) every object of the list in list order; gone ones are skipped.
  void Hide();
  void Show();

  void Awake() override;

  std::vector<engine::Ref<engine::Object>> list;
};
