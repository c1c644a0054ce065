// A figure's look: the template's parts, skins by id, shadows, the poses every play switches,
// the weapon variants of the poses, target signs, the exclamation mark, colour, fades and the
// status bar's alpha.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "battle/BattleScreens.h"
#include "battle/CharacterRenderer.h"
#include "battle/CharacterSkin.h"
#include "battle/MovingPivot.h"
#include "battle/PlainBattleScreens.h"
#include "engine/backend/sdl/SpriteCatalogue.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "foundation/tables/MonsterConfigs.h"
#include "tests/battle/BattleFixture.h"
#include "tests/battle/RecordingBattleScreens.h"

namespace {

// Builds figures and checks what is drawn: a skin found by id supplies the sprites for eighteen
// pose renderers, and the animator's states switch those renderers on and off. Character sits on
// top and picks the state, taking the weapon and stone into account, while the moving pivot
// carries shadows, target signs and the exclamation mark. Colour changes, fades and blinks run
// over game time, so they are checked after the driver has advanced. The status bar is reached
// through BattleScreens, which tests can replace.
class CharacterLook : public BattleFixture {
 protected:
  // The names come in the order of poses(), so an expected list with several entries has to follow
  // that order.
  static std::vector<std::string> Shown(const CharacterVisual& visual) {
    std::vector<std::string> shown;
    for (const engine::SpriteRenderer* pose : visual.Renderer()->poses())
      if (pose->enabled()) shown.push_back(pose->gameObject().name());
    return shown;
  }
  // A missing object counts as inactive. A check that something is hidden would therefore pass for
  // a misspelt path, which is why the template test first asserts that the parts exist.
  static bool Active(const engine::Object* o) { return o && o->activeSelf(); }
  // Paths start at the moving pivot, not at the figure's root; the weapon shape, for one, is
  // looked up from the root instead.
  static engine::Object* Child(const CharacterVisual& v, const char* path) {
    return v.MovingPivot->Find(path);
  }
};

TEST_F(CharacterLook, EveryFigureIdHasASkinOfItsOwnThatTellsItApart) {
  std::set<std::string> glyphs;
  for (std::string_view id : FigureContent::SkinIds) {
    const std::string path = CharacterVisual::GetSkinPath(id);
    EXPECT_EQ(path, "Characters/" + std::string(id) + "Skin");
    const CharacterSkin* skin = CharacterSkin::Load(path);
    ASSERT_NE(skin, nullptr) << path;
    // These are the skin's eighteen sprites, as many as the renderer has poses. A sprite added to
    // the skin has to be added here to be checked.
    for (const std::string* sprite :
         {&skin->Attack1, &skin->Attack2, &skin->Death0, &skin->Death1, &skin->Death2,
          &skin->Death3, &skin->Damage1, &skin->Damage2, &skin->Idle, &skin->Jump, &skin->Dodge,
          &skin->Run1, &skin->Run2, &skin->Win, &skin->Suprised, &skin->WeaponFound, &skin->Opened,
          &skin->Sleep}) {
      // The slash after the id matters: without it, a picture of chestLocked would pass as one
      // belonging to chest.
      EXPECT_TRUE(sprite->starts_with("Characters/" + std::string(id) + "/")) << *sprite;
      EXPECT_EQ(engine::SpriteCatalogue::GlyphFor(*sprite),
                engine::SpriteCatalogue::GlyphFor(skin->Idle))
          << "one glyph for all poses of " << id;
    }
    EXPECT_GT(skin->StatusBarPosY, 0) << id;
    EXPECT_EQ(engine::SpriteCatalogue::GlyphFor(skin->Idle).size(), 2u) << id;
    // The set drops duplicates, so two ids with the same letters would leave it smaller than the
    // list of ids.
    glyphs.insert(engine::SpriteCatalogue::GlyphFor(skin->Idle));
  }
  EXPECT_EQ(glyphs.size(), FigureContent::SkinIds.size()) << "every kind has its own letters";
}

TEST_F(CharacterLook, EveryRowOfTheMonsterTableHasItsSkin) {
  // The table lives under "Configs" below "App", as the start-up builds it.
  engine::Object* app = engine::Object::Create("App");
  engine::Object::Create("Configs", app);
  int rows = 0;
  MonsterConfigs::Instance().configs().ForEach([&](const MonsterConfig& m) {
    ++rows;
    EXPECT_NE(CharacterSkin::Load(CharacterVisual::GetSkinPath(m.Id)), nullptr) << m.Id;
    // Loading a skin is not enough: the id must also be in SkinIds, since the test above walks
    // that list and would pass over an id missing from it.
    EXPECT_NE(std::find(FigureContent::SkinIds.begin(), FigureContent::SkinIds.end(), m.Id),
              FigureContent::SkinIds.end())
        << m.Id;
  });
  // The fixed count keeps the test from passing on an empty table, where the loop body would never
  // run.
  EXPECT_EQ(rows, 21);
}

TEST_F(CharacterLook, TheTemplateHoldsThePartsTheFiguresUse) {
  CharacterVisual* visual = CharacterVisual::Create("mushroom", Element::A);
  ASSERT_NE(visual, nullptr);
  engine::Object& root = visual->gameObject();
  EXPECT_EQ(root.name(), "Character(Clone)");
  EXPECT_NE(visual->Collider(), nullptr);
  // Effects attach to the object that holds the renderer.
  EXPECT_EQ(visual->FXPivot(), &visual->Renderer()->gameObject());
  EXPECT_EQ(visual->Renderer()->poses().size(), 18u);
  for (const char* sign : {"target_triangle", "target_weak", "target_critical"}) {
    ASSERT_NE(Child(*visual, sign), nullptr) << sign;
    EXPECT_FALSE(Active(Child(*visual, sign))) << sign << " hidden at first";
  }
  engine::Object* mark = Child(*visual, "ExclamationMark");
  ASSERT_NE(mark, nullptr);
  EXPECT_FALSE(Active(mark));
  EXPECT_NE(mark->FindChild("ExclamationAnim"), nullptr);
  EXPECT_TRUE(mark->GetComponent<engine::Animator>()->HasState("ExclamationMark"));
  engine::Object* shape = root.FindChild("WeaponShape");
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->tag(), "HeroWeapon");
  // One animator state per AnimationState.
  for (int v = 0; v <= static_cast<int>(AnimationState::Sleep); ++v) {
    // The cast relies on the enum running without gaps from 0 to Sleep. A value placed after Sleep
    // would need a new loop bound to be covered.
    const std::string_view name = ToString(static_cast<AnimationState>(v));
    EXPECT_TRUE(visual->Animator()->HasState(name)) << name;
  }
}

TEST_F(CharacterLook, ChestsHaveNoShadowAndEveryIdItsOwnSkin) {
  for (const char* id : {"hero00", "mushroom", "chest", "chestLocked", "skeleton"}) {
    CharacterVisual* visual = CharacterVisual::Create(id, Element::None);
    // The prefix catches both chest and chestLocked, the two ids here that go without a shadow.
    const bool chest = std::string(id).starts_with("chest");
    EXPECT_EQ(Active(Child(*visual, "Shadow")), !chest) << id;
    EXPECT_EQ(visual->GetIdleSprite(), CharacterSkin::Load(CharacterVisual::GetSkinPath(id))->Idle)
        << id;
  }
}

TEST_F(CharacterLook, AMissingSkinWarnsAndKeepsThePictures) {
  CharacterVisual* visual = CharacterVisual::Create("mushroom", Element::A);
  const std::string before = visual->GetIdleSprite();
  visual->ApplySkin("Characters/nobodySkin", true);
  EXPECT_TRUE(log->Contains("Can't find SKIN Characters/nobodySkin"));
  EXPECT_EQ(visual->GetIdleSprite(), before);
  // The null skin is handed straight to the renderer, past the lookup by path, so this reaches a
  // second guard with a warning of its own.
  visual->Renderer()->ApplySkin(nullptr, false);
  EXPECT_TRUE(log->Contains("Can't ApplySkin. Null value."));
  EXPECT_EQ(visual->GetIdleSprite(), before);

  // The petrified look is a skin applied over the figure's own.
  visual->ApplySkin(CharacterVisual::GetSkinPath("HeroPetrified"), false);
  EXPECT_EQ(visual->GetIdleSprite(), CharacterSkin::Load("Characters/HeroPetrifiedSkin")->Idle);
  // The figure still knows its own skin after another was laid over it; otherwise there would be
  // nothing to go back to.
  visual->ApplyDefaultSkin();
  EXPECT_EQ(visual->GetIdleSprite(), before);
}

TEST_F(CharacterLook, EveryPlayHidesAllEighteenPosesFirst) {
  TestFigure* figure = MakeFigure("dragon");
  CharacterVisual& visual = *figure->Visual();
  struct Case {
    AnimationState anim;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {AnimationState::Idle, {"idle"}},
      {AnimationState::Run, {"run1"}},
      {AnimationState::Death, {"death0"}},
      {AnimationState::Dodge, {"dodge"}},
      {AnimationState::DamagedBig, {"damaged2"}},
      {AnimationState::AttackMelee, {"attack1"}},
      {AnimationState::IdleWeaponFound, {"weaponFound"}},
  };
  for (const Case& c : cases) {
    // Switching all the renderers on first makes the check strict: a pose that the play does not
    // hide shows up as an extra name in the list.
    for (engine::SpriteRenderer* pose : visual.Renderer()->poses()) pose->SetEnabled(true);
    figure->Play(c.anim);
    EXPECT_EQ(Shown(visual), c.shown) << ToString(c.anim);
  }
  // The frames of a state follow one another.
  figure->Play(AnimationState::Run);
  // Long enough for run1 to give way to run2. The list has a single entry, so the earlier frame
  // must have been hidden as well.
  driver.RunFor(0.155);
  EXPECT_EQ(Shown(visual), std::vector<std::string>{"run2"});

  // An inactive figure plays nothing.
  figure->Play(AnimationState::Idle);
  // Idle was played just before, so an ignored Dodge can be told from one that took effect.
  visual.gameObject().SetActive(false);
  figure->Play(AnimationState::Dodge);
  EXPECT_EQ(visual.Animator()->currentStateName(), "Idle");
}

TEST_F(CharacterLook, AWeaponInHandPicksItsVariantOfThePose) {
  TestFigure* hero = MakeFigure("hero00", Element::None, nullptr, true);
  const WeaponConfig gloveRow = MakeWeaponConfig("weapon04");
  WeaponData glove(gloveRow);
  const WeaponConfig kunaiRow = MakeWeaponConfig("weapon09", Element::C, Element::E, Element::None,
                                                 0.1f, 1, WeaponType::Ranged);
  WeaponData kunai(kunaiRow);
  const WeaponConfig swordRow = MakeWeaponConfig("weapon01");
  WeaponData sword(swordRow);
  struct Case {
    WeaponData* weapon;
    bool petrified;
    AnimationState anim;
    const char* want;
  };
  // A variant is used when the weapon has one for that pose and the figure is not petrified. So
  // weapon04 changes Idle but not Dodge, stone brings back the plain Idle, and weapon01 or an
  // empty hand leaves the pose as asked.
  const Case cases[] = {
      {&glove, false, AnimationState::Idle, "IdleWeapon04"},
      {&glove, false, AnimationState::Jump, "JumpWeapon04"},
      {&glove, false, AnimationState::AttackMelee, "AttackMeleeWeapon04"},
      {&glove, false, AnimationState::Dodge, "Dodge"},
      {&glove, true, AnimationState::Idle, "Idle"},
      {&kunai, false, AnimationState::IdleRanged, "IdleRangedWeapon09"},
      {&kunai, false, AnimationState::JumpPeakReached, "JumpPeakReachedWeapon09"},
      {&kunai, false, AnimationState::AttackRanged, "AttackRangedWeapon09"},
      {&sword, false, AnimationState::Idle, "Idle"},
      {nullptr, false, AnimationState::Jump, "Jump"},
  };
  for (const Case& c : cases) {
    hero->currentWeapon = c.weapon;
    hero->SetPetrified(nullptr, c.petrified);
    // Sleep is none of the expected poses, so a play that did nothing would leave it showing and
    // fail the check.
    hero->Visual()->Animator()->Play("Sleep");
    hero->Play(c.anim);
    EXPECT_EQ(hero->Visual()->Animator()->currentStateName(), c.want)
        << ToString(c.anim) << (c.petrified ? " petrified" : "");
  }
  // The plain JumpPeakReached is never played.
  hero->currentWeapon = &sword;
  // Dodge marks the starting point. weapon01 has no variant of JumpPeakReached, so the request
  // after it must leave Dodge in place.
  hero->Play(AnimationState::Dodge);
  hero->Play(AnimationState::JumpPeakReached);
  EXPECT_EQ(hero->Visual()->Animator()->currentStateName(), "Dodge");
  // The first argument is a state name to look up and the second the fallback. IdleWeapon04 exists
  // and wins over Run, while IdleWeapon01 does not exist, so Run comes back.
  EXPECT_EQ(Character::GetOverrideAnim("IdleWeapon04", AnimationState::Run),
            AnimationState::IdleWeapon04);
  EXPECT_EQ(Character::GetOverrideAnim("IdleWeapon01", AnimationState::Run), AnimationState::Run);
}

TEST_F(CharacterLook, TheIdlePoseDependsOnStoneAndTheWeapon) {
  TestFigure* hero = MakeFigure("hero00", Element::None, nullptr, true);
  const WeaponConfig bowRow =
      MakeWeaponConfig("weapon03", Element::E, Element::A, Element::None, 0, 1, WeaponType::Ranged);
  WeaponData bow(bowRow);
  EXPECT_EQ(hero->GetIdleAnimId(), AnimationState::Idle);
  hero->currentWeapon = &bow;
  EXPECT_EQ(hero->GetIdleAnimId(), AnimationState::IdleRanged);
  // The bow stays in hand, which shows that stone is considered before the weapon.
  hero->SetPetrified(nullptr, true);
  EXPECT_EQ(hero->GetIdleAnimId(), AnimationState::IdlePetrified);
}

TEST_F(CharacterLook, TargetSignsForAnElementDMonster) {
  TestFigure* monster = MakeFigure("skeleton", Element::D);
  CharacterVisual& visual = *monster->Visual();
  struct Case {
    const char* what;
    Element weak, critical;
    bool plain, weakSign, criticalSign;
  };
  // Exactly one sign is expected in each case. The plain triangle stands for a weapon whose weak
  // and critical elements both differ from the monster's.
  const Case cases[] = {
      {"critical against D", Element::C, Element::D, false, false, true},
      {"weak against D", Element::D, Element::A, false, true, false},
      {"neither", Element::A, Element::B, true, false, false},
  };
  for (const Case& c : cases) {
    // Nothing is hidden between the cases, so showing one sign must also take away the one before.
    visual.MovingPivotComponent()->ShowTargetSign(MakeWeaponConfig("w", c.weak, c.critical));
    EXPECT_EQ(Active(Child(visual, "target_triangle")), c.plain) << c.what;
    EXPECT_EQ(Active(Child(visual, "target_weak")), c.weakSign) << c.what;
    EXPECT_EQ(Active(Child(visual, "target_critical")), c.criticalSign) << c.what;
  }
  monster->HideTarget();
  for (const char* sign : {"target_triangle", "target_weak", "target_critical"})
    EXPECT_FALSE(Active(Child(visual, sign))) << sign;
}

TEST_F(CharacterLook, TheExclamationMarkShowsWhileWaitingToAttack) {
  TestFigure* monster = MakeFigure("snake", Element::B, grid.GetCell(2, 2));
  CharacterVisual& visual = *monster->Visual();
  engine::Object* mark = Child(visual, "ExclamationMark");
  // Waiting is remembered by the figure, not just drawn: HideTarget later consults it to decide
  // whether the mark returns.
  monster->SetWaitingToAttack();
  EXPECT_TRUE(Active(mark));
  EXPECT_EQ(mark->GetComponent<engine::Animator>()->currentStateName(), "ExclamationMark");
  visual.MovingPivotComponent()->ShowTargetSign(MakeWeaponConfig("w"));
  visual.HideExclamationMark();  // what the weapon shape's entry does
  monster->HideTarget();         // and its exit
  EXPECT_TRUE(Active(mark)) << "back when the shape leaves a waiting figure";
  engine::SpriteRenderer* shadow = visual.MovingPivotComponent()->Shadow();
  // Hiding the target also has to leave the ordinary shadow on and the selection shadow off.
  EXPECT_TRUE(shadow->enabled());
  EXPECT_FALSE(visual.MovingPivotComponent()->ShadowSelect()->enabled());
  monster->SetMovingForward();
  EXPECT_FALSE(Active(mark));
  // The same call that brought the mark back above must not do so now, because moving forward
  // ended the waiting.
  monster->HideTarget();
  EXPECT_FALSE(Active(mark)) << "not for a figure that is not waiting";
}

TEST_F(CharacterLook, AColourChangeInterruptedTakesTheNewColourFromWhereItWas) {
  TestFigure* figure = MakeFigure("frog");
  CharacterVisual& visual = *figure->Visual();
  // Poses are reached by index here: 8, counted from zero, is the place Idle takes in the list of
  // skin sprites in the first test of this class. Reordering the poses would break this and the
  // fade and blink tests.
  const engine::SpriteRenderer* idle = visual.Renderer()->poses()[8];
  visual.SetColor({1, 0, 0, 1}, 1.0f);
  driver.RunFor(0.5);
  // Going from white to red takes green from 1 to 0, so half of the one second gives 0.5. The
  // tolerance allows for the size of a frame.
  EXPECT_NEAR(idle->color().g, 0.5f, 0.02f) << "halfway from white to red";
  // A duration of 0 sets the colour inside the call, without waiting for a frame.
  visual.SetColor({0, 0, 1, 1}, 0);
  EXPECT_EQ(idle->color(), (engine::Color{0, 0, 1, 1}));
  // Together with the first 0.5 s this makes 1.2 s, past the planned end of the change to red. Had
  // that change survived, it would have painted over the blue by now.
  driver.RunFor(0.7);
  EXPECT_EQ(idle->color(), (engine::Color{0, 0, 1, 1})) << "the first change stopped";
  EXPECT_EQ(visual.WeaponSprite()->color(), (engine::Color{0, 0, 1, 1}));
  const engine::Color shadow = visual.MovingPivotComponent()->Shadow()->color();
  EXPECT_EQ(shadow.b, 0) << "the shadow is tinted, so it stays dark";
  // The shadow keeps its own partial opacity although the new colour has an alpha of 1.
  EXPECT_NEAR(shadow.a, 0.45f, 1e-6f);

  visual.SetColor({1, 1, 1, 1}, 0.25f);
  driver.RunFor(0.3);
  // Equality without a tolerance: 0.3 s is past the 0.25 s of the change, and the last step must
  // land on the target and not merely near it.
  EXPECT_EQ(idle->color(), engine::Color::white()) << "the end colour exactly";
}

TEST_F(CharacterLook, FadesCarryTheStatusBarAndUiTweensNeedOne) {
  auto screens = std::make_unique<RecordingBattleScreens>();
  // Taken before the pointer is moved away. The move passes on ownership but leaves the object
  // where it is, so the reference stays usable while the screens are installed.
  RecordingBattleScreens& recorded = *screens;
  BattleScreens::Set(std::move(screens));
  TestFigure* figure = MakeFigure("ghost");
  CharacterVisual& visual = *figure->Visual();
  // Callers have to expect a null tween when the figure has no bar to fade.
  EXPECT_EQ(visual.HideUI(), nullptr) << "no status bar";
  EXPECT_EQ(visual.ShowUI(), nullptr);

  // From here on the recorder has a bar to offer, so the same calls now return a tween and change
  // the recorded alpha.
  recorded.bar = engine::Object::Create("Bar");
  visual.FadeOut();
  driver.RunFor(0.25);
  EXPECT_EQ(visual.Renderer()->poses()[8]->color().a, 0);
  // The bar's alpha follows the figure's, so both reach 0 from one call.
  EXPECT_EQ(recorded.alpha, 0);
  visual.FadeIn();
  driver.RunFor(0.25);
  EXPECT_EQ(visual.Renderer()->poses()[8]->color().a, 1);
  EXPECT_EQ(recorded.alpha, 1);

  figure->SetWaitingToAttack();
  ASSERT_TRUE(Active(Child(visual, "ExclamationMark")));
  engine::TweenPtr hide = visual.HideUI();
  ASSERT_NE(hide, nullptr);
  // No frame has run since HideUI, so the mark goes at once and does not fade along with the bar.
  EXPECT_FALSE(Active(Child(visual, "ExclamationMark"))) << "hidden first";
  EXPECT_FLOAT_EQ(hide->Duration(), 0.1f);
  // Slightly more than the tween's 0.1 s, so that it is over whatever the frame boundaries.
  driver.RunFor(0.12);
  EXPECT_EQ(recorded.alpha, 0);
  visual.ShowUI();
  driver.RunFor(0.12);
  EXPECT_EQ(recorded.alpha, 1);
  // The screens are set through a static call and would outlast this test, so the recorder is
  // taken out again; it must not be used after this line.
  BattleScreens::Set(nullptr);
}

TEST_F(CharacterLook, ThePlainScreensKeepTheBarAlphaOnItsCanvasGroup) {
  TestFigure* figure = MakeFigure("eye");
  // The bar is an ordinary object that the plain screens recognise by its name beneath the
  // figure's moving pivot.
  engine::Object* bar =
      engine::Object::Create(PlainBattleScreens::StatusBarName, figure->Visual()->MovingPivot);
  engine::TweenPtr hide = figure->Visual()->HideUI();
  ASSERT_NE(hide, nullptr);
  driver.RunFor(0.15);
  // The test adds no canvas group itself; it is there because fading the bar needs one to hold the
  // alpha.
  ASSERT_NE(bar->GetComponent<engine::CanvasGroup>(), nullptr);
  EXPECT_EQ(bar->GetComponent<engine::CanvasGroup>()->alpha(), 0);
}

TEST_F(CharacterLook, ABlinkRunsUntilStopped) {
  TestFigure* figure = MakeFigure("leech");
  CharacterVisual& visual = *figure->Visual();
  visual.StartFlash();
  EXPECT_TRUE(visual.IsAnimating());
  EXPECT_TRUE(figure->IsAnimating());
  driver.RunFor(0.33);
  // At game time t: s = sin(pi/2 p) with p = 1 - |clamp(1.5 t mod 2, 0, 2) - 1|; alpha 1 - s.
  const float t = engine::Time::time();
  // A triangle wave over game time with a period of 2 / 1.5, about 1.33 s. At t = 0.33 the product
  // is 0.495, its distance from 1 is 0.505 and p is 0.495; the sine is then about 0.70 and the
  // alpha about 0.30.
  const float p = 1 - std::fabs(std::fmod(t * 1.5f, 2.0f) - 1);
  const float want = 1 - std::sin(3.14159265f / 2 * p);
  EXPECT_NEAR(visual.Renderer()->poses()[8]->color().a, want, 0.02f);
  // The blink has no end of its own, so IsAnimating stays true until this call.
  visual.StopFlash();
  EXPECT_FALSE(visual.IsAnimating());
}

}  // namespace
