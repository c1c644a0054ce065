/*
 * Pins down the game's event hub: its set of notifications at compile time, and its raising,
 * subscribing and removing at run time. One recorder subscribes to the whole hub and turns each
 * notification into a line of text, so a table of raise calls can be compared with the lines
 * expected. The later tests use the monster-killed event to fix the rules for handlers that raise,
 * add or remove while a raise is under way. The battle objects are mere addresses here and must
 * not be dereferenced.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "progression/GameEvents.h"
#include "progression/GameStats.h"

namespace {

using engine::Event;
using engine::Vec3;
using Text = const std::string&;

// The 31 notifications as designed, by name and argument types. A notification renamed, retyped
// or missing fails to compile here.
static_assert(std::is_same_v<decltype(GameEvents::GameOverEvent), Event<>>);
static_assert(std::is_same_v<decltype(GameEvents::MonsterTouchedEvent), Event<Character*>>);
static_assert(std::is_same_v<decltype(GameEvents::HeroTouchedEvent), Event<Character*>>);
static_assert(std::is_same_v<decltype(GameEvents::ZoneAttackTouchedEvent), Event<>>);
static_assert(std::is_same_v<decltype(GameEvents::ZoneLootTouchedEvent), Event<>>);
static_assert(std::is_same_v<decltype(GameEvents::LevelFinishedEvent), Event<LevelData*>>);
static_assert(std::is_same_v<decltype(GameEvents::WaveStartedEvent), Event<>>);
static_assert(std::is_same_v<decltype(GameEvents::GamePausedEvent), Event<>>);
static_assert(std::is_same_v<decltype(GameEvents::GameResumedEvent), Event<>>);
static_assert(std::is_same_v<decltype(GameEvents::GameStartedEvent), Event<LevelData*>>);
static_assert(std::is_same_v<decltype(GameEvents::GameEndedEvent),
                             Event<GameStats*, GameState*, LevelData*>>);
static_assert(
    std::is_same_v<decltype(GameEvents::GameAbandonedEvent), Event<GameStats*, GameState*>>);
static_assert(std::is_same_v<decltype(GameEvents::GameQuitEvent), Event<>>);
// The position travels by value and the id by const reference. A handler that keeps the id must
// copy it, as the reference is good just for the duration of the raise.
static_assert(std::is_same_v<decltype(GameEvents::LootDropEvent), Event<Vec3, Text>>);
static_assert(std::is_same_v<decltype(GameEvents::LootPickupEvent), Event<Text, bool>>);
static_assert(std::is_same_v<decltype(GameEvents::RewardTouchedEvent), Event<>>);
// The message is passed by reference, unlike the level, state and stats pointers, so a listener
// has no null to handle.
static_assert(
    std::is_same_v<decltype(GameEvents::GameStateMessageEvent), Event<const GameStateMessage&>>);
static_assert(std::is_same_v<decltype(GameEvents::WeaponRotationStartedEvent), Event<>>);
static_assert(std::is_same_v<decltype(GameEvents::WeaponRotationStoppedEvent), Event<>>);
static_assert(std::is_same_v<decltype(GameEvents::MonsterWaveSpawnedEvent), Event<>>);
static_assert(std::is_same_v<decltype(GameEvents::MonsterSpawnedEvent), Event<>>);
static_assert(std::is_same_v<decltype(GameEvents::MonsterMovedEvent), Event<>>);
static_assert(std::is_same_v<decltype(GameEvents::MonsterKilledEvent), Event<Text, Text>>);
static_assert(std::is_same_v<decltype(GameEvents::MonsterExpulsedEvent), Event<>>);
static_assert(std::is_same_v<decltype(GameEvents::BombExplosionEvent), Event<Vec3>>);
static_assert(std::is_same_v<decltype(GameEvents::BombDropEvent), Event<>>);
static_assert(std::is_same_v<decltype(GameEvents::ComboUpdatedEvent), Event<int>>);
static_assert(std::is_same_v<decltype(GameEvents::ComboFinishedEvent), Event<int>>);
static_assert(std::is_same_v<decltype(GameEvents::RoundStartedEvent), Event<int>>);
static_assert(std::is_same_v<decltype(GameEvents::RoundEndedEvent), Event<>>);
static_assert(std::is_same_v<decltype(GameEvents::WeaponUsedEvent), Event<Text>>);
// ... and nothing else: every notification has the same size whatever its arguments.
static_assert(sizeof(GameEvents) == 31 * sizeof(Event<>));

// Stand-ins for the battle's objects, which the hub only passes along.
alignas(16) unsigned char gStorage[4][16];
// These pointers serve as distinct addresses and nothing more. No such object lives in the
// storage, so reading through one of them would be undefined behaviour.
Character* const kMonster = reinterpret_cast<Character*>(gStorage[0]);
Character* const kHero = reinterpret_cast<Character*>(gStorage[1]);
LevelData* const kLevel = reinterpret_cast<LevelData*>(gStorage[2]);
GameState* const kState = reinterpret_cast<GameState*>(gStorage[3]);
// This shares its address with kMonster, which is why the recorder writes "GameStateMessage
// monster" for it in the table of cases below.
const GameStateMessage& kMessage = *reinterpret_cast<const GameStateMessage*>(gStorage[0]);

// Turns an address into a word without reading through it. The stats object is passed in because
// it is a real object local to the test, while the others are fixed for the whole file. "?" marks
// a pointer that no test handed out, so a mixed-up argument shows up in the compared text.
std::string Name(const void* p, GameStats* stats) {
  if (p == nullptr) return "null";
  if (p == kMonster) return "monster";
  if (p == kHero) return "hero";
  if (p == kLevel) return "level";
  if (p == kState) return "state";
  if (p == stats) return "stats";
  return "?";
}

// Casting to int cuts off fractions, so the cases use whole coordinates: (1, -2, 3) becomes "1 -2
// 3".
std::string Pos(Vec3 v) {
  return std::to_string(static_cast<int>(v.x)) + " " + std::to_string(static_cast<int>(v.y)) + " " +
         std::to_string(static_cast<int>(v.z));
}

// Hears every notification of the hub and writes down what arrived.
struct Recorder {
  // Each handler holds copies of the two helpers, and "put" holds this recorder's address. The
  // recorder must therefore not be copied or moved once built, and as it never unsubscribes, it
  // must outlive the last raise on the hub.
  Recorder(GameEvents& e, GameStats* stats) {
    auto put = [this](std::string line) { lines.push_back(std::move(line)); };
    auto name = [stats](const void* p) { return Name(p, stats); };
    e.GameOverEvent.Add([=] { put("GameOver"); });
    e.MonsterTouchedEvent.Add([=](Character* c) { put("MonsterTouched " + name(c)); });
    e.HeroTouchedEvent.Add([=](Character* c) { put("HeroTouched " + name(c)); });
    e.ZoneAttackTouchedEvent.Add([=] { put("ZoneAttackTouched"); });
    e.ZoneLootTouchedEvent.Add([=] { put("ZoneLootTouched"); });
    e.LevelFinishedEvent.Add([=](LevelData* l) { put("LevelFinished " + name(l)); });
    e.WaveStartedEvent.Add([=] { put("WaveStarted"); });
    e.GamePausedEvent.Add([=] { put("GamePaused"); });
    e.GameResumedEvent.Add([=] { put("GameResumed"); });
    e.GameStartedEvent.Add([=](LevelData* l) { put("GameStarted " + name(l)); });
    // The three words are written in argument order, so an argument lost or replaced by null on
    // the way changes the line.
    e.GameEndedEvent.Add([=](GameStats* s, GameState* g, LevelData* l) {
      put("GameEnded " + name(s) + " " + name(g) + " " + name(l));
    });
    e.GameAbandonedEvent.Add(
        [=](GameStats* s, GameState* g) { put("GameAbandoned " + name(s) + " " + name(g)); });
    e.GameQuitEvent.Add([=] { put("GameQuit"); });
    e.LootDropEvent.Add([=](Vec3 p, Text id) { put("LootDrop " + Pos(p) + " " + id); });
    // The flag is spelled out as " card" or " loot", and the cases raise this event with both
    // values, so a flag that was dropped or fixed would be noticed.
    e.LootPickupEvent.Add(
        [=](Text id, bool card) { put("LootPickup " + id + (card ? " card" : " loot")); });
    e.RewardTouchedEvent.Add([=] { put("RewardTouched"); });
    e.GameStateMessageEvent.Add(
        [=](const GameStateMessage& m) { put("GameStateMessage " + name(&m)); });
    e.WeaponRotationStartedEvent.Add([=] { put("WeaponRotationStarted"); });
    e.WeaponRotationStoppedEvent.Add([=] { put("WeaponRotationStopped"); });
    e.MonsterWaveSpawnedEvent.Add([=] { put("MonsterWaveSpawned"); });
    e.MonsterSpawnedEvent.Add([=] { put("MonsterSpawned"); });
    e.MonsterMovedEvent.Add([=] { put("MonsterMoved"); });
    // The brackets keep an empty weapon id visible: a kill without a weapon reads "MonsterKilled
    // chest []".
    e.MonsterKilledEvent.Add([=](Text m, Text w) { put("MonsterKilled " + m + " [" + w + "]"); });
    e.MonsterExpulsedEvent.Add([=] { put("MonsterExpulsed"); });
    e.BombExplosionEvent.Add([=](Vec3 p) { put("BombExplosion " + Pos(p)); });
    e.BombDropEvent.Add([=] { put("BombDrop"); });
    e.ComboUpdatedEvent.Add([=](int n) { put("ComboUpdated " + std::to_string(n)); });
    e.ComboFinishedEvent.Add([=](int n) { put("ComboFinished " + std::to_string(n)); });
    e.RoundStartedEvent.Add([=](int n) { put("RoundStarted " + std::to_string(n)); });
    e.RoundEndedEvent.Add([=] { put("RoundEnded"); });
    e.WeaponUsedEvent.Add([=](Text w) { put("WeaponUsed " + w); });
  }
  std::vector<std::string> lines;
};

TEST(GameEvents, EachRaiseOperationRaisesItsOwnNotificationWithItsArguments) {
  GameEvents events;
  // GameStats needs a hub to be built on. It gets one of its own, so the raises on the hub under
  // test do not go through the hub it was given. The object itself serves just as an address to
  // pass along.
  GameEvents statsHub;
  GameStats stats(statsHub);
  Recorder recorder(events, &stats);
  struct Case {
    // The hub is a parameter, so most cases need no capture; the two that pass the stats capture
    // it by reference and must run while it is alive.
    std::function<void(GameEvents&)> raise;
    const char* heard;
  };
  const std::vector<Case> cases = {
      {[](GameEvents& e) { e.OnGameOver(); }, "GameOver"},
      {[](GameEvents& e) { e.OnMonsterTouched(kMonster); }, "MonsterTouched monster"},
      {[](GameEvents& e) { e.OnHeroTouched(kHero); }, "HeroTouched hero"},
      {[](GameEvents& e) { e.OnZoneAttackTouched(); }, "ZoneAttackTouched"},
      {[](GameEvents& e) { e.OnZoneLootTouched(); }, "ZoneLootTouched"},
      {[](GameEvents& e) { e.OnLevelFinished(kLevel); }, "LevelFinished level"},
      {[](GameEvents& e) { e.OnWaveStarted(); }, "WaveStarted"},
      {[](GameEvents& e) { e.OnGamePaused(); }, "GamePaused"},
      {[](GameEvents& e) { e.OnGameResumed(); }, "GameResumed"},
      {[](GameEvents& e) { e.OnGameStarted(kLevel); }, "GameStarted level"},
      {[&](GameEvents& e) { e.OnGameEnded(&stats, kState, kLevel); },
       "GameEnded stats state level"},
      {[&](GameEvents& e) { e.OnGameAbandoned(&stats, kState); }, "GameAbandoned stats state"},
      {[](GameEvents& e) { e.OnGameQuit(); }, "GameQuit"},
      {[](GameEvents& e) { e.OnLootDrop(Vec3(1, -2, 3), "lootCoin"); }, "LootDrop 1 -2 3 lootCoin"},
      {[](GameEvents& e) { e.OnLootPickUp("lootLife", false); }, "LootPickup lootLife loot"},
      {[](GameEvents& e) { e.OnLootPickUp("lootWeapon", true); }, "LootPickup lootWeapon card"},
      {[](GameEvents& e) { e.OnRewardTouched(); }, "RewardTouched"},
      {[](GameEvents& e) { e.OnGameStateMessage(kMessage); }, "GameStateMessage monster"},
      {[](GameEvents& e) { e.OnWeaponRotationStarted(); }, "WeaponRotationStarted"},
      {[](GameEvents& e) { e.OnWeaponRotationStopped(); }, "WeaponRotationStopped"},
      {[](GameEvents& e) { e.OnMonsterWaveSpawned(); }, "MonsterWaveSpawned"},
      {[](GameEvents& e) { e.OnMonsterSpawned(); }, "MonsterSpawned"},
      {[](GameEvents& e) { e.OnMonsterMoved(); }, "MonsterMoved"},
      {[](GameEvents& e) { e.OnMonsterKilled("frog", "weapon02"); },
       "MonsterKilled frog [weapon02]"},
      {[](GameEvents& e) { e.OnMonsterKilled("chest", ""); }, "MonsterKilled chest []"},
      {[](GameEvents& e) { e.OnMonsterExpulsed(); }, "MonsterExpulsed"},
      {[](GameEvents& e) { e.OnBombExplosion(Vec3(4, 5, 7)); }, "BombExplosion 4 5 7"},
      {[](GameEvents& e) { e.OnBombDrop(); }, "BombDrop"},
      {[](GameEvents& e) { e.OnComboUpdated(3); }, "ComboUpdated 3"},
      {[](GameEvents& e) { e.OnComboFinished(4); }, "ComboFinished 4"},
      {[](GameEvents& e) { e.OnRoundStarted(12); }, "RoundStarted 12"},
      {[](GameEvents& e) { e.OnRoundEnded(); }, "RoundEnded"},
      {[](GameEvents& e) { e.OnWeaponUsed("weapon09"); }, "WeaponUsed weapon09"},
  };
  for (const Case& c : cases) {
    // The lines are cleared for each case and the whole list is compared, so the test fails if a
    // raise reaches the wrong event, reaches a second one as well, or reaches none.
    recorder.lines.clear();
    c.raise(events);
    EXPECT_EQ(recorder.lines, std::vector<std::string>{c.heard});
  }
}

TEST(GameEvents, RaisingWithoutListenersDoesNothing) {
  GameEvents events;
  events.OnGameOver();
  events.OnMonsterKilled("frog", "");
  // Null arguments are acceptable here, as the hub hands them on without looking at them.
  events.OnGameEnded(nullptr, nullptr, nullptr);
  EXPECT_TRUE(events.MonsterKilledEvent.empty());
}

// A mission-like listener: a member handler, so the hub knows it by identity.
struct KillCounter {
  // Counts calls, which is enough to tell how many subscriptions of this object were still in
  // effect during a raise.
  int kills = 0;
  void OnMonsterKilled(const std::string&, const std::string&) { ++kills; }
};

TEST(GameEvents, ARaiseDuringARaiseTakesItsOwnSnapshot) {
  GameEvents events;
  std::vector<std::string> calls;
  // Stops the recursion: the first handler raises the same event it handles, and without this flag
  // it would call itself without end.
  bool nested = false;
  auto third = [&](Text m, Text) { calls.push_back("third " + m); };
  events.MonsterKilledEvent.Add([&](Text m, Text w) {
    calls.push_back("first " + m);
    if (nested) return;
    nested = true;
    // Added now: not in the snapshot of the raise under way, but in that of the raise below.
    events.MonsterKilledEvent.Add(third);
    // The nested raise runs to its end before the outer one goes on. Its snapshot holds first,
    // second and third, while the outer one still holds first and second. That gives "first
    // outer", the three inner calls, and last "second outer".
    events.OnMonsterKilled("inner", w);
  });
  events.MonsterKilledEvent.Add([&](Text m, Text) { calls.push_back("second " + m); });

  events.OnMonsterKilled("outer", "weapon01");
  EXPECT_EQ(calls, (std::vector<std::string>{"first outer", "first inner", "second inner",
                                             "third inner", "second outer"}));
  calls.clear();
  // The flag is still set, so the first handler neither raises nor adds again, and the third
  // handler is heard once.
  events.OnMonsterKilled("next", "");
  EXPECT_EQ(calls, (std::vector<std::string>{"first next", "second next", "third next"}));
}

TEST(GameEvents, ARemovalDuringARaiseTakesEffectFromTheNextRaise) {
  GameEvents events;
  KillCounter counter;
  // This handler is added before the counter, so within a raise it runs first and the removal
  // happens while the counter's call is still to come.
  events.MonsterKilledEvent.Add([&](Text, Text) {
    events.MonsterKilledEvent.Remove(&counter, &KillCounter::OnMonsterKilled);
  });
  events.MonsterKilledEvent.Add(&counter, &KillCounter::OnMonsterKilled);
  events.OnMonsterKilled("frog", "");
  EXPECT_EQ(counter.kills, 1) << "removed after the raise began: still called in it";
  // The snapshot of this raise is taken after the removal and lacks the counter, so the count
  // stays at 1. The first handler tries to remove it once more and finds nothing.
  events.OnMonsterKilled("frog", "");
  EXPECT_EQ(counter.kills, 1);
}

// A member handler is identified by the object and the method together, which lets it be removed
// without a token.
TEST(GameEvents, HandlersHaveIdentity) {
  GameEvents events;
  KillCounter a;
  KillCounter b;
  events.MonsterKilledEvent.Add(&a, &KillCounter::OnMonsterKilled);
  events.MonsterKilledEvent.Add(&a, &KillCounter::OnMonsterKilled);
  // The same method on another object is a separate subscription. The removals of "a" below must
  // leave it in place, so "b" goes on counting 1, 2, 3.
  events.MonsterKilledEvent.Add(&b, &KillCounter::OnMonsterKilled);
  events.OnMonsterKilled("frog", "");
  EXPECT_EQ(a.kills, 2) << "subscribed twice, called twice";
  EXPECT_EQ(b.kills, 1);
  // Two subscriptions of "a" gave 2 calls in the first raise. With one removed, the next raise
  // adds a single call, which makes 3.
  EXPECT_TRUE(events.MonsterKilledEvent.Remove(&a, &KillCounter::OnMonsterKilled));
  events.OnMonsterKilled("frog", "");
  EXPECT_EQ(a.kills, 3) << "one removal removes one subscription";
  EXPECT_EQ(b.kills, 2);
  EXPECT_TRUE(events.MonsterKilledEvent.Remove(&a, &KillCounter::OnMonsterKilled));
  // Both subscriptions are gone by now. Removing what is not there reports false and does no harm,
  // so a caller can use the result to learn whether it was still subscribed.
  EXPECT_FALSE(events.MonsterKilledEvent.Remove(&a, &KillCounter::OnMonsterKilled));
  events.OnMonsterKilled("frog", "");
  EXPECT_EQ(a.kills, 3);
  EXPECT_EQ(b.kills, 3);
}

}  // namespace
