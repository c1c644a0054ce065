#include "screens/UITextOverlayPanel.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiEventSystem.h"
#include "foundation/App.h"
#include "foundation/utils/ScreenFit.h"
#include "screens/MenuEvents.h"

void UITextOverlayPanel::Init(MenuEvents& menuEvents) {
  if (auto* safeArea = gameObject().GetComponentInChildren<SafeAreaContainer>()) safeArea->Init();
  _menuEvents = &menuEvents;
  menuEvents.TextOverlayRequestedEvent.Remove(this, &UITextOverlayPanel::OnTextOverlayRequested);
  menuEvents.TextOverlayRequestedEvent.Add(this, &UITextOverlayPanel::OnTextOverlayRequested);
}

void UITextOverlayPanel::OnDestroy() {
  // The hub goes with the App: only an App that still exists has one to leave.
  if (_menuEvents && App::IsCreated() && App::Instance().MenuEvents() == _menuEvents)
    _menuEvents->TextOverlayRequestedEvent.Remove(this,
                                                  &UITextOverlayPanel::OnTextOverlayRequested);
  _menuEvents = nullptr;
  if (_currentAnimation) _currentAnimation->Kill();
  _currentAnimation.reset();
}

void UITextOverlayPanel::OnTextOverlayRequested(const std::string& text,
                                                engine::Vec3 screenPosition) {
  if (_currentAnimation) {
    // Completing it runs its end, which hides the label.
    _currentAnimation->Kill(true);
    _currentAnimation.reset();
  }
  engine::Label* label = _text.get();
  if (!label) return;
  label->SetText(text);
  engine::Object& labelObject = label->gameObject();
  labelObject.SetActive(true);

  // Pointer positions are design pixels already, the unit of the canvas's rects.
  if (engine::RectTransform* rect = _canvasRect.get()) {
    const float screenHeight = engine::UiEventSystem::Get().screenSize().y;
    rect->SetAnchoredPosition({rect->anchoredPosition().x,
                               screenPosition.y - screenHeight * rect->anchorMax().y + kAboveTap});
  }
  // Each hint rises from the label's rest height: one read from where the last hint stopped
  // would climb 20 higher with every hint.
  if (!_restY) _restY = labelObject.localPosition().y;
  const float y0 = *_restY;
  labelObject.SetLocalPosition({labelObject.localPosition().x, y0, labelObject.localPosition().z});
  label->SetColor({1, 1, 1, 0});

  engine::Ref<engine::Object> shown = labelObject.ref();
  engine::TweenPtr rise = engine::Tweens::LocalMoveY(labelObject, y0 + kRise, kDuration);
  rise->OnComplete([shown] {
    if (engine::Object* o = shown.get()) o->SetActive(false);
  });
  _currentAnimation = engine::Sequence::Create();
  _currentAnimation->Append(rise)
      .Insert(0, engine::Tweens::Tint(*label, engine::Color::white(), kFadeDuration))
      .Insert(0, engine::Tweens::Scale(labelObject, 1, kFadeDuration))
      .Insert(kFadeOutAt, engine::Tweens::Tint(*label, {1, 1, 1, 0}, kFadeDuration));
}
