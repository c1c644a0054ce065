/*
 * Plays the battle intro as a chain of callbacks. StartAnim measures the texts and the wave box,
 * parks them to the side and has the HUD shown; OnHUDShown then either starts the key's flight or
 * goes straight to OnIntroReady, which slides the parts in and out on one timeline. The resting
 * positions and widths stored by StartAnim are what OnIntroReady animates to, so it depends on
 * StartAnim having run. Steps that come back to the panel later hold it by Ref and stop if it is
 * gone.
 */
#include "screens/UIGameIntroPanel.h"

#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "foundation/App.h"
#include "foundation/utils/MonoExtensions.h"
#include "screens/MenuEvents.h"
#include "screens/UIGameHUD.h"

namespace {

// Null while the App does not exist; callers then skip the event and the intro runs on without it.
MenuEvents* Events() { return App::IsCreated() ? App::Instance().MenuEvents() : nullptr; }

constexpr float kTextSlide = 0.3f;
// The way out is inserted at 3.0 and each tween adds its own delay of 1.25, so the parts start to
// leave at 4.25 s and are gone at 4.55 s, counted from the start of the timeline.
constexpr float kTextsOutAt = 3.0f;
constexpr float kTextsOutDelay = 1.25f;

}  // namespace

UIGameIntroPanel::UIGameIntroPanel(const Fields& fields)
    : _gameTopHud(fields.gameTopHud),
      _topText(fields.topText),
      _bottomText(fields.bottomText),
      _waveCountBox(fields.waveCountBox),
      _keyUnlockingChestAnchor(fields.keyUnlockingChestAnchor),
      _key(fields.key),
      _keyOverlay(fields.keyOverlay),
      _chestAnimator(fields.chestAnimator),
      _waveCountText(fields.waveCountText) {}

void UIGameIntroPanel::SetGameTopHud(UIGameHUD* hud) { _gameTopHud = engine::Ref<UIGameHUD>(hud); }

// Switches only the Label components and leaves their objects active, while the box and the key
// are hidden as whole objects.
void UIGameIntroPanel::SetTextsEnabled(bool enabled) {
  for (engine::RectTransform* text : {_topText.get(), _bottomText.get()})
    if (text)
      if (auto* label = text->gameObject().GetComponent<engine::Label>())
        label->SetEnabled(enabled);
}

void UIGameIntroPanel::Awake() {
  SetTextsEnabled(false);
  if (engine::RectTransform* box = _waveCountBox.get()) box->gameObject().SetActive(false);
  if (engine::RectTransform* key = _key.get()) key->gameObject().SetActive(false);
}

void UIGameIntroPanel::OnDestroy() {
  if (_introTween) {
    // Moved into a local first, so nothing that runs during the kill finds the dying timeline in
    // the member.
    engine::SequencePtr tween = std::move(_introTween);
    tween->Kill();
  }
}

void UIGameIntroPanel::SetWaveCount(int waveCount) {
  if (engine::Label* label = _waveCountText.get())
    label->SetText(std::to_string(waveCount) + " WAVES");
}

// The X each part has on entry is stored as its resting place, so the parts must stand where they
// were laid out when this is called.
void UIGameIntroPanel::StartAnim(bool canUnlockChest) {
  _isAnimOver = false;
  SetTextsEnabled(true);
  if (engine::RectTransform* box = _waveCountBox.get()) box->gameObject().SetActive(true);
  if (engine::RectTransform* top = _topText.get()) {
    _topX = top->anchoredPosition().x;
    // Twice the width, used as an anchored X and not as an offset from the resting place: a text
    // 300 wide enters from -600 and later leaves to 600.
    _topWidth = 2 * top->rect().width;
    top->SetAnchoredPosition({-_topWidth, top->anchoredPosition().y});
  }
  if (engine::RectTransform* bottom = _bottomText.get()) {
    _bottomX = bottom->anchoredPosition().x;
    _bottomWidth = 2 * bottom->rect().width;
    bottom->SetAnchoredPosition({-_bottomWidth, bottom->anchoredPosition().y});
  }
  if (engine::RectTransform* box = _waveCountBox.get()) {
    _boxX = box->anchoredPosition().x;
    // The box mirrors the texts: it comes in from the positive side and leaves to the negative
    // one.
    _boxWidth = 2 * box->rect().width;
    box->SetAnchoredPosition({_boxWidth, box->anchoredPosition().y});
  }
  if (MenuEvents* events = Events()) events->OnTokenTextEntering();
  engine::Ref<UIGameIntroPanel> self(this);
  auto shown = [self, canUnlockChest] {
    if (UIGameIntroPanel* panel = self.get()) panel->OnHUDShown(canUnlockChest);
  };
  // Without a HUD the continuation is run at once, so the intro goes on in both cases.
  if (UIGameHUD* hud = _gameTopHud.get())
    hud->ShowHUD(shown);
  else
    shown();
}

void UIGameIntroPanel::OnHUDShown(bool canUnlockChest) {
  // StartKeyAnimation uses the key without a check and relies on this test. Taking this branch
  // also leaves out the chest, so neither OnKeyShown nor OnChestUnlocked is raised.
  if (!canUnlockChest || !_key) {
    OnIntroReady();
    return;
  }
  StartKeyAnimation();
}

void UIGameIntroPanel::StartKeyAnimation() {
  engine::RectTransform* key = _key.get();
  key->gameObject().SetActive(true);
  if (engine::Image* overlay = _keyOverlay.get())
    engine::UiTweens::Tint(*overlay, {1, 1, 1, 0}, 0.35f)
        ->SetEase(engine::Ease::InQuad)
        .SetDelay(0.15f);
  engine::Ref<UIGameIntroPanel> self(this);
  // Half the key's height above where it stands: at y 100 with a height of 80 it rises to 140. The
  // rise ends 0.6 s after the start, and the flight adds a 0.45 s wait and 0.45 s of travel.
  const float up = key->anchoredPosition().y + key->rect().height / 2;
  engine::UiTweens::AnchorPosY(*key, up, 0.45f)->SetDelay(0.15f).OnComplete([self] {
    UIGameIntroPanel* panel = self.get();
    engine::RectTransform* k = panel ? panel->_key.get() : nullptr;
    engine::RectTransform* anchor = panel ? panel->_keyUnlockingChestAnchor.get() : nullptr;
    // The key or its target may have gone during the rise. The flight is then skipped but the
    // chain continues, otherwise the level texts would never appear.
    if (!k || !anchor) {
      if (panel) panel->OnKeyArrived();
      return;
    }
    engine::Object& keyObject = k->gameObject();
    const engine::Vec3 from = keyObject.position();
    const engine::Vec3 to = anchor->gameObject().position();
    // The middle point lies 40% of the way across but already at the target's height. From (0, 0)
    // to (10, 5) the key passes (4, 5), so it climbs early and comes in level.
    const std::vector<engine::Vec3> points = {
        {from.x + (to.x - from.x) * 0.4f, to.y, 0},
        to,
    };
    engine::Tweens::Path(keyObject, points, 0.45f, engine::PathType::CatmullRom, 10)
        ->SetEase(engine::Ease::Linear)
        .SetDelay(0.45f)
        .OnComplete([self] {
          if (UIGameIntroPanel* p = self.get()) p->OnKeyArrived();
        });
    // Has the same delay and duration as the flight, so the key reaches the chest at half its
    // size.
    engine::Tweens::Scale(keyObject, keyObject.localScale() * 0.5f, 0.45f)
        ->SetEase(engine::Ease::Linear)
        .SetDelay(0.45f);
  });
}

// After a pause of 0.25 s the chest plays and the key fades. OnChestUnlocked follows 0.25 s later,
// as the fade ends, and the texts start 1 s after the chest, 1.25 s after the key's arrival.
void UIGameIntroPanel::OnKeyArrived() {
  if (MenuEvents* events = Events()) events->OnKeyShown();
  engine::Ref<UIGameIntroPanel> self(this);
  MonoExtensions::Execute(*this, 0.25f, [self] {
    UIGameIntroPanel* panel = self.get();
    if (!panel) return;
    if (engine::Animator* chest = panel->_chestAnimator.get()) chest->Play(kChestUnlockState);
    if (engine::RectTransform* key = panel->_key.get())
      if (auto* image = key->gameObject().GetComponent<engine::Image>())
        engine::UiTweens::Tint(*image, {1, 1, 1, 0}, 0.25f);
    MonoExtensions::Execute(*panel, 0.25f, [] {
      if (MenuEvents* events = Events()) events->OnChestUnlocked();
    });
    MonoExtensions::Execute(*panel, 1.0f, [self] {
      if (UIGameIntroPanel* p = self.get()) p->OnIntroReady();
    });
  });
}

void UIGameIntroPanel::OnIntroReady() {
  // A timeline left from an earlier run would move the same parts, so it is stopped before it is
  // replaced.
  if (_introTween) _introTween->Kill();
  _introTween = engine::Sequence::Create();
  engine::Sequence& s = *_introTween;
  engine::RectTransform* top = _topText.get();
  engine::RectTransform* bottom = _bottomText.get();
  engine::RectTransform* box = _waveCountBox.get();
  if (top) s.Insert(0, engine::UiTweens::AnchorPosX(*top, _topX, kTextSlide));
  if (bottom) s.Insert(0, engine::UiTweens::AnchorPosX(*bottom, _bottomX, kTextSlide));
  if (box) s.Insert(0, engine::UiTweens::AnchorPosX(*box, _boxX, kTextSlide));
  const float out = kTextsOutAt;
  if (top) {
    engine::TweenPtr t = engine::UiTweens::AnchorPosX(*top, _topWidth, kTextSlide);
    // The exit event hangs on the top text's tween; with no top text it is not raised.
    t->SetDelay(kTextsOutDelay).OnStart([] {
      if (MenuEvents* events = Events()) events->OnTokenTextExiting();
    });
    s.Insert(out, t);
  }
  if (bottom) {
    engine::TweenPtr t = engine::UiTweens::AnchorPosX(*bottom, _bottomWidth, kTextSlide);
    t->SetDelay(kTextsOutDelay);
    s.Insert(out, t);
  }
  engine::Ref<UIGameIntroPanel> self(this);
  auto over = [self] {
    if (UIGameIntroPanel* panel = self.get()) panel->_isAnimOver = true;
  };
  if (box) {
    engine::TweenPtr t = engine::UiTweens::AnchorPosX(*box, -_boxWidth, kTextSlide);
    t->SetDelay(kTextsOutDelay).OnComplete(over);
    s.Insert(out, t);
  } else {
    // With no box to finish last, a callback at 3.0 + 1.25 + 0.3 = 4.55 s sets the flag at the
    // moment the box would have. Otherwise IsAnimOver would stay false.
    s.InsertCallback(out + kTextsOutDelay + kTextSlide, over);
  }
}
