/*
 * Init subscribes the handlers to the two event hubs, and from then on each event makes its own
 * FloatingText, which this class doesn't keep. Damage shows at once, while heals are queued
 * through _lastHealingEndTime so that quick ones don't overlap.
 */
#include "screens/FloatingTextManager.h"

#include <string>

#include "battle/Character.h"
#include "battle/CharacterEvents.h"
#include "battle/GameState.h"
#include "engine/core/Time.h"
#include "foundation/utils/MonoExtensions.h"
#include "progression/GameEvents.h"
#include "screens/FloatingText.h"

void FloatingTextManager::Init(GameEvents& gameEvents, CharacterEvents& characterEvents,
                               GameState& gameState) {
  _gameEvents = &gameEvents;
  _characterEvents = &characterEvents;
  _gameState = engine::Ref<GameState>(&gameState);
  gameEvents.LevelFinishedEvent.Add(this, &FloatingTextManager::OnLevelFinished);
  gameEvents.WaveStartedEvent.Add(this, &FloatingTextManager::OnWaveStarted);
  characterEvents.DamagedEvent.Add(this, &FloatingTextManager::OnDamaged);
  characterEvents.DodgedEvent.Add(this, &FloatingTextManager::OnDodged);
  characterEvents.HealedEvent.Add(this, &FloatingTextManager::OnHealed);
}

void FloatingTextManager::OnDamaged(Character* attacker, Character* defender,
                                    WeaponData* /*weapon*/, int damage) {
  // A hit without an attacker shows nothing, though only the defender's position is used.
  if (!attacker || !defender) return;
  const engine::Vec3 p = defender->GetPosition();
  FloatingText::Create(std::to_string(damage), FloatingText::kTemplateDamage,
                       {p.x, p.y + 1.5f, p.z - 3}, {p.x + 0.8f, p.y + 2.1f, p.z - 3},
                       FloatingTextFadeOutType::WhileMoving);
}

void FloatingTextManager::OnHealed(Character* character, int healAmount) {
  // A heal of zero shows no text and takes no slot in the queue.
  if (healAmount == 0 || !character) return;
  const float now = engine::Time::realtimeSinceStartup();
  float delay = 0;
  // An earlier text still holds its slot, so this one waits for the slot's end. After a heal at
  // 10.0 the end is 10.3; a second at 10.1 gets a delay of 0.2 and moves the end to 10.6.
  if (now < _lastHealingEndTime)
    delay = _lastHealingEndTime - now;
  else if (now - _lastHealingEndTime < kHealSlot)
    delay = now - _lastHealingEndTime;
  // The position is copied now, so the delayed text needs no live character and appears where the
  // heal happened.
  const engine::Vec3 p = character->GetPosition();
  const std::string text = "+" + std::to_string(healAmount) + "<sprite=1>";
  const auto show = [text, p] {
    FloatingText::Create(text, FloatingText::kTemplateHeal, {p.x, p.y + 1, p.z - 3},
                         {p.x, p.y + 1.3f, p.z - 3}, FloatingTextFadeOutType::WhileMoving);
  };
  MonoExtensions::Execute(*this, delay, show);
  _lastHealingEndTime = now + delay + kHealSlot;
}

void FloatingTextManager::OnWaveStarted() {
  const GameState* state = _gameState.get();
  // Wave texts need a wave-based objective and a wave index of at least 1.
  if (!state || !state->IsObjectiveWaveBased() || state->GetWaveIndex() < 1) return;
  FloatingText::CreateScaleUp(std::to_string(state->GetWaveRemainingCount()) + " waves remaining!",
                              kAnnouncementPosition, engine::Color::white());
}
