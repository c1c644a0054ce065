/*
 * Logs each requested text in order, stamped with the current game time, and keeps the latest
 * manager bindings as unowned pointers.
 */
#include "battle/PlainBattleFloatingTexts.h"

#include "battle/BattleSeam.h"
#include "engine/core/Time.h"

BattleFloatingTexts& BattleFloatingTexts::Current() {
  return BattleSeam<BattleFloatingTexts, PlainBattleFloatingTexts>::Current();
}

void BattleFloatingTexts::Set(std::unique_ptr<BattleFloatingTexts> texts) {
  BattleSeam<BattleFloatingTexts, PlainBattleFloatingTexts>::Set(std::move(texts));
}

engine::Object* PlainBattleFloatingTexts::CreateScaleUp(std::string_view text,
                                                        engine::Vec3 position,
                                                        engine::Color colour) {
  // The text is copied into its own string because a view may not outlive the caller's buffer.
  Texts.push_back({std::string(text), position, colour, engine::Time::time()});
  // Callers get null for every text, so they must not rely on an object.
  return nullptr;
}

void PlainBattleFloatingTexts::InitManager(engine::Object& /*owner*/, GameEvents& gameEvents,
                                           CharacterEvents& characterEvents, GameState& gameState) {
  ++ManagerInits;
  Events = &gameEvents;
  FigureEvents = &characterEvents;
  State = &gameState;
}
