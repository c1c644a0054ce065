/*
 * Runs the home screen: wires its buttons, keeps badges, keys and world price current, and hands
 * over to the battle. Awake builds the first view; afterwards the handlers added by RegisterEvents
 * redraw what an event touches. The play button either buys the selected world or prepares a
 * level, marks the shared HomeBattle ready and pops the panel; PopAnimationCR clears the screen
 * and starts the game. Ready must be set before Pop, since the focus and transition code test it.
 */
#include "screens/UIHomePanel.h"

#include <utility>

#include "battle/GameState.h"
#include "battle/WorldAssetCaching.h"
#include "battle/WorldRenderer.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiTweens.h"
#include "foundation/App.h"
#include "foundation/tables/WorldConfig.h"
#include "foundation/utils/Extensions.h"
#include "progression/ChestData.h"
#include "progression/LevelData.h"
#include "progression/LootKeyManager.h"
#include "progression/Player.h"
#include "progression/PlayerChestManager.h"
#include "progression/PlayerHeroManager.h"
#include "progression/PlayerLevelManager.h"
#include "progression/PlayerLootManager.h"
#include "progression/PlayerRemoteRewardManager.h"
#include "progression/PlayerWeaponManager.h"
#include "progression/WorldData.h"
#include "screens/HomeBattle.h"
#include "screens/UIBadge.h"
#include "screens/UICurrentHeroBox.h"
#include "screens/UIGameButton.h"
#include "screens/UIGameHUD.h"
#include "screens/UINotEnoughLootPopup.h"
#include "screens/UIRewardPanel.h"
#include "screens/UIShopPanel.h"
#include "screens/UIWorldSelector.h"

namespace {
// Null when there is no application. IsCreated is asked first so that a late call during shutdown
// does not reach Instance.
Player* ThePlayer() { return App::IsCreated() ? App::Instance().Player() : nullptr; }
}  // namespace

UIHomePanel::UIHomePanel(const Fields& f)
    : _playButton(f.playButton),
      _settingsButton(f.settingsButton),
      _heroButton(f.heroButton),
      _weaponButton(f.weaponButton),
      _shopButton(f.shopButton),
      _weaponBadgeUpgrade(f.weaponBadgeUpgrade),
      _weaponBadgeNew(f.weaponBadgeNew),
      _heroBadgeUpgrade(f.heroBadgeUpgrade),
      _heroBadgeNew(f.heroBadgeNew),
      _shopBadge(f.shopBadge),
      _weaponsPanel(f.weaponsPanel),
      _shopPanel(f.shopPanel),
      _settingsPanel(f.settingsPanel),
      _heroesPanel(f.heroesPanel),
      _worldSelector(f.worldSelector),
      _gamePanel(f.gamePanel),
      _gameHud(f.gameHud),
      _heroBox(f.heroBox),
      _bottomMenu(f.bottomMenu),
      _heroHpBar(f.heroHpBar),
      _heroHpBarTarget(f.heroHpBarTarget),
      _canvas(f.canvas),
      _worldRenderer(f.worldRenderer),
      _playButtonPriceText(f.playButtonPriceText),
      _playButtonImage(f.playButtonImage),
      _playButtonFadeImage(f.playButtonFadeImage),
      _keySlider(f.keySlider),
      _keyCounterText(f.keyCounterText),
      _keyTimerText(f.keyTimerText) {}

UIHomePanel::~UIHomePanel() = default;

// The branch decides only about clicks, badges and keys; everything after it, from the timer text
// to the coroutine, runs in both cases.
void UIHomePanel::Awake() {
  UIMenu::Awake();
  _rewardPopup = UIRewardPanel::Create();
  Player* player = ThePlayer();
  if (player) _levelManager = &player->LevelManager();
  HomeBattle& battle = HomeBattle::Current();
  // Nothing asks for another menu type than the default: the panel always opens as the menu.
  if (battle.IsReadyToStart()) {
    // The battle is already prepared, so the panel leaves at once and its buttons are not wired.
    Pop();
  } else {
    if (UIGameButton* b = _playButton.get())
      Extensions::OnClick(*b, this, &UIHomePanel::OnPlayButtonClicked);
    if (UIGameButton* b = _heroButton.get())
      Extensions::OnClick(*b, this, &UIHomePanel::OnHeroesButtonClicked);
    if (UIGameButton* b = _weaponButton.get())
      Extensions::OnClick(*b, this, &UIHomePanel::OnWeaponButtonClicked);
    if (UIGameButton* b = _settingsButton.get())
      Extensions::OnClick(*b, this, &UIHomePanel::OnSettingsButtonClicked);
    if (UIGameButton* b = _shopButton.get())
      Extensions::OnClick(*b, this, &UIHomePanel::OnShopButtonClicked);
    UpdateWeaponBadge();
    UpdateHeroBadge();
    UpdateShopBadge();
    UpdateLootKeys();
  }
  if (App::IsCreated()) App::Instance().NextMenuType = MenuType::Default;
  if (engine::Label* l = _keyTimerText.get()) l->SetText("");
  // Has to come before the hero box is filled, because Hero and CharacterEvents are asked of the
  // battle below. If either is missing the box is left as it is.
  battle.Create();
  if (UICurrentHeroBox* box = _heroBox.get())
    if (::Hero* hero = battle.Hero())
      if (::CharacterEvents* events = battle.CharacterEvents()) box->Init(*hero, *events);
  if (UIShopPanel* shop = _shopPanel.get())
    if (player) shop->Init(player->ChestManager());
  if (_levelManager) UpdateWorldPrice(_levelManager->LastSelectedWorldId());
  UpdateUnlockButton();
  StartCoroutine(UpdateKeysTimerCR());
}

void UIHomePanel::OnEnable() { RegisterEvents(); }
void UIHomePanel::OnDisable() { UnRegisterEvents(); }

void UIHomePanel::OnDestroy() {
  UnRegisterEvents();
  // The fade's completion callback captures this as a raw pointer, so the tween must not outlive
  // the panel.
  if (_playButtonTween) _playButtonTween->Kill();
  _playButtonTween.reset();
}

void UIHomePanel::RegisterEvents() {
  // Removing first keeps a repeated call from subscribing twice. Each Add below needs its matching
  // Remove in UnRegisterEvents.
  UnRegisterEvents();
  if (Player* player = ThePlayer()) {
    App& app = App::Instance();
    app.Events().InAppPurchaseDoneEvent.Add(this, &UIHomePanel::OnInAppPurchaseDone);
    player->LootManager().Events().LootUpdatedEvent.Add(this, &UIHomePanel::OnLootUpdated);
    WeaponEvents& weapons = player->WeaponManager().Events();
    weapons.LevelUpEvent.Add(this, &UIHomePanel::OnWeaponEvent);
    weapons.WeaponCardCollectedEvent.Add(this, &UIHomePanel::OnWeaponEvent);
    weapons.NewWeaponSeenEvent.Add(this, &UIHomePanel::OnWeaponEvent);
    HeroEvents& heroes = player->HeroManager().Events();
    heroes.HeroCardCollectedEvent.Add(this, &UIHomePanel::OnHeroEvent);
    heroes.HeroLevelUpEvent.Add(this, &UIHomePanel::OnHeroEvent);
    heroes.NewHeroSeenEvent.Add(this, &UIHomePanel::OnNewHeroSeen);
    player->RemoteRewardManager().Events().RemoteRewardReceivedEvent.Add(
        this, &UIHomePanel::OnRemoteRewardReceived);
    player->LevelManager().Events().WorldUnlockedEvent.Add(this, &UIHomePanel::OnWorldUnlocked);
  }
  // Outside the player test, because the selector is a widget of this screen with an event of its
  // own.
  if (UIWorldSelector* selector = _worldSelector.get())
    selector->WorldSelectedEvent.Add(this, &UIHomePanel::OnWorldSelected);
  // Set even when there was no player, as the selector may have been subscribed all the same.
  _registered = true;
}

void UIHomePanel::UnRegisterEvents() {
  // Makes the call from OnDestroy harmless after OnDisable has already removed everything.
  if (!_registered) return;
  _registered = false;
  // The application's hubs only while the application lives: a shutdown must not rebuild it.
  if (Player* player = ThePlayer()) {
    App& app = App::Instance();
    app.Events().InAppPurchaseDoneEvent.Remove(this, &UIHomePanel::OnInAppPurchaseDone);
    player->LootManager().Events().LootUpdatedEvent.Remove(this, &UIHomePanel::OnLootUpdated);
    WeaponEvents& weapons = player->WeaponManager().Events();
    weapons.LevelUpEvent.Remove(this, &UIHomePanel::OnWeaponEvent);
    weapons.WeaponCardCollectedEvent.Remove(this, &UIHomePanel::OnWeaponEvent);
    weapons.NewWeaponSeenEvent.Remove(this, &UIHomePanel::OnWeaponEvent);
    HeroEvents& heroes = player->HeroManager().Events();
    heroes.HeroCardCollectedEvent.Remove(this, &UIHomePanel::OnHeroEvent);
    heroes.HeroLevelUpEvent.Remove(this, &UIHomePanel::OnHeroEvent);
    heroes.NewHeroSeenEvent.Remove(this, &UIHomePanel::OnNewHeroSeen);
    player->RemoteRewardManager().Events().RemoteRewardReceivedEvent.Remove(
        this, &UIHomePanel::OnRemoteRewardReceived);
    player->LevelManager().Events().WorldUnlockedEvent.Remove(this, &UIHomePanel::OnWorldUnlocked);
  }
  if (UIWorldSelector* selector = _worldSelector.get())
    selector->WorldSelectedEvent.Remove(this, &UIHomePanel::OnWorldSelected);
}

// One button, two jobs: in an unlocked world it starts a battle, in a locked one it tries to buy
// the world.
void UIHomePanel::OnPlayButtonClicked() {
  Player* player = ThePlayer();
  if (!player || !_levelManager) return;
  HomeBattle& battle = HomeBattle::Current();
  WorldData& world = _levelManager->GetWorldData(_levelManager->LastSelectedWorldId());
  if (world.IsUnlocked()) {
    // A second tap while the transition runs would spend a second key for the same battle.
    if (battle.IsReadyToStart()) return;
    LootKeyManager& keys = player->LootKeyManager();
    bool keyUsed = false;
    // A key is optional: without one the battle still starts, just with no chest unlocked by this
    // press. ExpenseKey is reached only if CanExpense agrees, and the chest opens only if the key
    // was really spent.
    if (keys.CanExpense() && keys.ExpenseKey()) {
      keyUsed = true;
      if (GameState* state = battle.State()) state->UnlockChest();
    }
    // The game state's record wins when there is a state; keyUsed is the fallback, so a key spent
    // without a state still counts in the choice of level.
    const bool hasUsedChestKey = battle.State() ? battle.State()->HasUsedChestKey() : keyUsed;
    std::unique_ptr<LevelData> level = _levelManager->GetNextCustomLevel(world, hasUsedChestKey);
    // The level is used here before the move below empties the pointer. With no custom level this
    // step is skipped and the battle receives null.
    if (level) _levelManager->OnGameReadyToStart(*level);
    battle.SetLevel(std::move(level));
    // From here on another press returns early, OnFocusLost leaves the selector alone, and the
    // transition passes its ready test.
    battle.SetReadyToStart();
    Pop();
    return;
  }
  const LootProfile price = world.Config().PriceToUnlock;
  // Payment and unlocking are tied: the world opens only if TryExpense succeeds. No redraw follows
  // here, because OnWorldUnlocked handles the level manager's event.
  if (player->LootManager().TryExpense(price.LootId, price.Amount, CurrencyReason::worldUnlocked)) {
    _levelManager->UnlockWorld(world);
    return;
  }
  // The callback carries a Ref to the shop page and tests it when it runs, so it does nothing if
  // the page is gone by then.
  UINotEnoughLootPopup* popup = UINotEnoughLootPopup::Create(price.LootId, [shop = _shopPanel] {
    if (UIMenu* page = shop.get()) page->Show();
  });
  if (popup) Push(*popup);
}

// The two badges exclude each other: while a card can be upgraded the new badge stays hidden, even
// if there are new cards. UpdateHeroBadge keeps the same rule.
void UIHomePanel::UpdateWeaponBadge() {
  Player* player = ThePlayer();
  if (!player) return;
  PlayerWeaponManager& weapons = player->WeaponManager();
  const bool upgrade = weapons.CanUpgradeOneCard();
  if (UIBadge* b = _weaponBadgeUpgrade.get())
    b->SetVisible(upgrade, weapons.GetUpgradableWeaponCount(player->LootManager()) > 0);
  if (UIBadge* b = _weaponBadgeNew.get()) b->SetVisible(weapons.HasNewCards() && !upgrade, true);
}

void UIHomePanel::UpdateHeroBadge() {
  Player* player = ThePlayer();
  if (!player) return;
  PlayerHeroManager& heroes = player->HeroManager();
  const bool upgrade = heroes.CanUpgradeOneCard();
  if (UIBadge* b = _heroBadgeUpgrade.get())
    b->SetVisible(upgrade, heroes.GetUpgradableHeroCount(player->LootManager()) > 0);
  if (UIBadge* b = _heroBadgeNew.get()) b->SetVisible(heroes.HasNewCards() && !upgrade, true);
}

void UIHomePanel::UpdateShopBadge() {
  Player* player = ThePlayer();
  UIBadge* badge = _shopBadge.get();
  if (!player || !badge) return;
  std::shared_ptr<ChestData> chest = player->ChestManager().GetChestData("chestTimedFree");
  // A missing chest hides the badge just as one that is not ready does.
  badge->SetVisible(chest && chest->IsReadyForRedeem(), true);
}

void UIHomePanel::UpdateLootKeys() {
  Player* player = ThePlayer();
  if (!player) return;
  const LootKeyManager& keys = player->LootKeyManager();
  const int current = keys.GetCurrentAmount();
  const int max = keys.GetMaxCapacitySoft();
  // With 3 keys of 5 the slider gets 0.6 and the counter reads 3/5. A capacity of 0 gives 0 rather
  // than a division by zero.
  if (engine::Slider* s = _keySlider.get())
    s->SetValue(max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 0.0f);
  if (engine::Label* l = _keyCounterText.get())
    l->SetText(std::to_string(current) + "/" + std::to_string(max));
}

void UIHomePanel::UpdateWorldPrice(const std::string& worldId) {
  engine::Label* label = _playButtonPriceText.get();
  if (!label || !_levelManager) return;
  WorldData& world = _levelManager->GetWorldData(worldId);
  // The empty text for an unlocked world clears the price a locked one left behind.
  label->SetText(world.IsUnlocked() ? std::string() : world.Config().PriceToUnlock.ToString());
}

// Sorts the selected world into three cases: unlocked, next to be unlocked, or farther away. Only
// the second depends on missions. Whether the player can pay is not looked at here; the press
// finds that out in OnPlayButtonClicked.
void UIHomePanel::UpdateUnlockButton() {
  UIGameButton* button = _playButton.get();
  if (!button || !_levelManager) return;
  WorldData& world = _levelManager->GetWorldData(_levelManager->LastSelectedWorldId());
  if (world.IsUnlocked()) {
    button->SetInteractable(true);
    return;
  }
  const WorldConfig& next = _levelManager->GetNextLockedWorldData().Config();
  // With A open and B and C locked, selecting B matches the next locked world and goes to the
  // mission test, while C falls through to the last case. An invalid next row is treated like B.
  if (!next.IsValid() || next.Id == world.Config().Id) {
    const bool missionsDone = world.AreMissionsCompleted();
    button->SetInteractable(missionsDone);
    if (!missionsDone) button->SetDisabledExplanation(kNeedMissions);
    return;
  }
  button->SetInteractable(false);
  button->SetDisabledExplanation(kNeedPreviousWorlds);
}

// The argument alone picks the play picture. For a locked world the choice between the two locks
// rests on the missions of the last selected world.
std::string UIHomePanel::GetPlayImagePath(bool isCurrentWorldUnlocked) const {
  if (isCurrentWorldUnlocked) return PlayImage(kPlayButton);
  const bool missionsDone =
      _levelManager &&
      _levelManager->GetWorldData(_levelManager->LastSelectedWorldId()).AreMissionsCompleted();
  return PlayImage(missionsDone ? kLockOn : kLockOff);
}

void UIHomePanel::UpdatePlayButtonImage(bool isCurrentWorldUnlocked) {
  if (engine::Image* image = _playButtonImage.get())
    image->SetSprite(GetPlayImagePath(isCurrentWorldUnlocked));
}

void UIHomePanel::SetKeysShown(bool shown) {
  if (engine::Slider* s = _keySlider.get()) s->gameObject().SetActive(shown);
  if (engine::Label* l = _keyTimerText.get()) l->gameObject().SetActive(shown);
}

bool UIHomePanel::playButtonTweenRunning() const {
  return _playButtonTween && _playButtonTween->IsActive();
}

// Changes the play button's picture, then keys, price and button state. The picture is set at once
// on the first selection and for a farther locked world, and cross-faded otherwise.
void UIHomePanel::OnWorldSelected(const std::string& worldId) {
  if (!_levelManager) return;
  WorldData& world = _levelManager->GetWorldData(worldId);
  const bool isCurrentWorldUnlocked = world.IsUnlocked();
  const WorldConfig& next = _levelManager->GetNextLockedWorldData().Config();
  // If B is the next world to unlock, C counts as farther and B does not; an unlocked world never
  // does.
  const bool fartherLocked = !isCurrentWorldUnlocked && next.Id != world.Config().Id;
  if (_isFirstPlayTween || fartherLocked) {
    UpdatePlayButtonImage(isCurrentWorldUnlocked);
    _isFirstPlayTween = false;
  } else {
    // The old fade is brought to its end first, so two sequences do not work on the same pair of
    // images.
    if (_playButtonTween) {
      _playButtonTween->Complete();
      _playButtonTween.reset();
    }
    engine::Image* play = _playButtonImage.get();
    engine::Image* fade = _playButtonFadeImage.get();
    if (play && fade) {
      // The second image carries the new picture and starts fully transparent over the old one.
      fade->SetColor({1, 1, 1, 0});
      fade->SetSprite(GetPlayImagePath(isCurrentWorldUnlocked));
      engine::SequencePtr sequence = engine::Sequence::Create();
      engine::TweenPtr fadeIn = engine::UiTweens::Fade(*fade, 1, kFadeDuration);
      fadeIn->OnStart([f = engine::Ref<engine::Image>(fade)] {
        if (engine::Image* i = f.get()) i->SetEnabled(true);
      });
      // Both fades are inserted at 0 with the same duration, so the old picture goes out while the
      // new one comes in.
      sequence->Insert(0, engine::UiTweens::Fade(*play, 0, kFadeDuration));
      sequence->Insert(0, fadeIn);
      sequence->OnComplete(
          [this, p = engine::Ref<engine::Image>(play), f = engine::Ref<engine::Image>(fade)] {
            // The play image takes over the new sprite at full alpha before the fade image is
            // switched off, so the picture stays on screen and both are ready for the next change.
            if (engine::Image* i = p.get()) {
              if (engine::Image* j = f.get()) i->SetSprite(j->sprite());
              i->SetColor({1, 1, 1, 1});
            }
            if (engine::Image* j = f.get()) j->SetEnabled(false);
            _playButtonTween.reset();
          });
      _playButtonTween = sequence;
    } else {
      // Without both images there is nothing to cross-fade, so the picture is replaced directly.
      UpdatePlayButtonImage(isCurrentWorldUnlocked);
    }
  }
  // Keys are spent only on battles in an unlocked world, so a locked one hides their slider and
  // timer.
  SetKeysShown(isCurrentWorldUnlocked);
  UpdateWorldPrice(worldId);
  UpdateUnlockButton();
}

void UIHomePanel::OnWorldUnlocked(const std::string& worldId) {
  if (engine::Label* l = _keyTimerText.get()) l->SetText("");
  // Asks the world again instead of assuming it is open, so the keys follow the stored state.
  if (_levelManager) SetKeysShown(_levelManager->GetWorldData(worldId).IsUnlocked());
  UpdateWorldPrice(worldId);
  UpdateUnlockButton();
  if (engine::Image* image = _playButtonImage.get()) image->SetSprite(PlayImage(kPlayButton));
}

// Coins can change what is upgradable, so they refresh both pairs of badges; keys refresh their
// slider. The play button is touched only if the selected world is locked and priced in the loot
// that changed.
void UIHomePanel::OnLootUpdated(const LootProfile& loot, int, CurrencyReason) {
  if (loot.LootId == "lootCoin") {
    UpdateWeaponBadge();
    UpdateHeroBadge();
  } else if (loot.LootId == "lootKey") {
    UpdateLootKeys();
  }
  if (!_levelManager) return;
  const std::string& worldId = _levelManager->LastSelectedWorldId();
  WorldData& world = _levelManager->GetWorldData(worldId);
  // An unlocked world has no price left to watch, so the price checks below are skipped.
  if (world.IsUnlocked()) return;
  const WorldConfig& config = world.Config();
  if (!config.IsValid() || !config.PriceToUnlock.IsValid()) {
    engine::Log::Warning("Failed to refresh the play button for loot '" + loot.LootId +
                         "': world '" + worldId + "' has no unlock price");
    return;
  }
  if (config.PriceToUnlock.LootId == loot.LootId) UpdateUnlockButton();
}

// Shared end of both reward events; a null reward or a missing panel is ignored.
void UIHomePanel::ShowReward(Reward* reward) {
  if (UIRewardPanel* panel = _rewardPopup.get(); panel && reward) panel->Show(*reward);
}

void UIHomePanel::OnInAppPurchaseDone(Reward* reward, const std::string&) { ShowReward(reward); }
void UIHomePanel::OnRemoteRewardReceived(Reward* reward) { ShowReward(reward); }

void UIHomePanel::OnHeroesButtonClicked() {
  // Hidden on the press itself, before any event says the cards were seen. UpdateHeroBadge decides
  // afresh at the next hero event or change of coins.
  if (UIBadge* b = _heroBadgeNew.get()) b->SetVisible(false, false);
  if (UIMenu* page = _heroesPanel.get()) Push(*page);
}

void UIHomePanel::OnWeaponButtonClicked() {
  if (UIBadge* b = _weaponBadgeNew.get()) b->SetVisible(false, false);
  if (UIMenu* page = _weaponsPanel.get()) Push(*page);
}

void UIHomePanel::OnShopButtonClicked() {
  // The press hides the badge without asking the chest; UpdateShopBadge is what tests it.
  if (UIBadge* b = _shopBadge.get()) b->SetVisible(false, false);
  if (UIMenu* page = _shopPanel.get()) Push(*page);
}

void UIHomePanel::OnSettingsButtonClicked() {
  if (UIMenu* popup = _settingsPanel.get()) Push(*popup);
}

void UIHomePanel::OnFocusLost() {
  // Another menu opens over the panel; when it leaves for battle the hero stays.
  if (HomeBattle::Current().IsReadyToStart()) return;
  // The selector is told only while the panel stays in the menu; leaving for battle returned
  // above.
  if (UIWorldSelector* selector = _worldSelector.get()) selector->OnFocusLost();
}

void UIHomePanel::OnFocusGaining() {
  if (UIWorldSelector* selector = _worldSelector.get()) selector->OnFocusGaining();
}

void UIHomePanel::OnFocusGained() {
  if (UIWorldSelector* selector = _worldSelector.get()) selector->OnFocusGained();
}

// Writes the time left until the next key once per kKeysTimerWait and ends when the keys are full
// or the player is gone.
engine::Routine UIHomePanel::UpdateKeysTimerCR() {
  while (true) {
    // Fetched again on each lap, because the player may disappear during the wait.
    Player* player = ThePlayer();
    if (!player) co_return;
    const LootKeyManager& keys = player->LootKeyManager();
    if (keys.IsFull()) {
      // Cleared before leaving, or the last countdown would stay on screen.
      if (engine::Label* l = _keyTimerText.get()) l->SetText("");
      co_return;
    }
    if (engine::Label* l = _keyTimerText.get()) l->SetText(keys.GetRemainingTimeBeforeNextKey());
    co_await engine::WaitForSeconds(kKeysTimerWait);
  }
}

// Plays the way from menu to battle in a fixed order: show the world, slide the menu away,
// preload, start the game, then bring in the HUD. A missing widget skips its own step and the rest
// goes on.
engine::Routine UIHomePanel::PopAnimationCR() {
  co_await engine::WaitForSeconds(kTransitionWait);
  if (WorldRenderer* renderer = _worldRenderer.get()) {
    // The object is switched on before ShowTarget is called on it, and both come before the
    // selector goes dark.
    renderer->gameObject().SetActive(true);
    renderer->ShowTarget();
  }
  // Deactivated, not destroyed: its WorldId is still read for the preload further down.
  if (UIWorldSelector* selector = _worldSelector.get()) selector->gameObject().SetActive(false);
  if (UICurrentHeroBox* box = _heroBox.get()) {
    engine::Tweens::Scale(box->gameObject(), kHeroBoxScale, kSlide);
    if (auto* group = box->gameObject().GetComponent<engine::CanvasGroup>()) {
      // Set to 1 first, so the fade runs from full whatever alpha the group had.
      group->SetAlpha(1);
      engine::UiTweens::Fade(*group, 0, kSlide);
    }
  }
  // A bar 200 high moves to y -200, a shift of exactly its own height.
  if (engine::RectTransform* bar = _bottomMenu.get())
    engine::UiTweens::AnchorPosY(*bar, -bar->rect().height, kSlide);
  const float canvasScaleY = _canvas ? _canvas->gameObject().lossyScale().y : 1.0f;
  // A scale of 0 is replaced by 1, so the division below stays defined.
  const float scaleY = canvasScaleY != 0 ? canvasScaleY : 1.0f;
  // Turns the target's world height into canvas units and corrects for its size and anchor. At
  // world y 300, scale 1.5, height 100 and anchored y 20, the bar goes to 200 - 50 + 20 = 170.
  if (engine::RectTransform* hp = _heroHpBar.get())
    if (engine::RectTransform* target = _heroHpBarTarget.get())
      engine::UiTweens::AnchorPosY(*hp,
                                   target->gameObject().position().y / scaleY -
                                       target->rect().height * 0.5f + target->anchoredPosition().y,
                                   kSlide);
  // At scale 1 in a window 1000 high the button moves to 500 + 200 = 700.
  if (UIGameButton* settings = _settingsButton.get())
    if (auto* rt = settings->gameObject().GetComponent<engine::RectTransform>())
      engine::UiTweens::AnchorPosY(
          *rt, canvasScaleY * engine::UiEventSystem::Get().windowSize().y * 0.5f + 200, kSlide);
  // The slides above run by themselves, so this wait lets them end before loading begins.
  co_await engine::WaitForSeconds(kSlide);

  HomeBattle& battle = HomeBattle::Current();
  // Only a warning: the steps below run whether or not the battle reports ready.
  if (!battle.IsReadyToStart()) engine::Log::Warning(kNotReady);
  // Frames are given up between preloading, starting and showing the HUD, so these steps do not
  // all land in one frame.
  co_await engine::NextFrame();
  // The selector's own world comes first; the last selected one is used only if there is no
  // selector. Either way the preload precedes StartGame.
  if (UIWorldSelector* selector = _worldSelector.get())
    WorldAssetCaching::PreloadAssets(selector->WorldId());
  else if (_levelManager)
    WorldAssetCaching::PreloadAssets(_levelManager->LastSelectedWorldId());
  co_await engine::NextFrame();
  battle.StartGame();
  co_await engine::NextFrame();
  // Prepared before the game panel is switched on, so the HUD's transition is set up by the time
  // the panel appears.
  if (UIGameHUD* hud = _gameHud.get()) hud->PrepareTransition();
  if (engine::Object* panel = _gamePanel.get()) panel->SetActive(true);
}
