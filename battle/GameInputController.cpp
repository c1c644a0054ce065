/*
 * Polls the touch state every frame and passes a newly begun first touch on to the battle
 * controller. Init has to run first, since it stores the controller and subscribes to the pause
 * and resume events whose flag Update reads. OnDestroy takes both handlers off again while the
 * controller still exists.
 */
#include "battle/GameInputController.h"

#include "battle/GameController.h"
#include "engine/core/Input.h"
#include "engine/ui/UiEventSystem.h"
#include "progression/GameEvents.h"

GameInputController& GameInputController::Init(GameController& gameController) {
  _gameController = &gameController;
  _gameEvents = &gameController.Events();
  _gameEvents->GamePausedEvent.Add(this, &GameInputController::OnGamePaused);
  _gameEvents->GameResumedEvent.Add(this, &GameInputController::OnGameResumed);
  return *this;
}

void GameInputController::OnDestroy() {
  // The hub belongs to the controller, which may already be gone.
  if (_gameEvents && _gameController.get()) {
    _gameEvents->GamePausedEvent.Remove(this, &GameInputController::OnGamePaused);
    _gameEvents->GameResumedEvent.Remove(this, &GameInputController::OnGameResumed);
  }
}

bool GameInputController::IsPointerOverUIObject() const {
  if (engine::Input::touchCount() == 0) return false;
  const engine::Vec2 point = engine::Input::GetTouch(0).position;
  const std::vector<engine::RaycastResult> hits = engine::UiEventSystem::Get().RaycastAll(point);
  // One hit with the zone's tag decides the result wherever it stands in the list, even when other
  // elements were hit too.
  for (const engine::RaycastResult& hit : hits)
    if (hit.tag == TouchZoneTag) return false;
  return !hits.empty();
}

void GameInputController::Update() {
  if (engine::Input::touchCount() == 0) return;
  if (!engine::Input::GetTouch(0).began || _paused || IsPointerOverUIObject()) return;
  if (GameController* controller = _gameController.get()) controller->OnTouch();
}
