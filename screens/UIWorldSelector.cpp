/*
 * Builds the world pages and keeps the current page, the hero figure and the saved choice in
 * agreement. Start puts the pages into _pages and the view in the same order, so one index serves
 * both. Both view events feed OnPageChanged, which moves the hero, stores the selection and then
 * tells listeners. Hero changes, weapon changes and unlocks come as events from the player's
 * managers, subscribed in OnEnable and dropped in OnDisable.
 */
#include "screens/UIWorldSelector.h"

#include "battle/CharacterEvents.h"
#include "battle/CharacterVisual.h"
#include "battle/Hero.h"
#include "engine/resources/Resources.h"
#include "engine/storage/StoredSettings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "foundation/App.h"
#include "foundation/tables/WorldConfig.h"
#include "foundation/tables/WorldConfigs.h"
#include "foundation/utils/Extensions.h"
#include "progression/HeroData.h"
#include "progression/HeroEvents.h"
#include "progression/LevelEvents.h"
#include "progression/Player.h"
#include "progression/PlayerHeroManager.h"
#include "progression/PlayerLevelManager.h"
#include "progression/PlayerWeaponManager.h"
#include "progression/WorldData.h"
#include "screens/MenuEvents.h"
#include "screens/UIWorldPage.h"
#include "screens/templates/MenuTemplates.h"

namespace {

Player* ThePlayer() { return App::IsCreated() ? App::Instance().Player() : nullptr; }

const std::string kNoWorld;

}  // namespace

const std::string& UIWorldSelector::WorldId() const {
  const UIWorldPage* page = _currentPage.get();
  return page ? page->WorldId() : kNoWorld;
}

UIWorldPage* UIWorldSelector::Page(const std::string& worldId) const {
  auto it = _pagesByIds.find(worldId);
  return it == _pagesByIds.end() ? nullptr : it->second.get();
}

// The order matters: SetHero stands the hero on the current page, so that page must be known
// first. The index is also set before JumpToPage, so a change event for the same page is ignored
// by OnPageChanged.
void UIWorldSelector::Start() {
  Player* player = ThePlayer();
  engine::PageView* view = _selector.get();
  if (!player || !view) return;
  _currentPageIndex = 0;
  const std::string stored = engine::Settings().GetString(PageNameKey, kDefaultPage);
  const std::vector<const WorldConfig*> configs = WorldConfigs::Instance().GetAllConfigs();
  for (size_t i = 0; i < configs.size(); ++i) {
    UIWorldPage* page = CreateWorldPage(player->LevelManager().GetWorldData(configs[i]->Id));
    if (!page) continue;
    view->AddPage(page->gameObject());
    // Only the last unlocked world passes this test. OnWorldUnlocked needs its page later, to take
    // the next-world button away from it.
    if (page->IsNextWorldLocked()) _latestUnlockedPage = engine::Ref<UIWorldPage>(page);
    if (configs[i]->Id == stored) {
      // Counted from _pages, not i, because a config whose page could not be made is skipped: if
      // the first fails, the second has i = 1 but page index 0.
      _currentPageIndex = static_cast<int>(_pages.size()) - 1;
      _currentPage = engine::Ref<UIWorldPage>(page);
    }
  }
  // A stored id that names no world leaves the first page current.
  if (!_currentPage && !_pages.empty()) _currentPage = _pages.front();
  std::unique_ptr<HeroData> hero = player->HeroManager().GetCurrentHeroData();
  SetHero(hero.get());
  view->JumpToPage(_currentPageIndex);
  view->SetStartingPage(_currentPageIndex);
  if (App::Instance().MenuEvents()) App::Instance().MenuEvents()->OnWorldSelectorReady();
}

UIWorldPage* UIWorldSelector::CreateWorldPage(WorldData& worldData) {
  engine::Object* o = engine::Resources::Instantiate(MenuTemplates::kWorldPage);
  UIWorldPage* page = o ? o->GetComponent<UIWorldPage>() : nullptr;
  if (!page) return nullptr;
  _pagesByIds[worldData.Config().Id] = engine::Ref<UIWorldPage>(page);
  _pages.push_back(engine::Ref<UIWorldPage>(page));
  // The callback holds a Ref instead of this, so a click after the selector is gone does nothing.
  engine::Ref<UIWorldSelector> self(this);
  page->Init(worldData, [self] {
    if (UIWorldSelector* selector = self.get())
      if (engine::PageView* view = selector->_selector.get()) view->NextPage();
  });
  return page;
}

// A null heroData just removes the figure. The old hero is destroyed at once because replacing
// _characterEvents below frees the hub that figure was given.
void UIWorldSelector::SetHero(HeroData* heroData) {
  if (Hero* old = _hero.get()) engine::Object::DestroyImmediate(&old->gameObject());
  _hero.reset();
  Player* player = ThePlayer();
  if (!heroData || !player) return;
  _characterEvents = std::make_unique<CharacterEvents>();
  Hero* hero = Hero::Create(*heroData, player->WeaponManager().Events(), *_characterEvents);
  if (!hero) return;
  _hero = engine::Ref<Hero>(hero);
  engine::Object& o = hero->gameObject();
  o.SetPosition({0, 0, 0});
  hero->SetPosition(0, 0);
  hero->SetTag(kHeroTag);
  hero->SetCollisionLayer(kHeroLayer);
  engine::RectTransform::Of(o);
  Extensions::SetSortingOrder(o, kHeroSortingOrder);
  // Set after the figure's own order, so the weapon's 101 stands even if the first call reached
  // it, and keeps it behind the body's 102.
  if (CharacterVisual* visual = hero->Visual())
    if (engine::Object* weapon = visual->WeaponPivot())
      Extensions::SetSortingOrder(*weapon, kWeaponSortingOrder);
  UpdateHeroParent();
}

void UIWorldSelector::UpdateHeroParent() {
  Hero* hero = _hero.get();
  UIWorldPage* page = _currentPage.get();
  if (!hero || !page) return;
  engine::Object& o = hero->gameObject();
  o.SetParent(&page->gameObject(), true);
  // Position and scale are relative to the parent, so both are set again after each move to a
  // page.
  engine::RectTransform* rt = engine::RectTransform::Of(o);
  rt->SetAnchoredPosition({0, page->TargetOffsetY()});
  o.SetLocalScale({kHeroScale, kHeroScale, kHeroScale});
  const bool unlocked = page->IsUnlocked();
  if (CharacterVisual* visual = hero->Visual())
    visual->SetColor({1, 1, 1, unlocked ? 1.0f : 0.0f}, 0);
  // Over a locked world the hero is not seen, so coming back from one is no arrival.
  if (!unlocked) return;
  // The first placement finds an empty id and only records it. Going from A over locked B back to
  // A finds A still stored, so nothing pops, while going from A to unlocked C does. A hero swapped
  // on the same page does not pop either.
  if (page->WorldId() != _lastWorldIdSeen && !_lastWorldIdSeen.empty()) AnimateHero();
  _lastWorldIdSeen = page->WorldId();
}

// Pops the figure up from nothing in half a second: x reaches 0.6 after 0.3 s and 1 after another
// 0.2 s, while y takes the whole 0.5 s.
void UIWorldSelector::AnimateHero() {
  // A pop still running is finished first, or two sequences would scale the same pivot.
  if (_heroTween) {
    _heroTween->Complete();
    _heroTween.reset();
  }
  Hero* hero = _hero.get();
  CharacterVisual* visual = hero ? hero->Visual() : nullptr;
  if (!visual || !visual->MovingPivot) return;
  // An unlock can find the hero transparent over the page that was locked, so its colour is
  // restored before the pop.
  visual->SetColor(engine::Color::white(), 0);
  engine::Object& pivot = *visual->MovingPivot;
  pivot.SetLocalScale({0, 0, 0});
  _heroTween = engine::Sequence::Create();
  _heroTween
      ->Insert(0, engine::Tweens::ScaleX(pivot, 0.6f, 0.3f)
                      ->SetEase(engine::Ease::Linear)
                      .shared_from_this())
      .Insert(
          0.3f,
          engine::Tweens::ScaleX(pivot, 1, 0.2f)->SetEase(engine::Ease::OutBack).shared_from_this())
      .Insert(0, engine::Tweens::ScaleY(pivot, 1, 0.5f)
                     ->SetEase(engine::Ease::OutBack)
                     .shared_from_this());
  engine::Ref<Hero> heroRef(hero);
  // The hero and pivot are looked up again at the end, because SetHero can replace the figure
  // while the sequence runs.
  _heroTween->OnComplete([heroRef] {
    if (Hero* h = heroRef.get())
      if (CharacterVisual* v = h->Visual(); v && v->MovingPivot)
        v->MovingPivot->SetLocalScale({1, 1, 1});
  });
}

// One swipe can report the same page through both view events; the first test drops the repeat. A
// bad index is refused before any state changes.
void UIWorldSelector::OnPageChanged(int pageIndex) {
  if (pageIndex == _currentPageIndex) return;
  if (pageIndex < 0 || pageIndex >= static_cast<int>(_pages.size())) return;
  _currentPageIndex = pageIndex;
  if (UIWorldPage* old = _currentPage.get()) old->OnPageExit();
  _currentPage = _pages[static_cast<size_t>(pageIndex)];
  UIWorldPage* page = _currentPage.get();
  if (!page) return;
  page->OnPageEnter();
  UpdateHeroParent();
  const std::string id = page->WorldId();
  // Only an unlocked world is stored for the next launch, while the level manager and listeners
  // hear of locked ones too.
  if (page->IsUnlocked()) engine::Settings().SetString(PageNameKey, id);
  if (Player* player = ThePlayer()) player->LevelManager().SetLastSelectedWorldId(id);
  WorldSelectedEvent.Raise(id);
}

void UIWorldSelector::OnWorldUnlocked(const std::string& worldId) {
  UIWorldPage* page = Page(worldId);
  if (!page) return;
  // With no world locked at start there is no last unlocked page to move on from.
  if (UIWorldPage* latest = _latestUnlockedPage.get()) latest->OnWorldUnlocked();
  _latestUnlockedPage = engine::Ref<UIWorldPage>(page);
  page->OnWorldUnlocked();
  // No page change happens here, so the arrival is recorded by hand. Otherwise, unlocking B while
  // on it would leave A stored, and a trip to locked C and back would pop the hero again.
  if (page == _currentPage.get()) _lastWorldIdSeen = worldId;
  const WorldConfig& next = WorldConfigs::Instance().GetNextWorld(worldId);
  if (next.IsValid())
    if (UIWorldPage* nextPage = Page(next.Id)) nextPage->UpdateNextWorldPanel();
  AnimateHero();
}

void UIWorldSelector::OnWeaponsUpdated(const std::vector<WeaponData*>& equippedWeapons) {
  if (Hero* hero = _hero.get()) hero->UpdateEquippedWeapons(equippedWeapons);
}

void UIWorldSelector::OnFocusLost() {
  if (Hero* hero = _hero.get())
    if (CharacterVisual* visual = hero->Visual()) visual->SetColor({1, 1, 1, 0}, 0);
  // Each page has its own effects holder, so all of them are switched, not just the current one.
  for (const engine::Ref<UIWorldPage>& page : _pages)
    if (UIWorldPage* p = page.get()) p->SetEffectsVisible(false);
}

void UIWorldSelector::OnFocusGaining() {
  for (const engine::Ref<UIWorldPage>& page : _pages)
    if (UIWorldPage* p = page.get()) p->SetEffectsVisible(true);
  UIWorldPage* page = _currentPage.get();
  Hero* hero = _hero.get();
  // Over a locked world the hero must stay transparent, as UpdateHeroParent left it.
  if (page && page->IsUnlocked() && hero)
    if (CharacterVisual* visual = hero->Visual())
      visual->SetColor(engine::Color::white(), kFocusFade);
}

void UIWorldSelector::OnEnable() { RegisterEvents(); }

void UIWorldSelector::OnDisable() { UnRegisterEvents(); }

void UIWorldSelector::OnDestroy() {
  // Does nothing if OnDisable has already unregistered, since the flag is down by then.
  UnRegisterEvents();
  if (_heroTween) _heroTween->Kill(true);
  _heroTween.reset();
}

void UIWorldSelector::RegisterEvents() {
  // Dropping earlier handlers first keeps a second call from subscribing twice.
  UnRegisterEvents();
  if (Player* player = ThePlayer()) {
    player->LevelManager().Events().WorldUnlockedEvent.Add(this, &UIWorldSelector::OnWorldUnlocked);
    player->HeroManager().Events().HeroSelectedEvent.Add(this, &UIWorldSelector::OnHeroSelected);
    player->HeroManager().Events().WeaponsUpdatedEvent.Add(this,
                                                           &UIWorldSelector::OnWeaponsUpdated);
  }
  if (engine::PageView* view = _selector.get()) {
    view->onPageChanged.Add(this, &UIWorldSelector::OnSelectionPageChanged);
    view->onChangeEnded.Add(this, &UIWorldSelector::OnSelectionChangeEnded);
  }
  _listening = true;
}

void UIWorldSelector::UnRegisterEvents() {
  if (!_listening) return;
  _listening = false;
  if (Player* player = ThePlayer()) {
    player->LevelManager().Events().WorldUnlockedEvent.Remove(this,
                                                              &UIWorldSelector::OnWorldUnlocked);
    player->HeroManager().Events().HeroSelectedEvent.Remove(this, &UIWorldSelector::OnHeroSelected);
    player->HeroManager().Events().WeaponsUpdatedEvent.Remove(this,
                                                              &UIWorldSelector::OnWeaponsUpdated);
  }
  if (engine::PageView* view = _selector.get()) {
    view->onPageChanged.Remove(this, &UIWorldSelector::OnSelectionPageChanged);
    view->onChangeEnded.Remove(this, &UIWorldSelector::OnSelectionChangeEnded);
  }
}
