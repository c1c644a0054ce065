/*
 * Boots the game scene over a battle controller that writes down its calls, so tests of the home
 * screens can check what they ask of a battle, and in which order, without running one. The
 * recorder has to be in place before the base SetUp boots the scene, so that the screens find it
 * instead of another controller. After SetUp a test brings the player's loot to known amounts,
 * acts on the home panel and then reads the recorder's calls, level and record.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/GameState.h"
#include "engine/core/Object.h"
#include "progression/LevelData.h"
#include "progression/LootKeyManager.h"
#include "progression/PlayerLevelManager.h"
#include "progression/PlayerLootManager.h"
#include "screens/HomeBattle.h"
#include "screens/UIHomePanel.h"
#include "screens/UIMenuStack.h"
#include "tests/screens/ScreensFixture.h"

// A battle controller that notes what the home screens ask of it; it holds a battle record on
// an object of its own for the chest key. `onCreate` runs at its first Create.
class RecordingHomeBattle final : public HomeBattle {
 public:
  void Create() override {
    calls.push_back("Create");
    // A repeated Create is noted but keeps the first record, so a chest key marked on it is not
    // lost.
    if (!record) {
      record = engine::Object::Create("TestGameController")->AddComponent<GameState>();
      // Runs once the record exists, so the hook may already use State().
      if (onCreate) onCreate();
    }
  }
  void SetLevel(std::unique_ptr<LevelData> l) override {
    calls.push_back("SetLevel");
    level = std::move(l);
  }
  void SetReadyToStart() override {
    calls.push_back("SetReadyToStart");
    ready = true;
  }
  bool IsReadyToStart() const override { return ready; }
  void StartGame() override { calls.push_back("StartGame"); }
  // Null until the first Create.
  GameState* State() override { return record.get(); }
  ::CharacterEvents* CharacterEvents() override { return nullptr; }
  ::Hero* Hero() override { return nullptr; }

  std::vector<std::string> calls;
  std::unique_ptr<LevelData> level;
  bool ready = false;
  engine::Ref<GameState> record;
  std::function<void()> onCreate;
};

// The game booted into "Game" with its menu: the home panel pushed over the recording battle.
class HomeFixture : public ScreensFixture {
 protected:
  HomeFixture() { withMenu = true; }
  void SetUp() override {
    auto recording = std::make_unique<RecordingHomeBattle>();
    // Kept before the move below hands over ownership; the fixture reads through this pointer and
    // must not delete it.
    battle = recording.get();
    battle->onCreate = [this] { OnBattleCreated(); };
    HomeBattle::SetOverride(std::move(recording));
    ScreensFixture::SetUp();
    // A failed ASSERT in the base SetUp leaves that function alone, so this one has to stop by
    // itself.
    if (HasFatalFailure()) return;
    driver.Step(5);
    home = engine::Object::FindObjectOfType<UIHomePanel>();
    ASSERT_NE(home, nullptr);
  }
  virtual void OnBattleCreated() {}

  UIMenu* Top() { return UIMenuStack::Instance().Peek(); }
  PlayerLevelManager& levels() { return player().LevelManager(); }
  int Loot(const char* id) { return player().LootManager().GetLoot(id).Amount(); }
  // Goes through the manager by the difference, so listeners hear of the change: from 7 to 12 adds
  // 5, from 7 to 4 spends 3, and an equal amount does nothing.
  void SetLoot(const char* id, int amount) {
    const int now = Loot(id);
    if (amount > now) player().LootManager().Add(id, amount - now, CurrencyReason::unknown);
    if (amount < now) player().LootManager().TryExpense(id, now - amount, CurrencyReason::unknown);
  }
  std::string HomePath(const std::string& child) const { return "Canvas/Home/" + child; }
  // Gives null for a missing child as well as for a missing component.
  template <class T>
  T* HomeGet(const std::string& child) {
    engine::Object* o = home->gameObject().Find(child);
    return o ? o->GetComponent<T>() : nullptr;
  }

  RecordingHomeBattle* battle = nullptr;
  UIHomePanel* home = nullptr;
};
