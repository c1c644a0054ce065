/*
 * Keeps a world's page in step with the player's progress. Init binds the page to its WorldData,
 * and later clicks and events re-run the small update methods, which ask the player's managers
 * afresh instead of keeping copies. The next-world button depends on this being the last unlocked
 * world, and its badge also on the following world's missions being done. Widget references may be
 * null and are checked before use.
 */
#include "screens/UIWorldPage.h"

#include <cmath>

#include "foundation/App.h"
#include "foundation/tables/AdventureLevelConfigs.h"
#include "foundation/tables/WorldConfig.h"
#include "foundation/utils/Extensions.h"
#include "progression/MonsterMissionManager.h"
#include "progression/Player.h"
#include "progression/PlayerLevelManager.h"
#include "progression/WorldData.h"
#include "screens/UIBadge.h"
#include "screens/UIGameButton.h"
#include "screens/UINextWorldPopup.h"
#include "screens/UIQuestPopup.h"
#include "screens/UIWorldRenderer.h"

namespace {

Player* ThePlayer() { return App::IsCreated() ? App::Instance().Player() : nullptr; }

// The world after the last unlocked one, or null when every world is unlocked.
WorldData* NextLockedWorld() {
  Player* player = ThePlayer();
  if (!player) return nullptr;
  // The level manager returns a reference even when nothing is left to unlock; an invalid config
  // marks that case and becomes null here.
  WorldData& next = player->LevelManager().GetNextLockedWorldData();
  return next.Config().IsValid() ? &next : nullptr;
}

// WorldId returns a reference, so its fallback must be a string that outlives the call.
const std::string kNoWorld;

}  // namespace

UIWorldPage::UIWorldPage(const Fields& f)
    : _nextWorldPopup(f.nextWorldPopup),
      _nextWorldButton(f.nextWorldButton),
      _questButton(f.questButton),
      _questImage(f.questImage),
      _questBadge(f.questBadge),
      _nextWorldBadge(f.nextWorldBadge),
      _nextWorldUnlockCompletionText(f.nextWorldUnlockCompletionText),
      _worldRenderer(f.worldRenderer),
      _target(f.target) {}

const std::string& UIWorldPage::WorldId() const {
  return _worldData ? _worldData->Config().Id : kNoWorld;
}

float UIWorldPage::TargetOffsetY() const {
  const engine::RectTransform* target = _target.get();
  return target ? target->anchoredPosition().y : 0;
}

// The page keeps a pointer to worldData, which must therefore outlive it. The pointer is set first
// because IsUnlocked and the update methods below read it.
UIWorldPage& UIWorldPage::Init(WorldData& worldData, std::function<void()> nextWorldButtonClicked) {
  _worldData = &worldData;
  _nextWorldButtonClicked = std::move(nextWorldButtonClicked);
  const std::string& id = worldData.Config().Id;
  if (engine::Image* image = _questImage.get()) {
    const std::vector<std::string> monsters = AdventureLevelConfigs::Instance().GetMonsterIds(id);
    if (!monsters.empty()) image->SetSprite("Monsters/" + monsters.front());
  }
  // Created ahead of the first click, because the quest button only shows a popup that already
  // exists.
  if (!_questPopup) _questPopup = engine::Ref<UIQuestPopup>(UIQuestPopup::Create(id));
  const bool unlocked = IsUnlocked();
  if (UINextWorldPopup* panel = _nextWorldPopup.get()) {
    panel->gameObject().SetActive(!unlocked);
    if (!unlocked) panel->Init(worldData);
  }
  if (UIGameButton* quest = _questButton.get()) {
    quest->gameObject().SetActive(unlocked);
    Extensions::OnClick(*quest, this, &UIWorldPage::OnQuestButtonClicked);
  }
  if (UIGameButton* next = _nextWorldButton.get())
    Extensions::OnClick(*next, this, &UIWorldPage::OnNextWorldButtonClicked);
  UpdateNextWorldButtonState();
  SetupBackground();
  UpdateNextWorldBadge();
  UpdateQuestBadge();
  // The flag keeps a repeated Init from adding a second handler; without a player it stays false,
  // so a later Init can still subscribe.
  if (Player* player = ThePlayer(); player && !_listening) {
    player->MonsterMissions().Events().MonsterRewardClaimedEvent.Add(
        this, &UIWorldPage::OnMonsterRewardClaimed);
    _listening = true;
  }
  return *this;
}

void UIWorldPage::OnDestroy() {
  if (_listening)
    if (Player* player = ThePlayer())
      player->MonsterMissions().Events().MonsterRewardClaimedEvent.Remove(
          this, &UIWorldPage::OnMonsterRewardClaimed);
  // The popup lives under the application canvas, not under the page; it goes with the page
  // so that no orphaned popup goes on redeeming this world's claims.
  if (UIQuestPopup* popup = _questPopup.get()) engine::Object::Destroy(&popup->gameObject());
}

bool UIWorldPage::IsUnlocked() const { return _worldData && _worldData->IsUnlocked(); }

// True on the last unlocked world while a locked one follows. With A and B unlocked and C locked,
// B's page answers yes; once C is unlocked and nothing remains, NextLockedWorld is null and the
// answer is no everywhere.
bool UIWorldPage::IsNextWorldLocked() const {
  Player* player = ThePlayer();
  return player && NextLockedWorld() && _worldData &&
         player->LevelManager().LastUnlockedWorldId() == _worldData->Config().Id;
}

// Asks about the player's next locked world whatever page this is, so CanShowNextWorldBadge joins
// it with IsNextWorldLocked to tie the badge to one page.
bool UIWorldPage::IsNextWorldReady() const {
  const WorldData* next = NextLockedWorld();
  return next && next->AreMissionsCompleted();
}

void UIWorldPage::UpdateNextWorldButtonState() {
  if (IsNextWorldLocked()) {
    UpdateNextWorldButtonText();
    ShowNextWorldButton();
  } else {
    HideNextWorldButton();
  }
}

void UIWorldPage::UpdateNextWorldButtonText() {
  const WorldData* next = NextLockedWorld();
  engine::Label* text = _nextWorldUnlockCompletionText.get();
  if (!next || !text) return;
  // Rounds down so that 100% is not shown early: 0.996 becomes 99.6 and then 99%.
  const int percent = static_cast<int>(std::floor(next->GetUnlockCompletion01() * 100));
  text->SetText(std::to_string(percent) + "%");
}

void UIWorldPage::ShowNextWorldButton() {
  if (UIGameButton* next = _nextWorldButton.get()) next->gameObject().SetActive(true);
}

void UIWorldPage::HideNextWorldButton() {
  if (UIGameButton* next = _nextWorldButton.get()) next->gameObject().SetActive(false);
}

void UIWorldPage::SetupBackground() {
  if (UIWorldRenderer* renderer = _worldRenderer.get(); renderer && _worldData)
    renderer->Init(_worldData->Config().Id);
}

void UIWorldPage::UpdateNextWorldBadge() {
  if (UIBadge* badge = _nextWorldBadge.get()) {
    const bool show = CanShowNextWorldBadge();
    badge->SetVisible(show, show);
  }
}

void UIWorldPage::UpdateQuestBadge() {
  Player* player = ThePlayer();
  UIBadge* badge = _questBadge.get();
  if (!player || !badge || !_worldData) return;
  const bool show = player->MonsterMissions().CanClaimQuests(_worldData->Config().Id);
  badge->SetVisible(show, show);
}

// The badge goes off on the click and stays off until UpdateNextWorldBadge runs again. The
// callback is tested because calling an empty std::function throws.
void UIWorldPage::OnNextWorldButtonClicked() {
  if (UIBadge* badge = _nextWorldBadge.get()) badge->SetVisible(false, false);
  if (_nextWorldButtonClicked) _nextWorldButtonClicked();
}

// The badge goes off even if rewards are still unclaimed; the next claim recomputes it through
// OnMonsterRewardClaimed.
void UIWorldPage::OnQuestButtonClicked() {
  if (UIBadge* badge = _questBadge.get()) badge->SetVisible(false, false);
  if (UIQuestPopup* popup = _questPopup.get()) popup->Show();
}

// UIWorldSelector calls this on the newly unlocked page and on the page that was last before it.
// The button state is recomputed from the player, so the older page loses its button and the new
// one gains it if a locked world remains.
void UIWorldPage::OnWorldUnlocked() {
  UpdateNextWorldButtonState();
  if (UINextWorldPopup* panel = _nextWorldPopup.get()) panel->gameObject().SetActive(false);
  if (UIGameButton* quest = _questButton.get()) quest->gameObject().SetActive(true);
}

void UIWorldPage::UpdateNextWorldPanel() {
  if (UINextWorldPopup* panel = _nextWorldPopup.get()) panel->UpdateMainBox();
}

// The claim may belong to another world, so the arguments are ignored and the badge is worked out
// again for this page's own world.
void UIWorldPage::OnMonsterRewardClaimed(MonsterMissionData&,
                                         std::vector<std::unique_ptr<Reward>>&) {
  UpdateQuestBadge();
}

void UIWorldPage::SetEffectsVisible(bool visible) {
  if (UIWorldRenderer* renderer = _worldRenderer.get())
    if (engine::Object* holder = renderer->FXHolder.get()) holder->SetActive(visible);
}
