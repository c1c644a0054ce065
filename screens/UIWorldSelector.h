#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/CharacterEvents.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/ScrollRect.h"

class Hero;
class HeroData;
class UIWorldPage;
class WeaponData;
class WorldData;

// The carousel of world pages in the middle of the home panel. Each page change selects that
// world as the one to play and raises WorldSelectedEvent; the last unlocked page looked at is
// remembered across launches under "PageName". The current hero stands on the current page,
// pops up on arriving at another unlocked world or at an unlock, and is invisible over locked
// worlds. The pages are built at the carousel's first frame.
class UIWorldSelector final : public engine::Component {
 public:
  static constexpr const char* PageNameKey = "PageName";
  static constexpr const char* kDefaultPage = "w00";
  static constexpr const char* kHeroTag = "Hero";
  static constexpr int kHeroLayer = 9;
  static constexpr float kHeroScale = 110;
  static constexpr int kHeroSortingOrder = 102;
  static constexpr int kWeaponSortingOrder = 101;
  static constexpr float kFocusFade = 0.15f;

  explicit UIWorldSelector(engine::PageView* selector) : _selector(selector) {}

  engine::Event<const std::string&> WorldSelectedEvent;

  // The current page's world id ("" before the pages exist).
  const std::string& WorldId() const;
  void SetHero(HeroData* heroData);
  void OnFocusLost();
  void OnFocusGaining();
  void OnFocusGained() {}
  UIWorldPage* CreateWorldPage(WorldData& worldData);
  void UpdateHeroParent();
  void AnimateHero();
  void OnPageChanged(int pageIndex);
  void OnWorldUnlocked(const std::string& worldId);
  void OnWeaponsUpdated(const std::vector<WeaponData*>& equippedWeapons);
  void OnHeroSelected(HeroData* heroData) { SetHero(heroData); }
  void OnSelectionPageChanged(int pageIndex) { OnPageChanged(pageIndex); }
  void OnSelectionChangeEnded(int pageIndex) { OnPageChanged(pageIndex); }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  engine::PageView* selector() const { return _selector.get(); }
  const std::vector<engine::Ref<UIWorldPage>>& pages() const { return _pages; }
  UIWorldPage* Page(const std::string& worldId) const;
  UIWorldPage* currentPage() const { return _currentPage.get(); }
  int currentPageIndex() const { return _currentPageIndex; }
  Hero* hero() const { return _hero.get(); }

 private:
  void RegisterEvents();
  void UnRegisterEvents();

  engine::Ref<engine::PageView> _selector;
  std::map<std::string, engine::Ref<UIWorldPage>> _pagesByIds;
  std::vector<engine::Ref<UIWorldPage>> _pages;
  int _currentPageIndex = 0;
  engine::Ref<UIWorldPage> _currentPage;
  engine::Ref<UIWorldPage> _latestUnlockedPage;
  engine::Ref<Hero> _hero;
  // The display hero's own figure hub; it outlives the figure it is handed to.
  std::unique_ptr<CharacterEvents> _characterEvents;
  engine::SequencePtr _heroTween;
  // The last unlocked world the hero stood on.
  std::string _lastWorldIdSeen;
  bool _listening = false;
};
