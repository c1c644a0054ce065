/*
 * Creates the popup from its template and writes the earnings into its label, with the close
 * button and the back key both set to dismiss it.
 */
#include "screens/UIWelcomeBackPopup.h"

#include "engine/resources/Resources.h"
#include "foundation/utils/Extensions.h"
#include "screens/UIAppCanvas.h"
#include "screens/UIGameButton.h"

UIWelcomeBackPopup* UIWelcomeBackPopup::Create(const LootProfile& lootEarned) {
  engine::Object* o =
      engine::Resources::Instantiate("UI/WelcomeBackPopup", UIAppCanvas::CanvasObject());
  UIWelcomeBackPopup* popup = o ? o->GetComponent<UIWelcomeBackPopup>() : nullptr;
  if (popup) popup->Init(lootEarned);
  return popup;
}

void UIWelcomeBackPopup::Awake() {
  UIMenuPopup::Awake();
  if (UIGameButton* b = _closeButton.get()) {
    // Hide is bound through UIMenu, so the object is passed as that base class too.
    Extensions::OnClick(*b, static_cast<UIMenu*>(this), &UIMenu::Hide);
    b->ActivateOnBackKey();
  }
}

void UIWelcomeBackPopup::Init(const LootProfile& lootEarned) {
  if (engine::Label* l = _cashEarnedText.get()) l->SetText("+" + lootEarned.ToString());
}
