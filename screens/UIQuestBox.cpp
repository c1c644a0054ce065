/*
 * Shows one monster's quest and keeps it in step with the quest data. Init binds the data, the
 * event hub and the buttons, sets the locked or unlocked look of the picture and subscribes to
 * claims; RefreshUI derives everything else from three yes/no states. A tap on the claim button
 * goes to the mission manager, and the box redraws when the claimed event comes back with its own
 * data. The box owns neither the data nor the hub, so both must outlive their use here.
 */
#include "screens/UIQuestBox.h"

#include "engine/resources/Resources.h"
#include "foundation/App.h"
#include "foundation/utils/Extensions.h"
#include "progression/Mission.h"
#include "progression/MonsterMisionEvents.h"
#include "progression/MonsterMissionData.h"
#include "progression/MonsterMissionManager.h"
#include "progression/MonsterMissionProfiles.h"
#include "progression/Player.h"
#include "progression/PlayerStatsManager.h"
#include "screens/UIGameButton.h"
#include "screens/templates/MenuTemplates.h"

namespace {

void Show(const engine::Ref<engine::Object>& o, bool on) {
  if (engine::Object* object = o.get()) object->SetActive(on);
}

}  // namespace

UIQuestBox::UIQuestBox(const Fields& f)
    : _questStatusBoxDone(f.questStatusBoxDone),
      _questStatusBoxLocked(f.questStatusBoxLocked),
      _questStatusBoxDescription(f.questStatusBoxDescription),
      _statusBox(f.statusBox),
      _questDescriptionText(f.questDescriptionText),
      _rewardTitle(f.rewardTitle),
      _missionProgressText(f.missionProgressText),
      _monsterImage(f.monsterImage),
      _rewardImage(f.rewardImage),
      _missionSlider(f.missionSlider),
      _claimButton(f.claimButton),
      _chestButton(f.chestButton),
      _rewardInfoPivot(f.rewardInfoPivot) {}

UIQuestBox* UIQuestBox::Create(MonsterMisionEvents& events, MonsterMissionData& data,
                               ChestClicked onChestClicked, engine::Object* parent) {
  engine::Object* o = engine::Resources::Instantiate(MenuTemplates::kQuestBox, parent);
  UIQuestBox* box = o ? o->GetComponent<UIQuestBox>() : nullptr;
  // Init returns the box by reference, and its address becomes the result. A template without a
  // UIQuestBox component gives null too.
  return box ? &box->Init(events, data, std::move(onChestClicked)) : nullptr;
}

UIQuestBox& UIQuestBox::Init(MonsterMisionEvents& events, MonsterMissionData& data,
                             ChestClicked onChestClicked) {
  // A box that is initialised again first leaves its previous hub, while _events still points to
  // it; otherwise it would be subscribed twice or stay on the old hub.
  if (_events) _events->MonsterRewardClaimedEvent.Remove(this, &UIQuestBox::OnMonsterRewardClaimed);
  _data = &data;
  _events = &events;
  _onChestClicked = std::move(onChestClicked);
  const bool unlocked = IsUnlocked();
  if (engine::Image* image = _monsterImage.get()) {
    image->SetSprite("Monsters/" + data.MonsterId());
    image->SetColor(unlocked ? kUnlockedColor : kLockedColor);
  }
  // Enabled follows the lock, while RefreshUI switches the whole object by the claim. The reward
  // title and image show only when both are on.
  if (engine::Label* title = _rewardTitle.get()) title->SetEnabled(unlocked);
  if (engine::Image* image = _rewardImage.get()) image->SetEnabled(unlocked);
  if (UIGameButton* chest = _chestButton.get())
    Extensions::OnClick(*chest, this, &UIQuestBox::OnChestClicked);
  RefreshUI();
  if (UIGameButton* claim = _claimButton.get())
    Extensions::OnClick(*claim, this, &UIQuestBox::OnClaimButtonClicked);
  events.MonsterRewardClaimedEvent.Add(this, &UIQuestBox::OnMonsterRewardClaimed);
  return *this;
}

void UIQuestBox::OnDestroy() {
  // The hub belongs to the player's quest manager, which the application object owns.
  if (_events && App::IsCreated() && App::Instance().Player())
    _events->MonsterRewardClaimedEvent.Remove(this, &UIQuestBox::OnMonsterRewardClaimed);
}

// One kill is enough to unlock; without data or a player the box counts as locked.
bool UIQuestBox::IsUnlocked() const {
  if (!_data || !App::IsCreated() || !App::Instance().Player()) return false;
  return App::Instance().Player()->StatsManager().GetMonsterKillCount(_data->MonsterId()) > 0;
}

bool UIQuestBox::IsMissionCompleted() const {
  return _data && _data->Mission() && _data->Mission()->Completed();
}

// A claimed quest is one with no current mission but at least one completed. A monster that has no
// mission and a completed count of 0 is therefore not shown as done.
bool UIQuestBox::IsRewardClaimed() const {
  return _data && !_data->Mission() && _data->Profile().MissionsCompletedCount > 0;
}

void UIQuestBox::RefreshUI() {
  // u is unlocked, c is complete, k is claimed and r is ready to claim. For a killed monster with
  // a completed mission, u, c and r are true and k is false: the claim button and the description
  // box show, while the status box and the slider are hidden. After the claim the mission is null,
  // so k turns true and the done box replaces the description.
  const bool u = IsUnlocked();
  const bool c = IsMissionCompleted();
  const bool k = IsRewardClaimed();
  // c needs a mission and k needs none, so they are never true together.
  const bool r = c && !k;
  Show(_questStatusBoxLocked, !u);
  Show(_questStatusBoxDone, k);
  Show(_questStatusBoxDescription, u && !k);
  if (UIGameButton* claim = _claimButton.get()) claim->gameObject().SetActive(r);
  Show(_statusBox, !r);
  if (engine::Slider* slider = _missionSlider.get()) slider->gameObject().SetActive(u && !k && !r);
  UpdateMissionSlider();
  if (engine::Label* progress = _missionProgressText.get())
    progress->SetText(_data ? _data->MissionProgress() : "");
  if (engine::Label* description = _questDescriptionText.get())
    description->SetText(_data ? _data->MissionDescription() : "");
  if (engine::Image* image = _rewardImage.get()) image->gameObject().SetActive(!k);
  if (engine::Label* title = _rewardTitle.get()) title->gameObject().SetActive(!k);
}

void UIQuestBox::UpdateMissionSlider() {
  if (engine::Slider* slider = _missionSlider.get())
    slider->SetValue(_data ? _data->MissionObjective01() : 0);
}

// Swaps the data without touching the subscription or the button handlers, which read _data at the
// time of the call.
void UIQuestBox::UpdateData(MonsterMissionData& data) {
  _data = &data;
  RefreshUI();
}

// Changes nothing on screen itself; the redraw comes from OnMonsterRewardClaimed.
void UIQuestBox::OnClaimButtonClicked() {
  if (_data && App::IsCreated() && App::Instance().Player())
    App::Instance().Player()->MonsterMissions().ClaimMission(*_data);
}

void UIQuestBox::OnChestClicked() {
  engine::Object* pivot = _rewardInfoPivot.get();
  // The callback gets the pivot by reference, so a missing pivot must stop the call here.
  if (_onChestClicked && pivot && _data) _onChestClicked(*pivot, _data->MonsterId());
}

void UIQuestBox::OnMonsterRewardClaimed(MonsterMissionData& data,
                                        std::vector<std::unique_ptr<Reward>>&) {
  // The hub reports claims for other monsters too, so the box compares addresses and reacts only
  // to the data object it holds. The rewards are left alone for the popup, which redeems them.
  if (&data == _data) RefreshUI();
}
