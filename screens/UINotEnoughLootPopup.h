#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "screens/UIMenuPopup.h"

class UIGameButton;

// The player cannot pay a price: "MISSING <loot>" and an invitation to the shop. The shop button
// closes it and its closing runs the continuation (the caller's: open the shop), so the shop's
// push waits for the closing animation; the close button and the back key drop the
// continuation first and open nothing.
class UINotEnoughLootPopup final : public UIMenuPopup {
 public:
  static constexpr const char* kTemplate = "UI/NotEnoughLootPopup";

  struct Fields {
    UIGameButton* closeButton = nullptr;
    UIGameButton* shopButton = nullptr;
    engine::Label* titleText = nullptr;
    engine::Label* messageText = nullptr;
  };
  UINotEnoughLootPopup() = default;
  explicit UINotEnoughLootPopup(const Fields& fields)
      : _closeButton(fields.closeButton),
        _shopButton(fields.shopButton),
        _titleText(fields.titleText),
        _messageText(fields.messageText) {}

  // A new popup from the template under the application canvas, filled in; the caller pushes
  // it. Null when the template is missing.
  static UINotEnoughLootPopup* Create(const std::string& lootId, std::function<void()> onContinue);

  void Awake() override;
  void Init(const std::string& lootId, std::function<void()> onContinue);
  // The loot's title of the loot table; the id itself when the table has no row for it.
  static std::string LootIdToString(const std::string& lootId);
  void OnCloseButtonClicked();

  engine::Routine PopAnimationCR() override;

 private:
  engine::Ref<UIGameButton> _closeButton;
  engine::Ref<UIGameButton> _shopButton;
  engine::Ref<engine::Label> _titleText;
  engine::Ref<engine::Label> _messageText;
  std::function<void()> _continue;
};
