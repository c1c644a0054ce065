// The world carousel: pages, the stored page, the display hero, unlocks and the layouts, on a
// fresh profile at 60 frames per second.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/CharacterVisual.h"
#include "battle/Hero.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/tables/WorldConfig.h"
#include "progression/HeroData.h"
#include "progression/HeroEvents.h"
#include "progression/Mission.h"
#include "progression/PlayerHeroManager.h"
#include "progression/PlayerLevelManager.h"
#include "progression/WorldData.h"
#include "progression/WorldProfiles.h"
#include "screens/UIGameButton.h"
#include "screens/UINextWorldPopup.h"
#include "screens/UIWorldPage.h"
#include "screens/UIWorldRenderer.h"
#include "screens/UIWorldSelector.h"
#include "screens/templates/MenuTemplates.h"
#include "tests/screens/ScreensFixture.h"

namespace {

// Tests that need the carousel call Make() first: it fills the selector field, which Page(),
// HeroAlpha() and Pivot() dereference without a check. Tests of a single world page or its panel
// skip Make() and instantiate the page template under the canvas themselves.
class WorldSelectorTest : public ScreensFixture {
 protected:
  // The settings are replaced before the base set-up runs, so that anything read from them there
  // already finds an empty store.
  void SetUp() override {
    // A first launch: nothing stored.
    engine::SetSettings(nullptr);
    ScreensFixture::SetUp();
  }
  void TearDown() override {
    // The layout test changes the aspect of the main camera, which would otherwise carry over into
    // later tests. With no main camera there is nothing to put back.
    if (engine::Camera* camera = engine::Camera::main()) camera->SetAspect(savedAspect);
  }

  PlayerLevelManager& levels() { return player().LevelManager(); }
  WorldData& World(const char* id) { return levels().GetWorldData(id); }
  // Adds the whole objective as progress, so a mission that starts at zero lands exactly on its
  // goal.
  static void Complete(Mission& mission) { mission.AddProgress(mission.Objective()); }

  // The carousel under the canvas, through its first frames.
  UIWorldSelector& Make() {
    engine::Object* o =
        engine::Resources::Instantiate(MenuTemplates::kWorldSelector, &canvasObject());
    selector = o->GetComponent<UIWorldSelector>();
    // The listener is attached before the first frames run, so a selection raised during them
    // would be recorded. That is what gives the checks for an empty list after Make() their
    // meaning.
    selector->WorldSelectedEvent.Add([this](const std::string& id) { selected.push_back(id); });
    driver.Step(2);
    return *selector;
  }
  UIWorldPage& Page(const char* id) { return *selector->Page(id); }
  // The weapon sprite's alpha is read as the alpha of the whole hero.
  float HeroAlpha() { return selector->hero()->Visual()->WeaponSprite()->color().a; }
  // The pop-up scales this inner pivot, while the hero's root object carries the fixed scale of
  // 110. Reading the root would not show the animation.
  engine::Object& Pivot() { return *selector->hero()->Visual()->MovingPivot; }
  // A positive count moves to later pages by dragging left, from x 890 to x 190; a negative one
  // drags from 190 to 890. The 20 frames after a drag are a third of a second, which is shorter
  // than the hero's pop-up.
  void Swipe(int pages) {
    const float dx = pages > 0 ? -700.0f : 700.0f;
    for (int i = 0; i < std::abs(pages); ++i) {
      ui.Drag({540 - dx / 2, 900}, {540 + dx / 2, 900});
      driver.Step(20);
    }
  }

  UIWorldSelector* selector = nullptr;
  std::vector<std::string> selected;
  // Read while the fixture is being constructed, before SetUp() and the test body, so it holds the
  // aspect from before the test. Without a camera it falls back to 9:16.
  float savedAspect = engine::Camera::main() ? engine::Camera::main()->aspect() : 9.0f / 16;
};

TEST_F(WorldSelectorTest, AFirstLaunchOpensOnTheFirstWorldWithTheHeroStandingThere) {
  UIWorldSelector& s = Make();
  ASSERT_EQ(s.pages().size(), 3u);
  EXPECT_EQ(s.WorldId(), "w00");
  EXPECT_EQ(s.selector()->pageCount(), 3);
  // Opening on a page is not a selection: the event stays silent, and the page name checked at the
  // end is not stored either.
  EXPECT_TRUE(selected.empty());
  Hero* hero = s.hero();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->gameObject().tag(), "Hero");
  EXPECT_EQ(hero->Visual()->MovingPivot->layer(), 9);
  EXPECT_EQ(hero->gameObject().localScale(), (engine::Vec3{110, 110, 110}));
  EXPECT_EQ(hero->gameObject().parent(), &Page("w00").gameObject());
  EXPECT_FLOAT_EQ(HeroAlpha(), 1);
  EXPECT_EQ(hero->gameObject().GetComponentInChildren<engine::SpriteRenderer>()->sortingOrder(),
            102);
  // The weapon sits one step below the first sprite found in the hero, so the order inside the
  // hero is checked and not just one common value.
  EXPECT_EQ(hero->Visual()->WeaponSprite()->sortingOrder(), 101);
  EXPECT_FALSE(engine::Settings().HasKey("PageName"));
}

TEST_F(WorldSelectorTest, ASwipeToALockedWorldSelectsItButStoresNoPage) {
  UIWorldSelector& s = Make();
  Swipe(1);
  EXPECT_EQ(s.WorldId(), "w01");
  EXPECT_EQ(selected, std::vector<std::string>{"w01"});
  // The selection event and the last selected world follow the swipe even though the world is
  // locked. The stored page does not, and the hero moves to the locked page but is fully
  // transparent there.
  EXPECT_EQ(levels().LastSelectedWorldId(), "w01");
  EXPECT_FALSE(engine::Settings().HasKey("PageName"));
  EXPECT_FLOAT_EQ(HeroAlpha(), 0);
  EXPECT_EQ(s.hero()->gameObject().parent(), &Page("w01").gameObject());

  // Back on the first world: stored, opaque, and no pop-up (the hero was not seen on "w01").
  Swipe(-1);
  EXPECT_EQ(selected, (std::vector<std::string>{"w01", "w00"}));
  EXPECT_EQ(engine::Settings().GetString("PageName"), "w00");
  EXPECT_FLOAT_EQ(HeroAlpha(), 1);
  // Only a third of a second has passed since the swipe, so a half-second pop-up would still be
  // under way. Full scale here means that none was started.
  EXPECT_EQ(Pivot().localScale(), (engine::Vec3{1, 1, 1}));
}

TEST_F(WorldSelectorTest, ArrivingOnAnotherUnlockedWorldPopsTheHeroUp) {
  // Unlocked before Make(), so the page is built as an open one and no unlock event reaches the
  // carousel.
  levels().UnlockWorld(World("w01"));
  UIWorldSelector& s = Make();
  Swipe(1);
  EXPECT_EQ(s.selector()->currentPage(), 1);
  EXPECT_EQ(s.WorldId(), "w01");
  EXPECT_EQ(engine::Settings().GetString("PageName"), "w01");
  // The swipe's page change came 20 frames ago; the pop-up is over after half a second.
  driver.Step(20);
  EXPECT_EQ(Pivot().localScale(), (engine::Vec3{1, 1, 1}));
  // Dragged directly and not through Swipe(), whose 20 extra frames would let the pop-up run on.
  // The scale is read right after the drag, when the pop-up has begun but not finished.
  ui.Drag({190, 900}, {890, 900});
  EXPECT_EQ(s.WorldId(), "w00");
  EXPECT_LT(Pivot().localScale().y, 1);
}

TEST_F(WorldSelectorTest, TheNextWorldButtonShowsTheUnlockProgressAndMovesOnePage) {
  const auto& missions = World("w01").UnlockMissions();
  ASSERT_EQ(missions.size(), 3u);
  // Two of three missions give 66.67 percent, which the label cuts to "66%" and does not round up
  // to 67. The third mission stays open, so the world is not ready yet.
  Complete(*missions[0]);
  Complete(*missions[1]);
  UIWorldSelector& s = Make();
  UIWorldPage& first = Page("w00");
  ASSERT_TRUE(first.NextButton()->gameObject().activeSelf());
  EXPECT_FALSE(Page("w01").NextButton()->gameObject().activeSelf());
  EXPECT_EQ(
      first.gameObject().Find("NextWorldButton/Completion")->GetComponent<engine::Label>()->text(),
      "66%");
  first.NextButton()->onClick.Raise();
  driver.Step(20);
  EXPECT_EQ(s.WorldId(), "w01");
  EXPECT_EQ(selected, std::vector<std::string>{"w01"});
}

TEST_F(WorldSelectorTest, ALockedWorldShowsItsTitleAndMissions) {
  Make();
  UINextWorldPopup* panel = Page("w01").NextWorldPopup();
  ASSERT_TRUE(panel->gameObject().activeSelf());
  // The number in the title counts from one, so "w01", the second page, reads as WORLD 2.
  EXPECT_EQ(panel->titleText()->text(), "WORLD 2 - THE DUNGEON");
  EXPECT_EQ(panel->gameObject()
                .Find("MissionStateBox/Mission1/Text")
                ->GetComponent<engine::Label>()
                ->text(),
            World("w01").UnlockMissions()[0]->GetDescription());
  EXPECT_FALSE(Page("w01").QuestButton()->gameObject().activeSelf());
  EXPECT_TRUE(Page("w00").QuestButton()->gameObject().activeSelf());
  // "w02" waits behind "w01".
  EXPECT_TRUE(panel->gameObject().Find("MissionStateBox")->activeSelf());
  engine::Object& third = Page("w02").NextWorldPopup()->gameObject();
  EXPECT_FALSE(third.Find("MissionStateBox")->activeSelf());
  EXPECT_TRUE(third.Find("NotReadyBox")->activeSelf());
}

TEST_F(WorldSelectorTest, AWorldWithoutThreeMissionsIsWarnedAboutAndItsPanelHidden) {
  WorldConfig config;
  config.Id = "w09";
  config.Title = "THE VOID";
  config.Index = 9;
  // Two missions where the panel needs three. Init() must name the world in the log, hide the
  // panel and leave the title unfilled.
  config.MissionIdsToUnlock = {"missionUnlockWorld01.01n", "missionUnlockWorld01.02n"};
  WorldProfile profile = PlayerLevelManager::GetNewWorldProfile(config);
  WorldData world(config, profile);
  engine::Object* o = engine::Resources::Instantiate(MenuTemplates::kWorldPage, &canvasObject());
  UINextWorldPopup* panel = o->GetComponent<UIWorldPage>()->NextWorldPopup();
  // Drops what the set-up and the instantiation logged, so that the warning found below comes from
  // Init().
  log->Clear();
  panel->Init(world);
  EXPECT_TRUE(log->ContainsSubstring("'w09'"));
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_EQ(panel->titleText()->text(), "");
}

TEST_F(WorldSelectorTest, UnlockingAWorldMovesTheNextWorldButtonOnAndPopsTheHero) {
  UIWorldSelector& s = Make();
  Swipe(1);
  ASSERT_EQ(s.WorldId(), "w01");
  // The pages react to the unlock within this call: the checks that follow run before another
  // frame is stepped. The button leaves "w00" for "w01", because the next locked world is now
  // "w02", whose panel changes from the not-ready box to its missions.
  levels().UnlockWorld(World("w01"));
  EXPECT_FALSE(Page("w00").NextButton()->gameObject().activeSelf());
  EXPECT_FALSE(Page("w01").NextWorldPopup()->gameObject().activeSelf());
  EXPECT_TRUE(Page("w01").QuestButton()->gameObject().activeSelf());
  EXPECT_TRUE(Page("w01").NextButton()->gameObject().activeSelf());
  engine::Object& third = Page("w02").NextWorldPopup()->gameObject();
  EXPECT_TRUE(third.Find("MissionStateBox")->activeSelf());
  EXPECT_FALSE(third.Find("NotReadyBox")->activeSelf());

  EXPECT_FLOAT_EQ(HeroAlpha(), 1);
  // The hero is opaque at once, but the pop-up starts from nothing and grows over half a second.
  // After 18 frames, 0.3 s, the scale is 0.3 / 0.5 = 0.6; after 31 frames, about 0.52 s, it has
  // reached 1.
  EXPECT_EQ(Pivot().localScale(), (engine::Vec3{0, 0, 0}));
  driver.Step(18);  // 0.3 s
  EXPECT_NEAR(Pivot().localScale().x, 0.6f, 0.02f);
  driver.Step(13);  // past 0.5 s
  EXPECT_FLOAT_EQ(Pivot().localScale().x, 1);
  EXPECT_FLOAT_EQ(Pivot().localScale().y, 1);
}

TEST_F(WorldSelectorTest, AStoredPageOpensThereAndOneNamingNoWorldOpensTheFirst) {
  struct Case {
    const char* stored;
    const char* opens;
  };
  const Case cases[] = {{"w77", "w00"}, {"w01", "w01"}};
  levels().UnlockWorld(World("w01"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    engine::Settings().SetString("PageName", c.stored);
    // The list belongs to the fixture and would carry entries from one round into the next.
    selected.clear();
    UIWorldSelector& s = Make();
    EXPECT_EQ(s.WorldId(), c.opens);
    // One side is made a std::string so that the texts are compared and not the two pointers.
    EXPECT_EQ(s.selector()->currentPage(), c.opens == std::string("w00") ? 0 : 1);
    EXPECT_EQ(s.hero()->gameObject().parent(), &s.Page(c.opens)->gameObject());
    EXPECT_TRUE(selected.empty());
    // The carousel is removed so that the next round builds a new one, which reads the stored page
    // afresh.
    engine::Object::Destroy(&s.gameObject());
    driver.Step();
  }
}

TEST_F(WorldSelectorTest, ANarrowScreenTakesTheLargeLayout) {
  struct Case {
    float aspect;
    engine::Vec2 background;
    engine::Vec2 overlayTop;
    float overlayTopY;
  };
  // From the skins of the world content: 1080 x 2340 and 440-high overlays at 950 when large.
  const Case cases[] = {{0.5f, {1080, 2340}, {1080, 440}, 950},
                        {9.0f / 16, {1080, 1920}, {1080, 360}, 780}};
  engine::Object* camera = engine::Object::Create("Main Camera");
  // The tag marks this as the main camera, which the loop below dereferences to set the aspect.
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::Camera>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aspect);
    engine::Camera::main()->SetAspect(c.aspect);
    engine::Object* o = engine::Resources::Instantiate(MenuTemplates::kWorldPage, &canvasObject());
    UIWorldRenderer* renderer = o->GetComponent<UIWorldPage>()->Renderer();
    renderer->Init("w01");
    EXPECT_EQ(engine::RectTransform::Of(renderer->Background->gameObject())->sizeDelta(),
              c.background);
    engine::RectTransform* top = engine::RectTransform::Of(renderer->OverlayTop->gameObject());
    EXPECT_EQ(top->sizeDelta(), c.overlayTop);
    EXPECT_FLOAT_EQ(top->anchoredPosition().y, c.overlayTopY);
    EXPECT_EQ(renderer->Background->sprite(), "World/w01/Background");
    // Each round has a page of its own, so one Init() must leave exactly one effect in the holder.
    ASSERT_EQ(renderer->FXHolder->childCount(), 1u);
    EXPECT_EQ(renderer->FXHolder->GetChild(0)
                  ->GetComponentInChildren<engine::SpriteRenderer>()
                  ->sortingOrder(),
              101);
  }
}

TEST_F(WorldSelectorTest, AMissingSkinIsWarnedAboutAndChangesNothing) {
  engine::Object* o = engine::Resources::Instantiate(MenuTemplates::kWorldPage, &canvasObject());
  UIWorldRenderer* renderer = o->GetComponent<UIWorldPage>()->Renderer();
  log->Clear();
  renderer->Init("w09");
  EXPECT_TRUE(log->Contains("Can't load world' skin: w09"));
  // The failed load leaves the renderer as the template made it: no background sprite and no
  // effect.
  EXPECT_EQ(renderer->Background->sprite(), "");
  EXPECT_EQ(renderer->FXHolder->childCount(), 0u);
}

TEST_F(WorldSelectorTest, LosingTheFocusHidesTheHeroAndTheEffectsUntilItComesBack) {
  UIWorldSelector& s = Make();
  s.OnFocusLost();
  EXPECT_FLOAT_EQ(HeroAlpha(), 0);
  EXPECT_FALSE(Page("w00").Renderer()->FXHolder->activeSelf());
  s.OnFocusGaining();
  EXPECT_TRUE(Page("w00").Renderer()->FXHolder->activeSelf());
  // Losing the focus hides the hero at once, but regaining it fades the hero in. The fade is still
  // running after 4 frames and complete by 12, which is 0.2 s; the effects return without a fade.
  driver.Step(4);
  EXPECT_GT(HeroAlpha(), 0);
  EXPECT_LT(HeroAlpha(), 1);
  driver.Step(8);
  EXPECT_FLOAT_EQ(HeroAlpha(), 1);
}

TEST_F(WorldSelectorTest, ASelectedHeroIsRebuiltAndNewWeaponsAreWorn) {
  UIWorldSelector& s = Make();
  // The reference turns null when its hero is destroyed. It therefore proves that the old hero is
  // gone, and not merely that the selector points to another one.
  engine::Ref<Hero> before(s.hero());
  std::unique_ptr<HeroData> data = player().HeroManager().GetCurrentHeroData();
  player().HeroManager().Events().OnHeroSelected(data.get());
  EXPECT_EQ(before.get(), nullptr);
  ASSERT_NE(s.hero(), nullptr);
  EXPECT_EQ(s.hero()->gameObject().parent(), &Page("w00").gameObject());
  ASSERT_FALSE(data->Weapons.empty());
  const std::vector<WeaponData*> one{data->Weapons.back()};
  player().HeroManager().Events().OnWeaponsUpdated(one);
  // The hero ends up with exactly the announced list: new weapons replace the old ones and are not
  // added to them.
  EXPECT_EQ(s.hero()->GetWeapons(), one);
}

TEST_F(WorldSelectorTest, AnUnlockWithNoWorldLockedAtStartMovesNoEarlierPage) {
  levels().UnlockWorld(World("w01"));
  levels().UnlockWorld(World("w02"));
  UIWorldSelector& s = Make();
  for (const char* id : {"w00", "w01", "w02"})
    EXPECT_FALSE(Page(id).NextButton()->gameObject().activeSelf()) << id;
  // Raised by hand for a world that is already open, when no page carries a next-world button that
  // could be moved on. The handler must cope with that, still refresh the page of "w02" and leave
  // the current page alone.
  levels().Events().OnWorldUnlocked("w02");
  EXPECT_TRUE(Page("w02").QuestButton()->gameObject().activeSelf());
  EXPECT_FALSE(Page("w02").NextWorldPopup()->gameObject().activeSelf());
  EXPECT_EQ(s.WorldId(), "w00");
}

TEST_F(WorldSelectorTest, TheBadgesShowAReadyNextWorldAndAClaimableQuest) {
  // The missions are complete but the world is not unlocked, which is the state the next-world
  // badge announces.
  for (const auto& mission : World("w01").UnlockMissions()) Complete(*mission);
  Make();
  // Reads whether the dot image is enabled, not whether its object is active.
  auto dot = [this](const char* world, const char* button) {
    return Page(world)
        .gameObject()
        .Find(std::string(button) + "/Badge/Dot")
        ->GetComponent<engine::Image>()
        ->enabled();
  };
  EXPECT_TRUE(dot("w00", "NextWorldButton"));
  EXPECT_EQ(Page("w00")
                .gameObject()
                .Find("NextWorldButton/Completion")
                ->GetComponent<engine::Label>()
                ->text(),
            "100%");
  EXPECT_FALSE(dot("w00", "QuestButton"));
  // Pressing the button hides its badge.
  Page("w00").NextButton()->onClick.Raise();
  EXPECT_FALSE(dot("w00", "NextWorldButton"));
}

}  // namespace
