#pragma once

#include <memory>

class CharacterEvents;
class GameState;
class Hero;
class LevelData;

// The battle controller of the scene "Game" as the application canvas and the home panel use
// it: built once, handed the level, marked ready, started by the home panel's transition. The
// scene puts the one over its GameController in place (Set); until it does, a plain stand-in
// keeps the level and the ready flag and starts nothing, so the menus run without a battle.
class HomeBattle {
 public:
  virtual ~HomeBattle() = default;

  // Builds the controller's objects once; later calls do nothing.
  virtual void Create() = 0;
  virtual void SetLevel(std::unique_ptr<LevelData> level) = 0;
  virtual void SetReadyToStart() = 0;
  virtual bool IsReadyToStart() const = 0;
  virtual void StartGame() = 0;
  // The battle record (the chest key), the figures' hub and the battle hero; null before Create
  // and in the stand-in.
  virtual GameState* State() = 0;
  virtual ::CharacterEvents* CharacterEvents() = 0;
  virtual ::Hero* Hero() = 0;

  // The one in place for this run: a test's override, else the scene's, else the stand-in.
  static HomeBattle& Current();
  // The scene's (each load of "Game" puts the one over its controller); null puts the stand-in
  // back.
  static void Set(std::unique_ptr<HomeBattle> battle);
  // A test's, which the scene's does not replace; null takes it away.
  static void SetOverride(std::unique_ptr<HomeBattle> battle);
};

// The stand-in: no battle exists, the level is kept, StartGame logs
// "Failed to start the battle: no battle controller is in place".
class PlainHomeBattle final : public HomeBattle {
 public:
  PlainHomeBattle();
  ~PlainHomeBattle() override;
  void Create() override {}
  void SetLevel(std::unique_ptr<LevelData> level) override;
  void SetReadyToStart() override { _ready = true; }
  bool IsReadyToStart() const override { return _ready; }
  void StartGame() override;
  GameState* State() override { return nullptr; }
  ::CharacterEvents* CharacterEvents() override { return nullptr; }
  ::Hero* Hero() override { return nullptr; }

  const LevelData* level() const { return _level.get(); }

 private:
  std::unique_ptr<LevelData> _level;
  bool _ready = false;
};
