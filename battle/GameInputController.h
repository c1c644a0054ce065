#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class GameController;
class GameEvents;

// Turns a tap on the battle board into the controller's OnTouch (a UserTapMessage), unless the
// battle is paused or the tap lands on an interface element other than the board's touch zone.
// Only the frame in which a touch begins counts.
class GameInputController final : public engine::Component {
 public:
  static constexpr const char* TouchZoneTag = "GameTouchZone";

  // Keeps the controller and its hub and hears the pause and the resume.
  GameInputController& Init(GameController& gameController);
  void OnGamePaused() { _paused = true; }
  void OnGameResumed() { _paused = false; }
  bool IsPaused() const { return _paused; }
  // At the first touch's position: false when an element hit carries the touch zone's tag (the
  // tap is the board's), else whether anything was hit.
  bool IsPointerOverUIObject() const;

  void Update() override;
  void OnDestroy() override;

 private:
  GameEvents* _gameEvents = nullptr;
  bool _paused = false;
  engine::Ref<GameController> _gameController;
};
