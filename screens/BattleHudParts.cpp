/*
 * Connects the battle's widgets to the HUD through small adapters, so the HUD works with its own
 * part interfaces and not with the widget classes. AttachTo makes each widget under the HUD's
 * object, places the two bars, wraps each widget in its adapter and gives the adapter to the HUD.
 * From then on the HUD's calls pass through the adapter to the widget. The object tree holds the
 * widget and the adapter only refers to it, so each call checks that the widget still exists. A
 * widget that cannot be made is skipped, and the others are still attached.
 */
#include "screens/BattleHudParts.h"

#include <memory>

#include "engine/core/Ref.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "screens/UIGameHUD.h"
#include "screens/UIGameHUDParts.h"
#include "screens/UIGameWeaponSelector.h"
#include "screens/UIStatusBarCharacter.h"
#include "screens/UIWeaponStatusPanel.h"
#include "screens/templates/BattleTemplates.h"

namespace {

// Passes the HUD's hero bar calls to the status bar; once the bar is destroyed, Init does nothing.
class HeroBarPart final : public UIGameHUDHeroBar {
 public:
  explicit HeroBarPart(UIStatusBarCharacter& bar) : _bar(&bar) {}
  void Init(Character& hero, CharacterEvents& characterEvents, bool showMaxHP,
            bool showName) override {
    if (UIStatusBarCharacter* bar = _bar.get())
      bar->Init(hero, characterEvents, showMaxHP, showName);
  }

 private:
  engine::Ref<UIStatusBarCharacter> _bar;
};

// Passes the HUD's weapon bar calls to the selector, and lets the HUD reach the selector's
// transform to move it.
class WeaponBarPart final : public UIGameHUDWeaponBar {
 public:
  explicit WeaponBarPart(UIGameWeaponSelector& selector) : _selector(&selector) {}
  void Init(Character& hero, GameState& gameState, GameEvents& gameEvents,
            const std::vector<WeaponData*>& weapons) override {
    if (UIGameWeaponSelector* s = _selector.get()) s->Init(hero, gameState, gameEvents, weapons);
  }
  void UpdateWeapons(const std::vector<WeaponData*>& equippedWeapons) override {
    if (UIGameWeaponSelector* s = _selector.get()) s->UpdateWeapons(equippedWeapons);
  }
  void OnScreenTapWhileWeaponRotating() override {
    if (UIGameWeaponSelector* s = _selector.get()) s->OnScreenTapWhileWeaponRotating();
  }
  void OnRoundEnded() override {
    if (UIGameWeaponSelector* s = _selector.get()) s->OnRoundEnded();
  }
  engine::RectTransform* rectTransform() override {
    UIGameWeaponSelector* s = _selector.get();
    // Null once the selector is gone, so a caller has to test the result before moving the bar.
    return s ? engine::RectTransform::Find(s->gameObject()) : nullptr;
  }

 private:
  engine::Ref<UIGameWeaponSelector> _selector;
};

// Passes the HUD's register and unregister calls to the banner panel, which does its own
// listening.
class WeaponBannerPart final : public UIGameHUDWeaponBanner {
 public:
  explicit WeaponBannerPart(UIWeaponStatusPanel& panel) : _panel(&panel) {}
  void RegisterEvents() override {
    if (UIWeaponStatusPanel* p = _panel.get()) p->RegisterEvents();
  }
  void UnregisterEvents() override {
    if (UIWeaponStatusPanel* p = _panel.get()) p->UnregisterEvents();
  }

 private:
  engine::Ref<UIWeaponStatusPanel> _panel;
};

// Instantiates the template under parent and returns the T at its root. Null if no object was made
// or its root has no T, so callers test the result before wrapping it.
template <class T>
T* Make(std::string_view path, engine::Object& parent) {
  engine::Object* o = engine::Resources::Instantiate(path, &parent);
  return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

void BattleHudParts::AttachTo(engine::Object& hud, UIGameHUD& gameHud) {
  // The banner first: the bars draw over its dimming.
  if (auto* banner = Make<UIWeaponStatusPanel>(BattleTemplates::kWeaponStatusPanel, hud))
    gameHud.SetWeaponStatusPanel(std::make_unique<WeaponBannerPart>(*banner));
  if (auto* bar = Make<UIStatusBarCharacter>(BattleTemplates::kHeroStatusBar, hud)) {
    engine::RectTransform* rt = engine::RectTransform::Find(bar->gameObject());
    // Both anchors sit at the middle of the top edge, so the offset below puts the bar's pivot 260
    // units under that edge at any screen height.
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetAnchoredPosition({0, -260});
    gameHud.SetHeroBar(std::make_unique<HeroBarPart>(*bar));
  }
  if (auto* selector = Make<UIGameWeaponSelector>(BattleTemplates::kWeaponSelector, hud)) {
    engine::RectTransform* rt = engine::RectTransform::Find(selector->gameObject());
    rt->SetAnchors({0.5f, 0}, {0.5f, 0});
    // With the pivot on the bar's lower edge, the offset of 40 is the gap between that edge and
    // the bottom of the HUD, whatever the bar's height.
    rt->SetPivot({0.5f, 0});
    rt->SetAnchoredPosition({0, 40});
    gameHud.SetWeaponSelector(std::make_unique<WeaponBarPart>(*selector));
  }
}
