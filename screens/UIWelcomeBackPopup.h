#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "foundation/tables/LootProfile.h"
#include "screens/UIMenuPopup.h"

class UIGameButton;

// Tells the player what was earned while away: "+" and the loot's text form.
class UIWelcomeBackPopup final : public UIMenuPopup {
 public:
  struct Fields {
    UIGameButton* closeButton = nullptr;
    engine::Label* cashEarnedText = nullptr;
  };
  UIWelcomeBackPopup() = default;
  explicit UIWelcomeBackPopup(const Fields& fields)
      : _closeButton(fields.closeButton), _cashEarnedText(fields.cashEarnedText) {}

  // A new popup from "UI/WelcomeBackPopup" under the application canvas, filled in, not shown;
  // null when the template is missing.
  static UIWelcomeBackPopup* Create(const LootProfile& lootEarned);

  void Awake() override;
  void Init(const LootProfile& lootEarned);

 private:
  engine::Ref<UIGameButton> _closeButton;
  engine::Ref<engine::Label> _cashEarnedText;
};
