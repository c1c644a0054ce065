/*
 * Shows a battle character's name, hit points and level, and keeps the hit points current. Init
 * binds the character, draws it without animation and joins the damage and heal events, which lead
 * back to UpdateHP with animation. The character is held by a Ref, so updates do nothing once it
 * is gone. The event hub is a plain pointer and must still exist when UnregisterEvents runs.
 */
#include "screens/UIStatusBarCharacter.h"

#include <string>

#include "battle/Character.h"
#include "battle/CharacterEvents.h"
#include "battle/Hero.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "foundation/utils/ScreenFit.h"
#include "screens/templates/TemplateParts.h"

UIStatusBarCharacter::UIStatusBarCharacter(const Fields& f)
    : _characterNameText(f.characterNameText),
      _hpSlider(f.hpSlider),
      _hpText(f.hpText),
      _lifeIcon(f.lifeIcon),
      _elementImage(f.elementImage),
      _levelText(f.levelText),
      _remainingTurnText(f.remainingTurnText) {}

void UIStatusBarCharacter::Init(Character& character, CharacterEvents& characterEvents,
                                bool showMaxHP, bool showName) {
  _character = engine::Ref<Character>(&character);
  _showMaxHP = showMaxHP;
  if (engine::Label* name = _characterNameText.get())
    name->SetText(showName ? character.Name() : "");
  UpdateHP(false);
  // Leaves the hub of an earlier Init before the pointer is replaced; a second Init with the same
  // hub would otherwise handle each event twice.
  UnregisterEvents();
  _characterEvents = &characterEvents;
  characterEvents.DamagedEvent.Add(this, &UIStatusBarCharacter::OnDamaged);
  characterEvents.HealedEvent.Add(this, &UIStatusBarCharacter::OnHealed);
  if (engine::Image* element = _elementImage.get()) element->gameObject().SetActive(false);
  // Only a hero has its level written; for other characters the label keeps its text.
  if (engine::Label* level = _levelText.get())
    if (const auto* hero = dynamic_cast<const Hero*>(&character))
      level->SetText("Lv. " + std::to_string(hero->Level()));
}

void UIStatusBarCharacter::UnregisterEvents() {
  if (!_characterEvents) return;
  _characterEvents->DamagedEvent.Remove(this, &UIStatusBarCharacter::OnDamaged);
  _characterEvents->HealedEvent.Remove(this, &UIStatusBarCharacter::OnHealed);
  _characterEvents = nullptr;
}

void UIStatusBarCharacter::UpdateHP(bool animate) {
  Character* character = _character.get();
  if (!character) return;
  if (engine::Slider* slider = _hpSlider.get()) {
    if (animate)
      engine::UiTweens::Value(*slider, character->HP01(), kSliderDuration);
    else
      slider->SetValue(character->HP01());
  }
  if (engine::Label* text = _hpText.get()) {
    std::string hp = std::to_string(character->HP());
    if (_showMaxHP) hp += "/" + std::to_string(character->HPMax());
    text->SetText(hp);
    // The material changes for heroes only, and HP equal to kLowHP already counts as low.
    if (character->IsHero())
      RichTextExtensions::SwapMaterial(*text, character->HP() > kLowHP
                                                  ? TemplateParts::kMaterialDefault
                                                  : TemplateParts::kMaterialNegative);
  }
  engine::Object* icon = _lifeIcon.get();
  // One punch at a time: hits that land during a punch still update the slider and the number, but
  // do not start another.
  if (animate && !_isAnimating && icon) {
    _isAnimating = true;
    // The bar or the icon may be destroyed before the tween ends, so the callback holds Refs and
    // tests each one separately.
    engine::Ref<UIStatusBarCharacter> self(this);
    engine::Ref<engine::Object> iconRef(icon);
    engine::Tweens::PunchScale(*icon, {kPunch, kPunch, kPunch}, kPunchDuration, 10, 1)
        ->OnComplete([self, iconRef] {
          if (engine::Object* i = iconRef.get()) i->SetLocalScale({1, 1, 1});
          if (UIStatusBarCharacter* bar = self.get()) bar->_isAnimating = false;
        });
  }
}

void UIStatusBarCharacter::SetRemainingTurnText(int turnCount) {
  engine::Label* text = _remainingTurnText.get();
  if (!text) return;
  // 3 shows the label and its parent; 0 or a negative count hides both.
  const bool shown = turnCount > 0;
  text->gameObject().SetActive(shown);
  if (engine::Object* badge = text->gameObject().parent()) badge->SetActive(shown);
  text->SetText(std::to_string(turnCount));
}

void UIStatusBarCharacter::OnDamaged(Character* /*attacker*/, Character* defender,
                                     WeaponData* /*weapon*/, int /*damage*/) {
  // Compares the figure itself, so a hit on another character with the same Id leaves this bar
  // alone.
  if (defender && defender == _character.get()) UpdateHP(true);
}

void UIStatusBarCharacter::OnHealed(Character* character, int /*healAmount*/) {
  // Every bar of a figure of that kind punches; the numbers stay each figure's own.
  const Character* own = _character.get();
  if (character && own && character->Id() == own->Id()) UpdateHP(true);
}
