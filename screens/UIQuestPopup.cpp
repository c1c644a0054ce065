/*
 * Lists the quests of one world, one box per monster, and handles what the boxes share: the
 * countdown to new quests, one reward bubble and the payout of claims. Create builds the popup
 * inactive and Init fills it; the countdown runs only while the popup has focus. Boxes report
 * chest taps through a callback, while claims and refreshed missions arrive through the quest
 * manager's events, to which Awake subscribes and from which OnDestroy unsubscribes. The bubble
 * and the countdown each have a coroutine handle, and an empty handle means that none is running.
 */
#include "screens/UIQuestPopup.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "foundation/App.h"
#include "foundation/utils/Extensions.h"
#include "progression/CurrencyReason.h"
#include "progression/MonsterMissionData.h"
#include "progression/MonsterMissionManager.h"
#include "progression/Player.h"
#include "progression/PlayerRewardManager.h"
#include "progression/Reward.h"
#include "screens/UIAppCanvas.h"
#include "screens/UIGameButton.h"
#include "screens/UIQuestBox.h"
#include "screens/UIRewardsController.h"
#include "screens/templates/MenuTemplates.h"

namespace {

Player* ThePlayer() { return App::IsCreated() ? App::Instance().Player() : nullptr; }

}  // namespace

UIQuestPopup::UIQuestPopup(const Fields& f)
    : _newQuestTimer(f.newQuestTimer),
      _buttonClose(f.buttonClose),
      _content(f.content),
      _rewardInfo(f.rewardInfo),
      _coinAmountText(f.coinAmountText),
      _cardsAmountText(f.cardsAmountText),
      _rewardInfoButton(f.rewardInfoButton) {}

UIQuestPopup* UIQuestPopup::Create(const std::string& worldId) {
  auto* canvas = engine::Object::FindObjectOfType<UIAppCanvas>();
  engine::Object* o = engine::Resources::Instantiate(MenuTemplates::kQuestPopup);
  UIQuestPopup* popup = o ? o->GetComponent<UIQuestPopup>() : nullptr;
  // Only the component is required: without a canvas the popup is still made, but left without a
  // parent.
  if (!popup) return nullptr;
  if (canvas) o->SetParent(&canvas->gameObject(), false);
  popup->Init(worldId);
  // Shown only through the menu stack, which activates it.
  o->SetActive(false);
  return popup;
}

void UIQuestPopup::Awake() {
  UIMenuPopup::Awake();
  if (UIGameButton* close = _buttonClose.get()) {
    Extensions::OnClick(*close, this, &UIQuestPopup::OnCloseButtonClicked);
    close->ActivateOnBackKey();
    close->Animate = false;
  }
  // Created here and destroyed in OnDestroy, because it is not a child of this popup and would
  // otherwise stay behind.
  _menuRewardController = engine::Ref<UIRewardsController>(UIRewardsController::Create());
  if (UIGameButton* info = _rewardInfoButton.get())
    Extensions::OnClick(*info, this, &UIQuestPopup::HideRewardInfo);
  if (engine::Label* timer = _newQuestTimer.get()) timer->SetText(kNoTimer);
  if (Player* player = ThePlayer()) {
    MonsterMisionEvents& events = player->MonsterMissions().Events();
    events.MonsterRewardClaimedEvent.Add(this, &UIQuestPopup::OnMonsterRewardClaimed);
    events.MonsterMissionRefreshedEvent.Add(this, &UIQuestPopup::OnMonsterMissionRefreshed);
    // Set only when a player was there to subscribe to, so OnDestroy does not remove handlers that
    // were never added.
    _listening = true;
  }
}

void UIQuestPopup::OnDestroy() {
  // The controller lives under the application canvas; it is this popup's own.
  if (UIRewardsController* controller = _menuRewardController.get())
    engine::Object::Destroy(&controller->gameObject());
  if (!_listening) return;
  // Looked up again instead of keeping a pointer to the hub, since the player may be gone before
  // the popup is.
  if (Player* player = ThePlayer()) {
    MonsterMisionEvents& events = player->MonsterMissions().Events();
    events.MonsterRewardClaimedEvent.Remove(this, &UIQuestPopup::OnMonsterRewardClaimed);
    events.MonsterMissionRefreshedEvent.Remove(this, &UIQuestPopup::OnMonsterMissionRefreshed);
  }
}

void UIQuestPopup::Init(const std::string& worldId) {
  _worldId = worldId;
  Player* player = ThePlayer();
  if (!player) return;
  MonsterMissionManager& quests = player->MonsterMissions();
  // The boxes keep this callback, so it holds a Ref and tests it on each tap instead of capturing
  // a raw this.
  engine::Ref<UIQuestPopup> self(this);
  for (MonsterMissionData* data : quests.GetWorldMonsterData(worldId)) {
    UIQuestBox* box = UIQuestBox::Create(
        quests.Events(), *data, [self](engine::Object& pivot, const std::string& monsterId) {
          if (UIQuestPopup* popup = self.get()) popup->OnChestClicked(pivot, monsterId);
        });
    if (!box) continue;
    if (engine::Object* content = _content.get()) box->gameObject().SetParent(content, false);
    // Keyed by monster id so that a refresh can find the box again; if an id came twice, the later
    // box would take the entry.
    _boxes[data->MonsterId()] = engine::Ref<UIQuestBox>(box);
  }
}

// Null for an unknown id, and also when the entry's box has been destroyed.
UIQuestBox* UIQuestPopup::Box(const std::string& monsterId) const {
  auto it = _boxes.find(monsterId);
  return it == _boxes.end() ? nullptr : it->second.get();
}

void UIQuestPopup::OnFocusGained() {
  // A repeated focus call keeps the running countdown. OnFocusLost clears the handle, so the next
  // gain starts a new one.
  if (!_timerCR) _timerCR = StartCoroutine(TimerRoutine());
}

void UIQuestPopup::OnFocusLost() {
  if (_timerCR) StopCoroutine(_timerCR);
  _timerCR = {};
}

// Ends only by being stopped. The text is written before the wait, so it does not stay stale for
// one interval, and a missing player just skips that round.
engine::Routine UIQuestPopup::TimerRoutine() {
  while (true) {
    Player* player = ThePlayer();
    if (engine::Label* timer = _newQuestTimer.get(); timer && player)
      timer->SetText(player->MonsterMissions().GetRemainingTimeBeforeNextQuests());
    co_await engine::WaitForSeconds(kTimerRefresh);
  }
}

void UIQuestPopup::OnChestClicked(engine::Object& pivot, const std::string& monsterId) {
  engine::Object* info = _rewardInfo.get();
  if (!info) return;
  // The boxes share one bubble, so a tap on any chest while it is open closes it; a second tap is
  // needed to open it at another box.
  if (info->activeSelf()) {
    // The auto-hide goes on and hides it again later.
    info->SetActive(false);
    return;
  }
  // The bubble becomes a child of the tapped box's pivot, then its scale and position are reset so
  // that it sits exactly on the pivot, whatever it had under its previous parent.
  info->SetParent(&pivot, true);
  info->SetLocalScale({1, 1, 1});
  info->SetLocalPosition({0, 0, 0});
  info->SetActive(true);
  if (Player* player = ThePlayer())
    if (engine::Label* coins = _coinAmountText.get())
      coins->SetText(std::to_string(player->MonsterMissions().GetRewardCoinsAmount(monsterId)));
  if (engine::Label* cards = _cardsAmountText.get()) cards->SetText(kCardsAmount);
  // A timer left from an earlier opening would hide the new bubble too soon, so it is stopped and
  // the full duration starts again.
  if (_rewardPanelCR) StopCoroutine(_rewardPanelCR);
  _rewardPanelCR = StartCoroutine(RewardInfoRoutine());
}

engine::Routine UIQuestPopup::RewardInfoRoutine() {
  co_await engine::WaitForSeconds(kRewardInfoDuration);
  // Cleared before the call because HideRewardInfo stops the coroutine in _rewardPanelCR, which
  // here would be the one now running.
  _rewardPanelCR = {};
  HideRewardInfo();
}

void UIQuestPopup::HideRewardInfo() {
  if (_rewardPanelCR) StopCoroutine(_rewardPanelCR);
  _rewardPanelCR = {};
  if (engine::Object* info = _rewardInfo.get()) info->SetActive(false);
}

// Pays out a claim and then shows it. Claims of other worlds are ignored here, and without a
// player the rewards are neither redeemed nor shown.
void UIQuestPopup::OnMonsterRewardClaimed(MonsterMissionData& data,
                                          std::vector<std::unique_ptr<Reward>>& rewards) {
  if (data.WorldId() != _worldId) return;
  Player* player = ThePlayer();
  if (!player) return;
  // Redeeming must come before Show, which is given the vector by std::move; after that its
  // pointers can no longer be relied on, here or in a listener called later.
  for (const std::unique_ptr<Reward>& reward : rewards)
    if (reward) player->RewardManager().Redeem(reward.get(), CurrencyReason::quest);
  if (UIRewardsController* controller = _menuRewardController.get())
    controller->Show(std::move(rewards), {});
}

// Walks the world's current missions and gives each to the box made for that monster in Init. No
// boxes are created here, so a monster without one is logged and skipped.
void UIQuestPopup::OnMonsterMissionRefreshed() {
  Player* player = ThePlayer();
  if (!player) return;
  for (MonsterMissionData* data : player->MonsterMissions().GetWorldMonsterData(_worldId)) {
    UIQuestBox* box = Box(data->MonsterId());
    if (!box) {
      engine::Log::Warning("We are missing a quest box for monster " + data->MonsterId());
      continue;
    }
    // The data is passed on instead of only redrawing, because the manager may now hold a
    // different object for this monster than the one the box points to.
    box->UpdateData(*data);
  }
}
