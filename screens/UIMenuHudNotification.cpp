/*
 * Plays a banner for each completed monster mission, one coroutine per banner. _sequence acts as
 * the lock between them: Animate waits while it is set, sets it for its own run and clears it at
 * the end. Init must come before any banner, because it subscribes to the quest manager and
 * measures the resting position and height that the slide uses.
 */
#include "screens/UIMenuHudNotification.h"

#include "engine/ui/UiTweens.h"
#include "foundation/App.h"
#include "foundation/utils/ScreenFit.h"
#include "progression/MonsterMissionManager.h"
#include "screens/UINotificationNewWeapon.h"
#include "screens/UINotificationQuestCompleted.h"

UIMenuHudNotification::UIMenuHudNotification(const Fields& fields)
    : _mainPanel(fields.mainPanel),
      _newWeapon(fields.newWeapon),
      _questCompleted(fields.questCompleted) {}

void UIMenuHudNotification::Init(MonsterMissionManager& questManager) {
  // A repeated Init first leaves the earlier manager, so one completion does not arrive twice.
  if (_questManager)
    _questManager->Events().MonsterMissionCompletedEvent.Remove(
        this, &UIMenuHudNotification::OnMonsterMissionCompleted);
  _questManager = &questManager;
  if (auto* safeArea = gameObject().GetComponentInChildren<SafeAreaContainer>(true))
    safeArea->Init();
  if (engine::RectTransform* banner = _mainPanel.get()) {
    // Measured before a banner runs, because Animate moves the panel away from its resting place.
    _defaultY = banner->anchoredPosition().y;
    _widgetHeight = banner->size().y;
  }
  questManager.Events().MonsterMissionCompletedEvent.Add(
      this, &UIMenuHudNotification::OnMonsterMissionCompleted);
}

void UIMenuHudNotification::OnDestroy() {
  // The quest manager goes with the player, which the application object owns.
  if (_questManager && App::IsCreated() && App::Instance().Player())
    _questManager->Events().MonsterMissionCompletedEvent.Remove(
        this, &UIMenuHudNotification::OnMonsterMissionCompleted);
  if (_sequence) _sequence->Kill();
  _sequence.reset();
}

void UIMenuHudNotification::OnMonsterMissionCompleted(const std::string& monsterId) {
  UINotificationQuestCompleted* content = _questCompleted.get();
  if (!content) return;
  content->Init(monsterId);
  ShowNotification(*content);
}

void UIMenuHudNotification::ShowNotification(UINotificationPanel& panel) {
  // The coroutine holds a Ref because the panel may be destroyed while the banner waits for its
  // turn.
  StartCoroutine(Animate(engine::Ref<UINotificationPanel>(&panel)));
}

// Waiting banners check the lock once a frame. A full run takes about 2.5 seconds: 0.25 in, 2 held
// and 0.25 out.
engine::Routine UIMenuHudNotification::Animate(engine::Ref<UINotificationPanel> panel) {
  while (_sequence) co_await engine::NextFrame();
  engine::RectTransform* banner = _mainPanel.get();
  if (!banner || !panel) co_return;
  // With a height of 120 and a resting y of 0, the banner starts at 120, slides to 0 and later
  // returns to 120.
  banner->SetAnchoredPosition({banner->anchoredPosition().x, _widgetHeight});
  banner->gameObject().SetActive(true);
  panel->gameObject().SetActive(true);
  _sequence = engine::Sequence::Create();
  _sequence->SetTarget(*this);
  _sequence->Append(engine::UiTweens::AnchorPosY(*banner, _defaultY, kSlideDuration))
      .AppendCallback([panel] {
        if (UINotificationPanel* p = panel.get()) p->OnShown();
      })
      .AppendInterval(kHoldDuration)
      .Append(engine::UiTweens::AnchorPosY(*banner, _widgetHeight, kSlideDuration));
  co_await _sequence->WaitForCompletion();
  // Both references are looked up again, since either object may have gone during the animation.
  if (engine::RectTransform* b = _mainPanel.get()) b->gameObject().SetActive(false);
  if (UINotificationPanel* p = panel.get()) p->gameObject().SetActive(false);
  // Releases the next waiting banner; if this stayed set, later ones would wait forever.
  _sequence.reset();
}
