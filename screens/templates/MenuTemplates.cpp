/*
 * Builds the templates of the main menu: the loot bars, the notification banner, the hero box, the
 * world page with its popup, the page selector, the quest list and the museum cards. Register
 * hands the builders to the engine's resources under their template names, and a builder later
 * receives a bare root object to fill. It first creates the named child objects, then mostly looks
 * the widgets up again by path into a Fields struct, and adds the screen's own component last,
 * once its parts exist. Child names are therefore a contract: renaming one means changing the
 * paths that mention it.
 */
#include "screens/templates/MenuTemplates.h"

#include <string>

#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "screens/UIBadge.h"
#include "screens/UICurrentHeroBox.h"
#include "screens/UIGameButton.h"
#include "screens/UIGameButtonStyle.h"
#include "screens/UILootBar.h"
#include "screens/UIMenuHudNotification.h"
#include "screens/UIMenuHudPanel.h"
#include "screens/UIMonsterCard.h"
#include "screens/UIMuseumPanel.h"
#include "screens/UINextWorldPopup.h"
#include "screens/UINotificationNewWeapon.h"
#include "screens/UINotificationQuestCompleted.h"
#include "screens/UIQuestBox.h"
#include "screens/UIQuestPopup.h"
#include "screens/UIStatusBarCharacter.h"
#include "screens/UIWorldPage.h"
#include "screens/UIWorldRenderer.h"
#include "screens/UIWorldSelector.h"
#include "screens/templates/BattleTemplates.h"
#include "screens/templates/TemplateParts.h"

namespace MenuTemplates {
namespace {

using namespace TemplateParts;
using engine::Color;
using engine::Object;
using engine::RectTransform;
using engine::Vec2;

// Besides the display bars, this colour backs the loot bars, the quest box and the monster frame,
// so changing it reaches all of those.
constexpr Color kBarBack{0.06f, 0.08f, 0.12f, 0.85f};
// Shared by the slider fills and the plain fill image of the new weapon notice, which keeps the
// two notification faces alike.
constexpr Color kBarFill{0.35f, 0.75f, 0.25f, 1};
constexpr Color kButtonColor{0.20f, 0.55f, 0.20f, 1};

// A rect anchored at a point of its parent (pivot there too).
RectTransform* At(Object& parent, std::string name, Vec2 anchor, Vec2 size, Vec2 pos) {
  RectTransform* rt = Rect(parent, std::move(name), size, pos);
  // Anchor and pivot are the same point, so pos is the distance between matching points of child
  // and parent. With {0.5, 1} and y -40, the child's top edge lies 40 below the parent's top edge,
  // whatever the height of either.
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(anchor);
  return rt;
}

// A display bar: a dark back, a fill rect that follows the value; not interactable.
engine::Slider* Bar(Object& parent, std::string name, Vec2 size, Vec2 pos) {
  RectTransform* rt = Rect(parent, std::move(name), size, pos);
  Fill(*rt, kBarBack);
  // The name "Fill" is part of the bar's contract: the notification builder reaches this image
  // through the path "Slider/Fill".
  RectTransform* fill = RectTransform::Create("Fill", &rt->gameObject());
  // Both anchors have x 0, so the fill hangs on the left edge over the bar's full height and has
  // no width of its own; the slider supplies the width once it is given this rect.
  fill->SetAnchors({0, 0}, {0, 1});
  fill->Stretch();
  Fill(*fill, kBarFill)->SetRaycastTarget(false);
  auto* slider = rt->gameObject().AddComponent<engine::Slider>();
  slider->SetFillRect(fill);
  slider->SetInteractable(false);
  return slider;
}

// Creates only the visuals. BuildMenuHudPanel adds the UILootBar afterwards, finding the three
// children by the names given here, so the bar and its component have to be changed together.
void BuildLootBar(Object& parent, const std::string& name, Vec2 pos) {
  RectTransform* rt = At(parent, name, {0.5f, 1}, {420, 110}, pos);
  Fill(*rt, kBarBack);
  Picture(*Rect(rt->gameObject(), "Icon", {96, 96}, {-150, 0}), "");
  Text(*Rect(rt->gameObject(), "Amount", {300, 100}, {50, 0}), "0", 60);
  Text(*Rect(rt->gameObject(), "Generation", {300, 40}, {50, -70}), "", 36);
}

// The root covers its parent so that the bars can hang from the top edge. At 420 wide and centred
// on -240 and 240, the bars span -450 to -30 and 30 to 450, which leaves a gap of 60 in the
// middle.
void BuildMenuHudPanel(Object& root) {
  RectTransform* rt = RectTransform::Of(root);
  rt->SetAnchors({0, 0}, {1, 1});
  rt->Stretch();
  BuildLootBar(root, "CoinsBar", {-240, -40});
  BuildLootBar(root, "RubyBar", {240, -40});
  const std::string_view t = kMenuHudPanel;
  UILootBar* bars[2] = {};
  // These have to match the names passed to BuildLootBar above, as the loop finds the bars by
  // them, and their order decides which bar becomes the panel's first argument.
  const char* names[2] = {"CoinsBar", "RubyBar"};
  for (int i = 0; i < 2; ++i) {
    const std::string n = names[i];
    UILootBar::Fields f;
    f.lootAmountText = Find<engine::Label>(root, t, n + "/Amount", "_lootAmountText");
    f.lootGenerationAmountText =
        Find<engine::Label>(root, t, n + "/Generation", "_lootGenerationAmountText");
    f.lootIcon = Find<engine::Image>(root, t, n + "/Icon", "_lootIcon");
    // The result of Find is used without a check, which holds only because BuildLootBar has
    // already created a child with this exact name.
    bars[i] = root.Find(n)->AddComponent<UILootBar>(f);
  }
  // The two arguments have the same type, so the compiler would not notice a swap: coins come
  // first, ruby second.
  root.AddComponent<UIMenuHudPanel>(bars[0], bars[1]);
}

// One banner holds two faces, a completed quest and a new weapon, stretched over the same area.
// The root stays active while the banner and both faces start switched off, and the component on
// the root receives the banner's rect and the component of each face.
void BuildMenuHudNotification(Object& root) {
  RectTransform* rt = RectTransform::Of(root);
  rt->SetAnchors({0, 0}, {1, 1});
  rt->Stretch();
  // Hangs from the top edge; an anchored height of its own height puts it out of view.
  RectTransform* banner = At(root, "MainPanel", {0.5f, 1}, {1000, 260}, {0, -170});
  Fill(*banner, kPanelColor);
  Object& b = banner->gameObject();
  RectTransform* quest = Stretched(b, "QuestCompleted");
  Picture(*Rect(quest->gameObject(), "MonsterImage", {200, 200}, {-370, 0}), "");
  Bar(quest->gameObject(), "Slider", {600, 50}, {90, -50});
  Text(*Rect(quest->gameObject(), "Text", {600, 90}, {90, 50}), "QUEST COMPLETED!", 56);
  RectTransform* weapon = Stretched(b, "NewWeapon");
  Picture(*Rect(weapon->gameObject(), "Shadow", {200, 200}, {-370, 0}), "");
  // A plain image stands here in the size and place of the quest face's slider. This face has no
  // Slider component, so its component is given the image itself.
  Fill(*Rect(weapon->gameObject(), "Fill", {600, 50}, {90, -50}), kBarFill);
  Text(*Rect(weapon->gameObject(), "Text", {600, 90}, {90, 50}), "NEW WEAPON!", 56);
  // Both faces cover the whole banner, so either one left active would be drawn together with the
  // other as soon as the banner is shown.
  quest->gameObject().SetActive(false);
  weapon->gameObject().SetActive(false);
  const std::string_view t = kMenuHudNotification;
  UINotificationQuestCompleted::Fields q;
  // These lookups run after the faces were switched off, so they count on a path reaching inactive
  // objects.
  q.monsterImage =
      Find<engine::Image>(root, t, "MainPanel/QuestCompleted/MonsterImage", "_monsterImage");
  q.missionSliderFillImage = Find<engine::Image>(root, t, "MainPanel/QuestCompleted/Slider/Fill",
                                                 "_missionSliderFillImage");
  q.text = Find<engine::Label>(root, t, "MainPanel/QuestCompleted/Text", "_text");
  q.slider = Find<engine::Slider>(root, t, "MainPanel/QuestCompleted/Slider", "_slider");
  UIMenuHudNotification::Fields f;
  f.mainPanel = banner;
  f.questCompleted = quest->gameObject().AddComponent<UINotificationQuestCompleted>(q);
  f.newWeapon = weapon->gameObject().AddComponent<UINotificationNewWeapon>(
      Find<engine::Image>(root, t, "MainPanel/NewWeapon/Shadow", "_weaponShadowImage"),
      Find<engine::Image>(root, t, "MainPanel/NewWeapon/Fill", "_missionSliderFillImage"));
  // The banner goes off before its owner is added, so whatever that component does on being added
  // already finds it hidden.
  b.SetActive(false);
  root.AddComponent<UIMenuHudNotification>(f);
}

// Part of this box comes from another template: the health bar is instantiated from
// BattleTemplates, so that template has to be registered before a hero box is created.
void BuildCurrentHeroBox(Object& root) {
  RectTransform* rt = RectTransform::Of(root);
  rt->SetSizeDelta({520, 300});
  Fill(*rt, kPanelColor);
  Text(*Rect(root, "Level", {240, 80}, {-120, 90}), "Lv. 0", 56);
  UIGameButton* upgrade =
      Button(root, "UpgradeButton", {300, 120}, {0, -70}, "", kButtonColor, "", 48);
  // The price is a child of the button, so it moves and hides with it, and its lookup path starts
  // with "UpgradeButton/".
  Text(*Rect(upgrade->gameObject(), "Price", {280, 60}, {0, -30}), "", 44);
  Button(root, "InstantHealButton", {120, 120}, {190, 90}, "", kCloseColor, "+", 64);
  engine::Object* bar = engine::Resources::Instantiate(BattleTemplates::kHeroStatusBar, &root);
  if (bar) {
    // The lookup of _heroHpBar below goes by this name, not by the name the instance arrives with.
    // Without the rename the path "HeroHpBar" would not lead to it.
    bar->SetName("HeroHpBar");
    engine::RectTransform::Of(*bar)->SetAnchoredPosition({0, 210});
  }
  const std::string_view t = kCurrentHeroBox;
  UICurrentHeroBox::Fields f;
  f.upgradeButton = Find<UIGameButton>(root, t, "UpgradeButton", "_upgradeButton");
  f.instantHealButton = Find<UIGameButton>(root, t, "InstantHealButton", "_instantHealButton");
  f.upgradePriceText = Find<engine::Label>(root, t, "UpgradeButton/Price", "_upgradePriceText");
  f.levelText = Find<engine::Label>(root, t, "Level", "_levelText");
  f.heroHpBar = Find<UIStatusBarCharacter>(root, t, "HeroHpBar", "_heroHpBar");
  root.AddComponent<UICurrentHeroBox>(f);
}

// A badge: a small red dot whose image bobs.
UIBadge* Badge(Object& parent, Vec2 pos) {
  // The component sits on the holder and is given the dot, so the dot can move while the holder
  // keeps the badge's place on its button.
  RectTransform* holder = Rect(parent, "Badge", {60, 60}, pos);
  engine::Image* dot = Fill(*Rect(holder->gameObject(), "Dot", {60, 60}), kCloseColor);
  dot->SetRaycastTarget(false);
  // Only the image is disabled, not its object, so a new badge is invisible until the image is
  // enabled again.
  dot->SetEnabled(false);
  return holder->gameObject().AddComponent<UIBadge>(dot);
}

// Builds the popup inside the world page instead of as a template of its own. That is why the
// lookups start from the page, their paths begin with "NextWorldPopup/", and they carry the world
// page's template name.
void BuildNextWorldPanel(Object& page) {
  RectTransform* rt = Rect(page, "NextWorldPopup", {1000, 900}, {0, -300});
  // Fully transparent, so it draws nothing, yet it gives the popup's whole area an image that
  // touches can land on.
  Fill(*rt, {0, 0, 0, 0});
  Object& root = rt->gameObject();
  Text(*Rect(root, "Title", {960, 110}, {0, 380}), "", 68);
  RectTransform* state = Rect(root, "MissionStateBox", {1000, 760}, {0, -60});
  Fill(*state, kPanelColor);
  for (int i = 0; i < 3; ++i) {
    const std::string n = "Mission" + std::to_string(i + 1);
    // The rows are 220 high and 240 apart: i = 0, 1, 2 gives y 240, 0 and -240, with 20 free
    // between neighbours.
    RectTransform* m = Rect(state->gameObject(), n, {940, 220}, {0, 240.0f - 240.0f * i});
    Text(*Rect(m->gameObject(), "Text", {900, 80}, {0, 55}), "", 44, kMaterialNoOutline);
    Bar(m->gameObject(), "Slider", {700, 50}, {-100, -45});
    Text(*Rect(m->gameObject(), "Progress", {200, 60}, {370, -45}), "", 40);
  }
  // Has the same size and place as MissionStateBox and is created after it, so it covers it while
  // both are active. Neither is switched off here; both are handed to the component.
  RectTransform* notReady = Rect(root, "NotReadyBox", {1000, 760}, {0, -60});
  Fill(*notReady, kPanelColor);
  Text(*Rect(notReady->gameObject(), "Text", {900, 200}), "UNLOCK THE WORLD BEFORE", 56);
  const std::string_view t = kWorldPage;
  UINextWorldPopup::Fields f;
  f.titleText = Find<engine::Label>(page, t, "NextWorldPopup/Title", "_titleText");
  for (int i = 0; i < 3; ++i) {
    // Names count from 1 and the array from 0: i = 0 looks up "Mission1" for the fields
    // "_mission1Text", "_mission1ProgressText" and "_mission1Slider" and stores them in
    // missions[0].
    const std::string m = "NextWorldPopup/MissionStateBox/Mission" + std::to_string(i + 1);
    const std::string k = "_mission" + std::to_string(i + 1);
    f.missions[static_cast<size_t>(i)].text = Find<engine::Label>(page, t, m + "/Text", k + "Text");
    f.missions[static_cast<size_t>(i)].progressText =
        Find<engine::Label>(page, t, m + "/Progress", k + "ProgressText");
    f.missions[static_cast<size_t>(i)].slider =
        Find<engine::Slider>(page, t, m + "/Slider", k + "Slider");
  }
  f.missionStateBox = page.Find("NextWorldPopup/MissionStateBox");
  f.notReadyBox = page.Find("NextWorldPopup/NotReadyBox");
  root.AddComponent<UINextWorldPopup>(f);
}

// Creation order is drawing order here: the art comes first and stays at the back, the buttons
// follow, and the next world popup is built last so that it lies over them.
void BuildWorldPage(Object& root) {
  RectTransform* rt = RectTransform::Of(root);
  rt->SetSizeDelta({1080, 1920});
  // The world's art, behind everything else of the page.
  RectTransform* art = Stretched(root, "World");
  engine::Image* background = Picture(*Rect(art->gameObject(), "Background", {1080, 1920}), "");
  engine::Image* top = Picture(*Rect(art->gameObject(), "OverlayTop", {1080, 360}), "");
  engine::Image* bottom = Picture(*Rect(art->gameObject(), "OverlayBottom", {1080, 360}), "");
  // The art fills the page, so it must not catch touches. Otherwise a swipe begun on the
  // background would land on the picture and not on the selector's own clear image.
  for (engine::Image* image : {background, top, bottom}) image->SetRaycastTarget(false);
  Object* holder = Object::Create("FXHolder", &art->gameObject());
  // Filled by position. The three images share one type, so a changed order would still compile
  // and put the pictures in the wrong roles.
  UIWorldRenderer::Fields w{background, top, bottom, holder};
  UIWorldRenderer* renderer = art->gameObject().AddComponent<UIWorldRenderer>(w);
  // Where the hero stands.
  Rect(root, "Target", {10, 10}, {0, 60});
  UIGameButton* quest =
      Button(root, "QuestButton", {200, 200}, {-380, 420}, "", kPanelColor, "", 40);
  // The picture covers most of the button, so it is taken out of hit testing and presses land on
  // the button's own image.
  Picture(*Rect(quest->gameObject(), "QuestImage", {160, 160}), "")->SetRaycastTarget(false);
  UIBadge* questBadge = Badge(quest->gameObject(), {80, 80});
  UIGameButton* next =
      Button(root, "NextWorldButton", {200, 200}, {420, 0}, "", kButtonColor, "", 48);
  // The completion figure and the arrow take the place of the button's built-in caption. The
  // caption object is kept but switched off, and this line relies on Button naming it "Label".
  next->gameObject().FindChild("Label")->SetActive(false);
  Text(*Rect(next->gameObject(), "Completion", {190, 80}, {0, -40}), "0%", 48);
  Text(*Rect(next->gameObject(), "Arrow", {190, 90}, {0, 40}), ">", 80);
  UIBadge* nextBadge = Badge(next->gameObject(), {80, 80});
  // Has to run before the lookups below, since _nextWorldPopup is the component this call adds.
  BuildNextWorldPanel(root);
  const std::string_view t = kWorldPage;
  UIWorldPage::Fields f;
  f.nextWorldPopup = Find<UINextWorldPopup>(root, t, "NextWorldPopup", "_nextWorldPopup");
  f.nextWorldButton = Find<UIGameButton>(root, t, "NextWorldButton", "_nextWorldButton");
  f.questButton = Find<UIGameButton>(root, t, "QuestButton", "_questButton");
  f.questImage = Find<engine::Image>(root, t, "QuestButton/QuestImage", "_questImage");
  // The badges are passed on as pointers from Badge, without a lookup. Both objects are called
  // "Badge" and differ only in their parent button.
  f.questBadge = questBadge;
  f.nextWorldBadge = nextBadge;
  f.nextWorldUnlockCompletionText =
      Find<engine::Label>(root, t, "NextWorldButton/Completion", "_nextWorldUnlockCompletionText");
  f.worldRenderer = renderer;
  f.target = Find<RectTransform>(root, t, "Target", "_target");
  root.AddComponent<UIWorldPage>(f);
}

void BuildWorldSelector(Object& root) {
  RectTransform* rt = RectTransform::Of(root);
  rt->SetAnchors({0, 0}, {1, 1});
  rt->Stretch();
  // Takes the swipes that start where no page part is.
  Fill(*rt, {0, 0, 0, 0});
  // The selector takes the page view in its constructor, so the view has to be added first.
  auto* view = root.AddComponent<engine::PageView>();
  root.AddComponent<UIWorldSelector>(view);
}

// The middle of the box holds alternatives in one place: the locked, done and description parts
// share a size and position, and the claim button lies over them. All are built active and given
// to the component, so a fresh box shows them on top of each other until some are switched off.
void BuildQuestBox(Object& root) {
  RectTransform* rt = RectTransform::Of(root);
  rt->SetSizeDelta({860, 220});
  Fill(*rt, kBarBack);
  Picture(*Rect(root, "MonsterImage", {180, 180}, {-320, 0}), "")->SetRaycastTarget(false);
  RectTransform* status = Rect(root, "StatusBox", {480, 200}, {20, 0});
  RectTransform* locked = Rect(status->gameObject(), "Locked", {480, 200});
  Text(*Stretched(locked->gameObject(), "Text"), "KILL IT ONCE TO UNLOCK", 40, kMaterialNoOutline);
  RectTransform* done = Rect(status->gameObject(), "Done", {480, 200});
  Text(*Stretched(done->gameObject(), "Text"), "DONE!", 56);
  RectTransform* description = Rect(status->gameObject(), "Description", {480, 200});
  Text(*Rect(description->gameObject(), "Text", {470, 90}, {0, 45}), "", 40, kMaterialNoOutline);
  Text(*Rect(description->gameObject(), "Progress", {200, 60}, {150, -50}), "", 40);
  // A child of the root, not of StatusBox, so hiding the description does not hide it. It spans x
  // -220 to 80, while the progress text inside StatusBox is centred on 20 + 150 = 170, to its
  // right.
  Bar(root, "Slider", {300, 40}, {-70, -50});
  Button(root, "ClaimButton", {300, 140}, {20, 0}, "", kButtonColor, "CLAIM", 56);
  UIGameButton* chest = Button(root, "ChestButton", {150, 150}, {340, 10}, "", kPanelColor, "", 40);
  Picture(*Rect(chest->gameObject(), "RewardImage", {120, 120}), "UI/lootChest")
      ->SetRaycastTarget(false);
  Text(*Rect(root, "RewardTitle", {200, 50}, {340, -85}), "REWARD", 36);
  // An empty marker that moves with the chest. The chest's {340, 10} plus {-200, 160} puts it at
  // {140, 170} in the box, above the top edge at 110.
  Rect(chest->gameObject(), "RewardInfoPivot", {10, 10}, {-200, 160});
  const std::string_view t = kQuestBox;
  UIQuestBox::Fields f;
  f.questStatusBoxDone = root.Find("StatusBox/Done");
  f.questStatusBoxLocked = root.Find("StatusBox/Locked");
  f.questStatusBoxDescription = root.Find("StatusBox/Description");
  f.statusBox = status ? &status->gameObject() : nullptr;
  f.questDescriptionText =
      Find<engine::Label>(root, t, "StatusBox/Description/Text", "_questDescriptionText");
  f.rewardTitle = Find<engine::Label>(root, t, "RewardTitle", "_rewardTitle");
  f.missionProgressText =
      Find<engine::Label>(root, t, "StatusBox/Description/Progress", "_missionProgressText");
  f.monsterImage = Find<engine::Image>(root, t, "MonsterImage", "_monsterImage");
  f.rewardImage = Find<engine::Image>(root, t, "ChestButton/RewardImage", "_rewardImage");
  f.missionSlider = Find<engine::Slider>(root, t, "Slider", "_missionSlider");
  f.claimButton = Find<UIGameButton>(root, t, "ClaimButton", "_claimButton");
  f.chestButton = Find<UIGameButton>(root, t, "ChestButton", "_chestButton");
  f.rewardInfoPivot = root.Find("ChestButton/RewardInfoPivot");
  root.AddComponent<UIQuestBox>(f);
}

// The popup has three layers in order of creation: the black mask over the whole area, the
// container with the title and the quest list, and the reward info, which lies over the list.
void BuildQuestPopup(Object& root) {
  RectTransform* rt = RectTransform::Of(root);
  rt->SetAnchors({0, 0}, {1, 1});
  rt->Stretch();
  Fill(*Stretched(root, "BGMask"), Color::black());
  RectTransform* main = Rect(root, "MainContainer", {960, 1500});
  Fill(*main, kPanelColor);
  // The group sits on the container and not on the root, so an alpha set on it fades the window
  // and leaves the black mask as it is.
  main->gameObject().AddComponent<engine::CanvasGroup>();
  Object& m = main->gameObject();
  Text(*Rect(m, "Title", {800, 120}, {0, 670}), "QUESTS", 72);
  Button(m, "CloseButton", {110, 110}, {420, 690}, "", kCloseColor, "X", 64);
  Text(*Rect(m, "NewQuestTimer", {800, 70}, {0, 580}), "-", 44, kMaterialNoOutline);
  RectTransform* content = Rect(m, "Content", {900, 1300}, {0, -80});
  auto* layout = content->gameObject().AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 20;
  layout->childAlignment = engine::TextAnchor::UpperCenter;
  // The list keeps its fixed height of 1300 instead of following its children. Five children as
  // tall as the quest box template take 5 * 220 + 4 * 20 = 1180; a sixth would need 1420 and run
  // past the end.
  layout->fitHeight = false;
  RectTransform* info = Rect(m, "RewardInfo", {360, 220});
  Fill(*info, kFieldColor);
  // The panel itself is the button, so a press anywhere on it counts, and the lookup for
  // _rewardInfoButton names the panel and not a child.
  UIGameButton* infoButton = info->gameObject().AddComponent<UIGameButton>();
  (void)infoButton;
  engine::Label* coins =
      Text(*Rect(info->gameObject(), "Coins", {320, 80}, {0, 45}), "", 52, kMaterialNoOutline);
  engine::Label* cards =
      Text(*Rect(info->gameObject(), "Cards", {320, 80}, {0, -45}), "", 52, kMaterialNoOutline);
  // The panel is filled with the field colour, so both texts swap the colour Text gave them for
  // the one that goes with it.
  coins->SetColor(kFieldTextColor);
  cards->SetColor(kFieldTextColor);
  // Starts hidden; the component gets the object and its button, so it can show the panel when
  // needed.
  info->gameObject().SetActive(false);
  const std::string_view t = kQuestPopup;
  UIQuestPopup::Fields f;
  f.newQuestTimer = Find<engine::Label>(root, t, "MainContainer/NewQuestTimer", "_newQuestTimer");
  f.buttonClose = Find<UIGameButton>(root, t, "MainContainer/CloseButton", "_buttonClose");
  f.content = root.Find("MainContainer/Content");
  f.rewardInfo = root.Find("MainContainer/RewardInfo");
  f.coinAmountText =
      Find<engine::Label>(root, t, "MainContainer/RewardInfo/Coins", "_coinAmountText");
  f.cardsAmountText =
      Find<engine::Label>(root, t, "MainContainer/RewardInfo/Cards", "_cardsAmountText");
  f.rewardInfoButton = Find<UIGameButton>(root, t, "MainContainer/RewardInfo", "_rewardInfoButton");
  root.AddComponent<UIQuestPopup>(f);
}

void BuildMuseumPanel(Object& root) {
  RectTransform* rt = RectTransform::Of(root);
  rt->SetAnchors({0, 0}, {1, 1});
  rt->Stretch();
  auto* grid = root.AddComponent<engine::GridLayoutGroup>();
  // Equal to the size BuildMonsterCard gives its root, so a card keeps its proportions in the
  // grid; change the two together. Three columns take 3 * 320 + 2 * 20 = 1000 in width.
  grid->cellSize = {320, 420};
  grid->spacing = {20, 20};
  root.AddComponent<UIMuseumPanel>();
}

// The card as a whole is the button: background image, canvas group, style and button sit on the
// root, and the lookups for them below need them added first. The remaining parts are children
// that show the monster's state.
void BuildMonsterCard(Object& root) {
  RectTransform* rt = RectTransform::Of(root);
  rt->SetSizeDelta({320, 420});
  engine::Image* background = Fill(*rt, kPanelColor);
  (void)background;
  root.AddComponent<engine::CanvasGroup>();
  root.AddComponent<UIGameButtonStyle>();
  root.AddComponent<UIGameButton>();
  RectTransform* frame = Rect(root, "MonsterFrame", {280, 280}, {0, 50});
  // Frame, picture and overlay are decoration only. With hit testing off, a press in the middle of
  // the card lands on the root's image, which shares its object with the button.
  Fill(*frame, kBarBack)->SetRaycastTarget(false);
  Picture(*Rect(root, "MonsterImage", {260, 260}, {0, 50}), "")->SetRaycastTarget(false);
  // Created after the frame and the picture so that it covers both. Black at alpha 0.6 leaves 40
  // percent of their brightness.
  Fill(*Rect(root, "Overlay", {280, 280}, {0, 50}), {0, 0, 0, 0.6f})->SetRaycastTarget(false);
  Text(*Rect(root, "Level", {200, 50}, {0, 180}), "", 40);
  Text(*Rect(root, "Payment", {140, 50}, {-70, -120}), "", 40);
  Text(*Rect(root, "Timer", {140, 50}, {70, -120}), "", 36, kMaterialNoOutline);
  Text(*Rect(root, "Count", {60, 40}, {120, -170}), "", 32);
  // Spans x -140 to 80, which leaves the count text, from 90 to 150, free at its right.
  Bar(root, "CountSlider", {220, 24}, {-30, -170});
  Bar(root, "PaymentSlider", {280, 20}, {0, -90});
  // Lies across the rows of payment, timer and count, from y -180 to -100. It goes to the
  // component as an object, so it can be switched on or off as a whole.
  Text(*Rect(root, "LockedText", {300, 80}, {0, -140}), "NOT DISCOVERED YET", 34,
       kMaterialNoOutline);
  const std::string_view t = kMonsterCard;
  UIMonsterCard::Fields f;
  f.button = Find<UIGameButton>(root, t, "", "Button");
  f.overlayImage = Find<engine::Image>(root, t, "Overlay", "_overlayImage");
  f.monsterImage = Find<engine::Image>(root, t, "MonsterImage", "_monsterImage");
  f.backgroundImage = Find<engine::Image>(root, t, "", "_backgroundImage");
  f.levelText = Find<engine::Label>(root, t, "Level", "_levelText");
  f.coinsPaymentText = Find<engine::Label>(root, t, "Payment", "_coinsPaymentText");
  f.awakenTimerText = Find<engine::Label>(root, t, "Timer", "_awakenTimerText");
  f.monsterCountText = Find<engine::Label>(root, t, "Count", "_monsterCountText");
  f.monsterCountSlider = Find<engine::Slider>(root, t, "CountSlider", "_monsterCountSlider");
  f.paymentTimerSlider = Find<engine::Slider>(root, t, "PaymentSlider", "_paymentTimerSlider");
  f.lockedText = root.Find("LockedText");
  f.monsterFrame = root.Find("MonsterFrame");
  f.canvasGroup = Find<engine::CanvasGroup>(root, t, "", "_canvasGroup");
  root.AddComponent<UIMonsterCard>(f);
}

}  // namespace

// Only stores the builders; no object is created here. The next world popup has no entry because
// the world page builds it, and the hero status bar used by the hero box is not among these names,
// so it has to be registered elsewhere.
void Register() {
  engine::Resources::RegisterTemplate(std::string(kMenuHudPanel), BuildMenuHudPanel);
  engine::Resources::RegisterTemplate(std::string(kMenuHudNotification), BuildMenuHudNotification);
  engine::Resources::RegisterTemplate(std::string(kCurrentHeroBox), BuildCurrentHeroBox);
  engine::Resources::RegisterTemplate(std::string(kWorldPage), BuildWorldPage);
  engine::Resources::RegisterTemplate(std::string(kWorldSelector), BuildWorldSelector);
  engine::Resources::RegisterTemplate(std::string(kQuestBox), BuildQuestBox);
  engine::Resources::RegisterTemplate(std::string(kQuestPopup), BuildQuestPopup);
  engine::Resources::RegisterTemplate(std::string(kMuseumPanel), BuildMuseumPanel);
  engine::Resources::RegisterTemplate(std::string(kMonsterCard), BuildMonsterCard);
}

}  // namespace MenuTemplates
