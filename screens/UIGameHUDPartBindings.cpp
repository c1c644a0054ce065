/*
 * Lets the HUD drive two concrete screen widgets through its abstract part interfaces, each call
 * being passed straight on to the widget. An adapter looks its widget up through a Ref at every
 * call, so a call that comes after the widget is gone does nothing. The Bind functions give the
 * caller ownership of the adapter only; the widget's lifetime stays with whoever built it.
 */
#include "screens/UIGameHUDPartBindings.h"

#include "engine/core/Ref.h"
#include "screens/UIStatusBarCharacter.h"
#include "screens/UIWeaponStatusPanel.h"

namespace {

class HeroBarBinding final : public UIGameHUDHeroBar {
 public:
  explicit HeroBarBinding(UIStatusBarCharacter& bar) : _bar(&bar) {}
  void Init(Character& hero, CharacterEvents& characterEvents, bool showMaxHP,
            bool showName) override {
    if (UIStatusBarCharacter* bar = _bar.get())
      bar->Init(hero, characterEvents, showMaxHP, showName);
  }

 private:
  engine::Ref<UIStatusBarCharacter> _bar;
};

class WeaponBannerBinding final : public UIGameHUDWeaponBanner {
 public:
  explicit WeaponBannerBinding(UIWeaponStatusPanel& banner) : _banner(&banner) {}
  void RegisterEvents() override {
    if (UIWeaponStatusPanel* banner = _banner.get()) banner->RegisterEvents();
  }
  void UnregisterEvents() override {
    if (UIWeaponStatusPanel* banner = _banner.get()) banner->UnregisterEvents();
  }

 private:
  engine::Ref<UIWeaponStatusPanel> _banner;
};

}  // namespace

std::unique_ptr<UIGameHUDHeroBar> BindHeroBar(UIStatusBarCharacter& bar) {
  return std::make_unique<HeroBarBinding>(bar);
}

std::unique_ptr<UIGameHUDWeaponBanner> BindWeaponBanner(UIWeaponStatusPanel& banner) {
  return std::make_unique<WeaponBannerBinding>(banner);
}
