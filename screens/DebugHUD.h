#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

// The battle HUD's debug text: shown only while the developer's tools are on and the debug
// menu's flag is set, as read when the HUD is created.
class DebugHUD final : public engine::Component {
 public:
  explicit DebugHUD(engine::Label* label = nullptr) : _label(label) {}

  void Awake() override;
  void SetText(const std::string& text);
  engine::Label* label() const { return _label.get(); }

 private:
  engine::Ref<engine::Label> _label;
};
