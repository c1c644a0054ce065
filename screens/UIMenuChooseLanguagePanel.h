#pragma once

#include "engine/core/Ref.h"
#include "screens/UIMenuPopup.h"

class UIGameButton;

// The language popup of the settings: English or French, stored in the player's settings (which
// also switches the texts' language); either choice closes it, as do the close button and the
// back key.
class UIMenuChooseLanguagePanel final : public UIMenuPopup {
 public:
  enum class SystemLanguage { English, French };

  struct Fields {
    UIGameButton* buttonClose = nullptr;
    UIGameButton* englishButton = nullptr;
    UIGameButton* frenchButton = nullptr;
  };
  UIMenuChooseLanguagePanel() = default;
  explicit UIMenuChooseLanguagePanel(const Fields& fields)
      : _buttonClose(fields.buttonClose),
        _englishButton(fields.englishButton),
        _frenchButton(fields.frenchButton) {}

  // "English" or "French".
  static const char* LanguageName(SystemLanguage language);

  void Awake() override;
  void OnLanguageSelected(SystemLanguage language);
  void OnCloseButtonClicked();

 private:
  void OnEnglishClicked() { OnLanguageSelected(SystemLanguage::English); }
  void OnFrenchClicked() { OnLanguageSelected(SystemLanguage::French); }

  engine::Ref<UIGameButton> _buttonClose;
  engine::Ref<UIGameButton> _englishButton;
  engine::Ref<UIGameButton> _frenchButton;
};
