/*
 * Fills the panel that covers a locked world's page. Init takes the world's unlock missions,
 * writes the title and the three mission rows, and lets UpdateMainBox choose between the mission
 * box and the "not ready" box. UpdateMainBox can be called again later, since it compares the
 * remembered world with the player's current next locked one.
 */
#include "screens/UINextWorldPopup.h"

#include <string>

#include "engine/core/Log.h"
#include "foundation/App.h"
#include "foundation/tables/WorldConfig.h"
#include "progression/Mission.h"
#include "progression/Player.h"
#include "progression/PlayerLevelManager.h"
#include "progression/WorldData.h"

UINextWorldPopup::UINextWorldPopup(const Fields& fields)
    : _titleText(fields.titleText),
      _missionStateBox(fields.missionStateBox),
      _notReadyBox(fields.notReadyBox) {
  for (size_t i = 0; i < kMissionCount; ++i)
    _missions[i] = {engine::Ref<engine::Label>(fields.missions[i].text),
                    engine::Ref<engine::Label>(fields.missions[i].progressText),
                    engine::Ref<engine::Slider>(fields.missions[i].slider)};
}

void UINextWorldPopup::Init(WorldData& world) {
  const auto& missions = world.UnlockMissions();
  // The rows below index missions up to kMissionCount, so any other count must leave before the
  // loop. _worldToUnlock is not touched on this path.
  if (missions.size() != kMissionCount) {
    engine::Log::Warning("Failed to show the unlock missions of '" + world.Config().Id +
                         "': " + std::to_string(missions.size()) + " configured, 3 expected");
    gameObject().SetActive(false);
    return;
  }
  _worldToUnlock = &world;
  // Index counts from 0 and the title from 1: Index 2 gives "WORLD 3 - " and the world's title.
  if (engine::Label* title = _titleText.get())
    title->SetText("WORLD " + std::to_string(world.Config().Index + 1) + " - " +
                   world.Config().Title);
  UpdateMainBox();
  for (size_t i = 0; i < kMissionCount; ++i) {
    const ::Mission& mission = *missions[i];
    if (engine::Slider* slider = _missions[i].slider.get()) slider->SetValue(mission.Progress01());
    if (engine::Label* text = _missions[i].text.get()) text->SetText(mission.GetDescription());
    if (engine::Label* progress = _missions[i].progressText.get())
      progress->SetText(mission.GetProgressionText());
  }
}

void UINextWorldPopup::UpdateMainBox() {
  if (!_worldToUnlock || !App::IsCreated() || !App::Instance().Player()) return;
  WorldData& next = App::Instance().Player()->LevelManager().GetNextLockedWorldData();
  // The lookup returns a reference, so "no world is locked" shows as an invalid config instead of
  // null. Otherwise the worlds are compared by address: Init must get the level manager's own
  // WorldData, as a copy would never match.
  const bool ready = !next.Config().IsValid() || &next == _worldToUnlock;
  if (engine::Object* box = _missionStateBox.get()) box->SetActive(ready);
  if (engine::Object* box = _notReadyBox.get()) box->SetActive(!ready);
}
