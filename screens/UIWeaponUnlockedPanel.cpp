/*
 * Stages a weapon reveal in two acts: a temporary copy of the weapon box grows and shrinks away,
 * then the panel's own box appears with its texts and effects. Both Init overloads lead through
 * MakeCopy, which builds the copy, to _Init, which hides the panel's parts and starts the tweens.
 * The last tween calls Reveal, which shows the parts and sets _revealed. Until that flag is set,
 * OnCloseButtonClicked does nothing; afterwards it hides the panel and runs the stored
 * continuation.
 */
#include "screens/UIWeaponUnlockedPanel.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "foundation/App.h"
#include "foundation/tables/WeaponConfig.h"
#include "foundation/utils/Extensions.h"
#include "screens/MenuEvents.h"
#include "screens/UIGameButton.h"
#include "screens/UIPageKit.h"
#include "screens/UIWeaponsPanelBox.h"

namespace {

MenuEvents* TheMenuEvents() { return App::IsCreated() ? App::Instance().MenuEvents() : nullptr; }

void SetShown(engine::Object* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

UIWeaponUnlockedPanel::UIWeaponUnlockedPanel(const Fields& f)
    : _weaponBox(f.weaponBox),
      _titleText(f.titleText),
      _weaponRangeText(f.weaponRangeText),
      _buttonClose(f.buttonClose),
      _tapToContinueLabel(f.tapToContinueLabel),
      _rayImage(f.rayImage),
      _fxPivot(f.fxPivot),
      _particles(f.particles) {}

void UIWeaponUnlockedPanel::Awake() {
  UIMenu::Awake();
  // MakeCopy centres the copy's pivot but gives it this box's anchored position. With another y
  // pivot here, the same position would put the two boxes at different heights. The mismatch is
  // only logged.
  if (UIWeaponsPanelBox* box = _weaponBox.get())
    if (engine::RectTransform* rt = engine::RectTransform::Find(box->gameObject());
        rt && !engine::Mathf::Approximately(rt->pivot().y, 0.5f))
      engine::Log::Warning(kPivotWarning);
  if (UIGameButton* close = _buttonClose.get()) {
    Extensions::OnClick(*close, this, &UIWeaponUnlockedPanel::OnCloseButtonClicked);
    close->ActivateOnBackKey();
  }
}

UIWeaponUnlockedPanel& UIWeaponUnlockedPanel::Init(const WeaponConfig& weaponConfig,
                                                   WeaponData& lockedWeaponData,
                                                   std::function<void()> onContinue) {
  return MakeCopy(weaponConfig, lockedWeaponData, std::move(onContinue));
}

UIWeaponUnlockedPanel& UIWeaponUnlockedPanel::Init(UIWeaponsPanelBox& weaponBox,
                                                   std::function<void()> onContinue) {
  // A box without a weapon leaves the panel as it was: no animation starts and onContinue is not
  // stored.
  if (!weaponBox.WeaponConfig() || !weaponBox.weaponData()) return *this;
  return MakeCopy(*weaponBox.WeaponConfig(), *weaponBox.weaponData(), std::move(onContinue));
}

UIWeaponUnlockedPanel& UIWeaponUnlockedPanel::MakeCopy(const WeaponConfig& weaponConfig,
                                                       WeaponData& weaponData,
                                                       std::function<void()> onContinue) {
  UIWeaponsPanelBox* own = _weaponBox.get();
  if (!own) return *this;
  engine::Object* o = engine::Resources::Instantiate(UIWeaponsPanelBox::kTemplate);
  UIWeaponsPanelBox* copy = o ? o->GetComponent<UIWeaponsPanelBox>() : nullptr;
  if (!copy) return *this;
  copy->ApplyWeapon(weaponConfig, weaponData, 0);
  engine::RectTransform* rt = engine::RectTransform::Find(*o);
  engine::RectTransform* ownRect = engine::RectTransform::Find(own->gameObject());
  if (rt && ownRect) {
    // Position is measured at the pivot, so a centred pivot also makes the copy grow and shrink
    // about its middle.
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(ownRect->size());
  }
  // The copy becomes a sibling of the panel's box, not its child: _Init deactivates that box,
  // which would hide a child too.
  o->SetParent(own->gameObject().parent(), false);
  o->SetLocalScale({kCopyScale, kCopyScale, kCopyScale});
  if (rt && ownRect) {
    // Anchors are relative to the parent, so they and the position are copied once both boxes
    // share one.
    rt->SetAnchors(ownRect->anchorMin(), ownRect->anchorMax());
    rt->SetAnchoredPosition(ownRect->anchoredPosition());
  }
  copy->HideStatusIcons();
  return _Init(*copy, std::move(onContinue));
}

UIWeaponUnlockedPanel& UIWeaponUnlockedPanel::_Init(UIWeaponsPanelBox& copyWeaponBox,
                                                    std::function<void()> onContinue) {
  if (engine::ParticleSystem* particles = _particles.get()) {
    particles->Stop();
    particles->gameObject().SetActive(false);
  }
  _onContinue = std::move(onContinue);
  // Closing is locked again for this run, even if the panel was revealed before.
  _revealed = false;
  const WeaponConfig* config = copyWeaponBox.WeaponConfig();
  if (config && copyWeaponBox.weaponData()) ApplyWeapon(*config, *copyWeaponBox.weaponData());
  if (config) {
    UIPageKit::SetText(_titleText.get(), UIPageKit::Upper(config->Title));
    // The name table is shifted by one: a RangeType of -1 reads entry 0, and 0 reads entry 1.
    // Anything below -1 wraps to a huge size_t and fails the bounds check, leaving the text
    // unchanged.
    const auto range = static_cast<size_t>(static_cast<int>(config->RangeType) + 1);
    if (range < kWeaponRangeTypeNames.size())
      UIPageKit::SetText(_weaponRangeText.get(),
                         std::string(kWeaponRangeTypeNames[range]) + " range");
  }
  if (engine::Label* label = _titleText.get()) label->gameObject().SetActive(false);
  if (engine::Label* label = _weaponRangeText.get()) label->gameObject().SetActive(false);
  if (engine::RectTransform* ray = _rayImage.get()) ray->gameObject().SetActive(false);
  if (UIWeaponsPanelBox* box = _weaponBox.get()) box->gameObject().SetActive(false);
  if (UIGameButton* close = _buttonClose.get()) close->SetInteractable(false);
  SetShown(_tapToContinueLabel.get(), false);
  if (MenuEvents* events = TheMenuEvents()) events->OnWeaponUnlockTranslated();

  engine::Object& copy = copyWeaponBox.gameObject();
  // The copy stays hidden through the grow delay and is switched on when the growth starts, so its
  // tiny starting size is not seen waiting.
  copy.SetActive(false);
  copy.SetLocalScale({kCopyStartScale, kCopyStartScale, kCopyStartScale});
  // The callbacks run later, when the copy or the panel may be gone. They hold references and
  // check them, where raw pointers could dangle.
  engine::Ref<engine::Object> copyRef = copy.ref();
  engine::Ref<UIWeaponUnlockedPanel> self(this);
  // Growth ends at 0.25 + 0.4 = 0.65 seconds. The copy then holds for 1 second and shrinks for
  // 0.5, so Reveal runs about 2.15 seconds after this point.
  engine::TweenPtr grow = engine::Tweens::Scale(copy, kCopyScale, kGrowDuration);
  grow->SetEase(engine::Ease::OutElastic, 1.7f, 0.5f).SetDelay(kGrowDelay);
  grow->OnStart([copyRef] {
    if (engine::Object* o = copyRef.get()) o->SetActive(true);
  });
  grow->OnComplete([copyRef, self] {
    engine::Object* o = copyRef.get();
    if (!o) return;
    engine::TweenPtr shrink = engine::Tweens::Scale(*o, kShrinkScale, kShrinkDuration);
    shrink->SetDelay(kShrinkDelay);
    shrink->OnComplete([copyRef, self] {
      if (UIWeaponUnlockedPanel* panel = self.get()) panel->Reveal();
      if (engine::Object* c = copyRef.get()) {
        // Hiding comes first, so the copy is out of sight whenever the destruction takes effect.
        c->SetActive(false);
        engine::Object::Destroy(c);
      }
    });
  });
  return *this;
}

void UIWeaponUnlockedPanel::ApplyWeapon(const WeaponConfig& weaponConfig, WeaponData& weaponData) {
  if (UIWeaponsPanelBox* box = _weaponBox.get()) {
    box->ApplyWeapon(weaponConfig, weaponData, 0);
    box->HideStatusIcons();
  }
}

void UIWeaponUnlockedPanel::Reveal() {
  if (engine::Label* label = _titleText.get()) label->gameObject().SetActive(true);
  if (engine::Label* label = _weaponRangeText.get()) label->gameObject().SetActive(true);
  if (UIWeaponsPanelBox* box = _weaponBox.get()) {
    engine::Object& o = box->gameObject();
    // The box settles from twice its size down to 1.5 in 0.32 seconds, so it seems to land on the
    // panel.
    o.SetLocalScale({kRevealStartScale, kRevealStartScale, kRevealStartScale});
    o.SetActive(true);
    engine::Tweens::Scale(o, kRevealScale, kRevealDuration)->SetEase(engine::Ease::OutElastic);
  }
  SetShown(_tapToContinueLabel.get(), true);
  if (UIGameButton* close = _buttonClose.get()) close->SetInteractable(true);
  _revealed = true;
  // Listeners receive the effect pivot's object, or null when the template has none.
  if (MenuEvents* events = TheMenuEvents())
    events->OnWeaponUnlockRevealed(_fxPivot ? &_fxPivot->gameObject() : nullptr);
  if (engine::RectTransform* ray = _rayImage.get()) ray->gameObject().SetActive(true);
  if (engine::ParticleSystem* particles = _particles.get()) {
    particles->gameObject().SetActive(true);
    particles->Play();
  }
  // Only one turn may run at a time, since a second would rotate the same ray as well. It loops
  // without end: each 3-second round adds another -360 degrees, and the linear ease keeps the
  // speed even across rounds.
  if (!_rayTweener)
    if (engine::RectTransform* ray = _rayImage.get()) {
      engine::TweenPtr turn = engine::Tweens::LocalRotate(ray->gameObject(), -360, kRayTurn,
                                                          engine::RotateMode::Beyond360);
      turn->SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Incremental);
      engine::Ref<UIWeaponUnlockedPanel> self(this);
      // Whoever kills the turn, the handle is cleared, so a later Reveal can start a new one.
      turn->OnKill([self] {
        if (UIWeaponUnlockedPanel* panel = self.get()) panel->_rayTweener.reset();
      });
      _rayTweener = turn;
    }
}

void UIWeaponUnlockedPanel::OnCloseButtonClicked() {
  if (!_revealed) return;
  // The local handle keeps the tween alive during Kill, whose callback resets the member.
  if (engine::TweenPtr turn = _rayTweener) turn->Kill();
  _rayTweener.reset();
  Hide();
  if (_onContinue) {
    // A copy is called because the continuation may initialise this panel again and so replace
    // _onContinue while it is still running.
    std::function<void()> next = _onContinue;
    next();
  }
}
