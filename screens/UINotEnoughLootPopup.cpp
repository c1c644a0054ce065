/*
 * Tells the player which loot is missing and holds a continuation until the popup closes. The shop
 * button only hides the popup, and PopAnimationCR then runs the continuation; the close button
 * clears it before hiding. Both ways therefore end in the same closing routine, and only the state
 * of _continue tells them apart.
 */
#include "screens/UINotEnoughLootPopup.h"

#include <cctype>

#include "engine/resources/Resources.h"
#include "foundation/tables/LootConfig.h"
#include "foundation/tables/LootConfigs.h"
#include "foundation/utils/Extensions.h"
#include "screens/UIAppCanvas.h"
#include "screens/UIGameButton.h"

UINotEnoughLootPopup* UINotEnoughLootPopup::Create(const std::string& lootId,
                                                   std::function<void()> onContinue) {
  engine::Object* o = engine::Resources::Instantiate(kTemplate, UIAppCanvas::CanvasObject());
  UINotEnoughLootPopup* popup = o ? o->GetComponent<UINotEnoughLootPopup>() : nullptr;
  if (popup) popup->Init(lootId, std::move(onContinue));
  return popup;
}

void UINotEnoughLootPopup::Awake() {
  UIMenuPopup::Awake();
  if (UIGameButton* b = _closeButton.get()) {
    Extensions::OnClick(*b, this, &UINotEnoughLootPopup::OnCloseButtonClicked);
    b->ActivateOnBackKey();
  }
}

std::string UINotEnoughLootPopup::LootIdToString(const std::string& lootId) {
  const LootConfig* config = LootConfigs::Instance().GetConfig(lootId);
  return config ? config->Title : lootId;
}

void UINotEnoughLootPopup::Init(const std::string& lootId, std::function<void()> onContinue) {
  _continue = std::move(onContinue);
  const std::string title = LootIdToString(lootId);
  std::string heading = "MISSING " + title;
  // The cast to unsigned char is needed because std::toupper is undefined for negative values,
  // which a plain char may hold. An id "gem" without a table row gives "MISSING GEM", while the
  // message below keeps "gem".
  for (char& c : heading) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (engine::Label* l = _titleText.get()) l->SetText(heading);
  if (engine::Label* l = _messageText.get())
    l->SetText("Want more " + title + "?\nVisit the shop!");
  if (UIGameButton* b = _shopButton.get())
    Extensions::OnClick(*b, static_cast<UIMenu*>(this), &UIMenu::Hide);
}

void UINotEnoughLootPopup::OnCloseButtonClicked() {
  // Must come before Hide, because the closing routine runs whatever _continue still holds.
  _continue = nullptr;
  Hide();
}

engine::Routine UINotEnoughLootPopup::PopAnimationCR() {
  if (_continue) {
    // The action is moved to a local and the member cleared before the call, so it runs at most
    // once even if it leads back to this popup. It is called before the base animation is awaited.
    std::function<void()> action = std::move(_continue);
    _continue = nullptr;
    action();
  }
  co_await UIMenuPopup::PopAnimationCR();
}
