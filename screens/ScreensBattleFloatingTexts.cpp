/*
 * Connects the battle's floating text interface to the screens' text components, so that callers
 * deal only with plain engine objects.
 */
#include "screens/ScreensBattleFloatingTexts.h"

#include <string>

#include "engine/core/Object.h"
#include "screens/FloatingText.h"
#include "screens/FloatingTextManager.h"

// Copies the view into a string for FloatingText and reduces the returned component to its object;
// null is passed on when no text was made.
engine::Object* ScreensBattleFloatingTexts::CreateScaleUp(std::string_view text,
                                                          engine::Vec3 position,
                                                          engine::Color colour) {
  FloatingText* floating = FloatingText::CreateScaleUp(std::string(text), position, colour);
  return floating ? &floating->gameObject() : nullptr;
}

void ScreensBattleFloatingTexts::InitManager(engine::Object& owner, GameEvents& gameEvents,
                                             CharacterEvents& characterEvents,
                                             GameState& gameState) {
  owner.AddComponent<FloatingTextManager>()->Init(gameEvents, characterEvents, gameState);
}
