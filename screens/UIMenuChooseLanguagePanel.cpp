/*
 * Turns a click on a language button into a stored setting and then closes the popup. Both choices
 * meet in OnLanguageSelected, which stores first and ends in the handler that the close button
 * uses.
 */
#include "screens/UIMenuChooseLanguagePanel.h"

#include "foundation/App.h"
#include "foundation/utils/Extensions.h"
#include "progression/Player.h"
#include "progression/PlayerSettingsManager.h"
#include "screens/UIGameButton.h"
#include "screens/UIMenuStack.h"

const char* UIMenuChooseLanguagePanel::LanguageName(SystemLanguage language) {
  // Any value other than French gives "English".
  return language == SystemLanguage::French ? "French" : "English";
}

void UIMenuChooseLanguagePanel::Awake() {
  UIMenuPopup::Awake();
  if (UIGameButton* b = _buttonClose.get()) {
    Extensions::OnClick(*b, this, &UIMenuChooseLanguagePanel::OnCloseButtonClicked);
    b->ActivateOnBackKey();
  }
  if (UIGameButton* b = _englishButton.get())
    Extensions::OnClick(*b, this, &UIMenuChooseLanguagePanel::OnEnglishClicked);
  if (UIGameButton* b = _frenchButton.get())
    Extensions::OnClick(*b, this, &UIMenuChooseLanguagePanel::OnFrenchClicked);
}

void UIMenuChooseLanguagePanel::OnLanguageSelected(SystemLanguage language) {
  // Without an application object or a player nothing is stored, but the popup still closes.
  if (App::IsCreated())
    if (Player* player = App::Instance().Player())
      player->SettingsManager().SetLanguage(LanguageName(language));
  OnCloseButtonClicked();
}

void UIMenuChooseLanguagePanel::OnCloseButtonClicked() {
  // A click that arrives when this popup is no longer the top is dropped quietly; Hide alone would
  // log a warning.
  if (UIMenuStack::Instance().Peek() == this) Hide();
}
