/*
 * Builds the weapons and heroes pages, their boxes and popups, and the weapon unlocked panel as
 * object trees. Each builder first creates named children, then looks them up by path into a
 * Fields struct, and adds the screen's component to the root last, when there is something to hand
 * it. A child's name and its lookup path must therefore change together. The two pages and the
 * unlocked panel also instantiate other templates from this set, so those must be registered
 * before such a screen is built.
 */
#include "screens/templates/PageTemplates.h"

#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "screens/HeroBoxCard.h"
#include "screens/UIBadge.h"
#include "screens/UIGameButton.h"
#include "screens/UIGameButtonStyle.h"
#include "screens/UIHeroDetailsPopup.h"
#include "screens/UIHeroesPanel.h"
#include "screens/UIHeroesPanelBox.h"
#include "screens/UILockedWeaponsDetailsPopup.h"
#include "screens/UIWeaponUnlockedPanel.h"
#include "screens/UIWeaponsDetailsPopup.h"
#include "screens/UIWeaponsPanel.h"
#include "screens/UIWeaponsPanelBox.h"
#include "screens/templates/PageParts.h"
#include "screens/templates/TemplateParts.h"

namespace PageTemplates {
namespace {

using namespace TemplateParts;
using namespace PageParts;
using engine::Color;
using engine::Image;
using engine::Label;
using engine::Object;
using engine::RectTransform;
using engine::Vec2;

// Child positions in the box are offsets from its centre, so its edges are at x ±150 and y ±200.
// The badges, 56 high and centred at y 195, stick out 23 units above the top.
constexpr Vec2 kWeaponBoxSize{300, 400};
constexpr Vec2 kHeroBoxSize{900, 260};
// Colour channels run from 0 to 1, so byte values are divided by 255: 49 becomes about 0.19.
constexpr Color kLabelDark{49 / 255.f, 74 / 255.f, 87 / 255.f, 1};
constexpr Color kGradientIdle{0.62f, 0.62f, 0.62f, 1};
constexpr Color kGradientIdleTop{0.72f, 0.72f, 0.72f, 1};
constexpr Color kCardIconColor{0.95f, 0.75f, 0.25f, 1};
constexpr Color kButtonColor{0.20f, 0.62f, 0.32f, 1};
constexpr Color kEquipColor{0.22f, 0.45f, 0.80f, 1};
constexpr Color kArrowColor{0.30f, 0.90f, 0.40f, 1};
constexpr Color kBoxColor{0.98f, 0.95f, 0.90f, 1};
// At alpha 0.85 a little of the screen behind still shows through.
constexpr Color kDimColor{0, 0, 0, 0.85f};
constexpr Color kEmptyColor{0.80f, 0.76f, 0.70f, 1};

// A label in the box's dark colour.
Label* DarkText(Object& parent, std::string name, Vec2 size, Vec2 pos, std::string text,
                float fontSize) {
  Label* label = Words(*Rect(parent, std::move(name), size, pos), std::move(text), fontSize,
                       kMaterialNoOutline);
  label->SetColor(kLabelDark);
  return label;
}

// A game button with a second label "Price" under its caption.
UIGameButton* PriceButton(Object& parent, std::string name, Vec2 pos) {
  UIGameButton* button = Button(parent, std::move(name), {360, 150}, pos, "", kButtonColor, "", 52);
  // Relies on Button naming its caption child "Label"; the result is dereferenced at once, so that
  // name must stay in step with this lookup.
  RectTransform* label = RectTransform::Find(*button->gameObject().FindChild("Label"));
  // The caption moves to the upper half of the button to make room for the price. In a button 150
  // high it takes y 0 to 75, while the price, 60 high and centred at -40, takes -70 to -10.
  label->SetAnchors({0, 0.5f}, {1, 1});
  label->Stretch();
  Words(*Rect(button->gameObject(), "Price", {340, 60}, {0, -40}), "", 44);
  return button;
}

// An arrow picture next to a stat, whose image the level-up fades.
void Arrow(Object& parent, std::string name, Vec2 pos) {
  // Nothing is returned because the popup builders fetch the arrow by path as a plain object, to
  // be shown or hidden as a whole.
  Fill(*Rect(parent, std::move(name), {40, 40}, pos), kArrowColor)->SetRaycastTarget(false);
}

void BuildWeaponBox(Object& root) {
  RectTransform* rt = RectTransform::Of(root);
  rt->SetSizeDelta(kWeaponBoxSize);
  // This is the one image in the box that still takes taps. The pictures, bars, labels and badges
  // above it have theirs turned off, so a tap anywhere on the box reaches the button on the root.
  Fill(*rt, kBoxColor);
  root.AddComponent<engine::CanvasGroup>();
  Image* gradient = Fill(*Rect(root, "Gradient", {270, 220}, {0, 75}), Color::white());
  gradient->SetGradient(kGradientIdle, kGradientIdleTop);
  gradient->SetRaycastTarget(false);
  Art(root, "Weapon", {180, 180}, {0, 75}, "");
  // The question mark shares its spot with the weapon picture, and "LOCKED" shares its spot with
  // the stats. Both sets are built and handed to the component, so the same box can show either
  // state.
  Words(*Rect(root, "Locked", {200, 160}, {0, 75}), "?", 140);
  DarkText(root, "LockedIcon", {260, 60}, {0, -90}, "LOCKED", 44);
  // Children of this group are placed from the group's centre, not the box's: Damage at (-65, -25)
  // ends up at (-65, -115) in the box. Damage and HP are each 130 wide and meet at x 0.
  Object& stats = Rect(root, "Stats", {280, 110}, {0, -90})->gameObject();
  DarkText(stats, "Level", {260, 44}, {0, 30}, "", 40);
  DarkText(stats, "Damage", {130, 44}, {-65, -25}, "", 40);
  DarkText(stats, "HP", {130, 44}, {65, -25}, "", 40);
  // The bar is shifted right by 20 to leave room for the card icon: it starts at x -95, and the
  // icon ends at -107.
  Bar(root, "CardSlider", {230, 36}, {20, -168});
  Fill(*Rect(root, "CardIcons", {36, 48}, {-125, -168}), kCardIconColor)->SetRaycastTarget(false);
  Art(root, "StatusIcon", {60, 60}, {110, 150}, "");
  // Same place and size as the status icon, and created after it, so it lies on top.
  Art(root, "StatusIconOverlay", {60, 60}, {110, 150}, "");
  Badge(root, "BadgeUpgrade", {140, 195});
  Badge(root, "BadgeNew", {-140, 195});
  // Shown until a weapon is applied: an empty slot.
  Object& empty = Stretched(root, "EmptyBox")->gameObject();
  // The cover is created after the box's other pictures and labels, so it hides them while it is
  // on. It lets taps through to the root's button.
  Fill(*RectTransform::Of(empty), kEmptyColor)->SetRaycastTarget(false);
  DarkText(empty, "Label", {260, 60}, {0, 0}, "EMPTY", 48);
  root.AddComponent<UIGameButtonStyle>();
  root.AddComponent<UIGameButton>();

  const std::string_view t = kWeaponBox;
  UIWeaponsPanelBox::Fields f;
  // A slash steps down one level, so "Stats/Level" is the child Level of Stats. The type in the
  // angle brackets is the component expected on that child.
  f.levelLabel = Find<Label>(root, t, "Stats/Level", "_levelLabel");
  f.damageLabel = Find<Label>(root, t, "Stats/Damage", "_damageLabel");
  f.hpLabel = Find<Label>(root, t, "Stats/HP", "_hpLabel");
  f.cardProgressText = Find<Label>(root, t, "CardSlider/Progress", "_cardProgressText");
  f.lockedText = Find<Label>(root, t, "Locked", "_lockedText");
  f.lockedIconText = Find<Label>(root, t, "LockedIcon", "_lockedIconText");
  f.weaponImage = Find<Image>(root, t, "Weapon", "_weaponImage");
  f.weaponBackgroundImage = Find<Image>(root, t, "", "_weaponBackgroundImage");
  f.statusIconImage = Find<Image>(root, t, "StatusIcon", "_statusIconImage");
  f.statusIconOverlayImage = Find<Image>(root, t, "StatusIconOverlay", "_statusIconOverlayImage");
  f.weaponBackgroundGradient = Find<Image>(root, t, "Gradient", "_weaponBackgroundGradient");
  // These three are kept as objects rather than components, so that a whole group with its
  // children can be switched on or off.
  f.statsPanel = root.FindChild("Stats");
  f.emptyBox = root.FindChild("EmptyBox");
  f.cardIcons = root.FindChild("CardIcons");
  // The field is called hpSlider, but it gets the card progress bar. The box has no bar for HP,
  // just the label in the stats.
  f.hpSlider = Find<engine::Slider>(root, t, "CardSlider", "_hpSlider");
  f.badgeUpgrade = Find<UIBadge>(root, t, "BadgeUpgrade", "_badgeUpgrade");
  f.badgeNew = Find<UIBadge>(root, t, "BadgeNew", "_badgeNew");
  root.AddComponent<UIWeaponsPanelBox>(f);
}

// Builds the popup for a weapon's stats, card progress, upgrade and equip buttons. The content
// hangs on the container that PopupFrame returns, but the component goes on the root.
void BuildWeaponDetailsPopup(Object& root) {
  Object& c = PopupFrame(root, {900, 1300}, "");
  Art(c, "Weapon", {300, 300}, {-200, 330}, "");
  Art(c, "Shape", {220, 220}, {220, 350}, "");
  Words(*Rect(c, "Shape Label", {300, 60}, {220, 210}), "", 44);
  Words(*Rect(c, "Level", {300, 70}, {-200, 140}), "", 56);
  Arrow(c, "LevelArrow", {-30, 140});
  // The damage and HP rows use the same x for title, value, bonus and arrow (-250, -20, 150, 270),
  // so their columns line up. A change to one row should be made in the other too.
  Words(*Rect(c, "DamageTitle", {300, 60}, {-250, 40}), "DAMAGE", 44);
  Words(*Rect(c, "Damage", {200, 70}, {-20, 40}), "", 56);
  Words(*Rect(c, "DamageBonus", {160, 60}, {150, 40}), "", 48);
  Arrow(c, "DamageArrow", {270, 40});
  Words(*Rect(c, "HPTitle", {300, 60}, {-250, -60}), "HP", 44);
  Words(*Rect(c, "HP", {200, 70}, {-20, -60}), "", 56);
  Words(*Rect(c, "HPBonus", {160, 60}, {150, -60}), "", 48);
  Arrow(c, "HPArrow", {270, -60});
  Bar(c, "CardSlider", {700, 56}, {0, -190});
  // The two buttons are 360 wide and centred at x ±200, so they span -380 to -20 and 20 to 380,
  // with a gap of 40 between them.
  PriceButton(c, "UpgradeButton", {-200, -430});
  Button(c, "EquipButton", {360, 150}, {200, -430}, "", kEquipColor, "", 56);

  const std::string_view t = kWeaponDetailsPopup;
  UIWeaponsDetailsPopup::Fields f;
  // Lookups start at the root, so each path needs the "MainContainer" step even though the
  // children were added straight to the container.
  f.title = Find<Label>(root, t, "MainContainer/Title", "_title");
  f.levelText = Find<Label>(root, t, "MainContainer/Level", "_levelText");
  f.damageText = Find<Label>(root, t, "MainContainer/Damage", "_damageText");
  f.damageBonusText = Find<Label>(root, t, "MainContainer/DamageBonus", "_damageBonusText");
  f.hpText = Find<Label>(root, t, "MainContainer/HP", "_hpText");
  f.hpBonusText = Find<Label>(root, t, "MainContainer/HPBonus", "_hpBonusText");
  f.weaponShapeText = Find<Label>(root, t, "MainContainer/Shape Label", "_weaponShapeText");
  f.buttonUpgradeText =
      Find<Label>(root, t, "MainContainer/UpgradeButton/Label", "_buttonUpgradeText");
  f.buttonUpgradePriceText =
      Find<Label>(root, t, "MainContainer/UpgradeButton/Price", "_buttonUpgradePriceText");
  f.buttonEquipText = Find<Label>(root, t, "MainContainer/EquipButton/Label", "_buttonEquipText");
  f.cardProgressText =
      Find<Label>(root, t, "MainContainer/CardSlider/Progress", "_cardProgressText");
  f.weaponImage = Find<Image>(root, t, "MainContainer/Weapon", "_weaponImage");
  f.weaponShapeImage = Find<Image>(root, t, "MainContainer/Shape", "_weaponShapeImage");
  // The arrows are stored as objects, and Find takes a path of several levels where FindChild is
  // used for direct children.
  f.upgradeArrowLevel = root.Find("MainContainer/LevelArrow");
  f.upgradeArrowDamage = root.Find("MainContainer/DamageArrow");
  f.upgradeArrowHP = root.Find("MainContainer/HPArrow");
  f.buttonUpgrade = Find<UIGameButton>(root, t, "MainContainer/UpgradeButton", "_buttonUpgrade");
  f.buttonEquip = Find<UIGameButton>(root, t, "MainContainer/EquipButton", "_buttonEquip");
  f.buttonClose = Find<UIGameButton>(root, t, "MainContainer/CloseButton", "_buttonClose");
  f.cardSlider = Find<engine::Slider>(root, t, "MainContainer/CardSlider", "_cardSlider");
  root.AddComponent<UIWeaponsDetailsPopup>(f);
}

// Neither page builder places this popup inside its page, unlike the other two details popups; it
// has to be instantiated by its own name.
void BuildLockedWeaponDetailsPopup(Object& root) {
  Object& c = PopupFrame(root, {900, 900}, "???");
  // Black at alpha 0x77 / 255, about 0.47, so the weapon appears as a faint dark shape and not in
  // its own colours.
  Art(c, "Weapon", {360, 360}, {0, 60}, "")->SetColor({0, 0, 0, 0x77 / 255.f});
  Words(*Rect(c, "Mission", {760, 80}, {0, -220}), "", 44);
  Bar(c, "MissionSlider", {700, 56}, {0, -330});

  const std::string_view t = kLockedWeaponDetailsPopup;
  UILockedWeaponsDetailsPopup::Fields f;
  f.weaponImage = Find<Image>(root, t, "MainContainer/Weapon", "_weaponImage");
  f.buttonClose = Find<UIGameButton>(root, t, "MainContainer/CloseButton", "_buttonClose");
  f.missionText = Find<Label>(root, t, "MainContainer/Mission", "_missionText");
  f.missionProgressText =
      Find<Label>(root, t, "MainContainer/MissionSlider/Progress", "_missionProgressText");
  f.missionSlider = Find<engine::Slider>(root, t, "MainContainer/MissionSlider", "_missionSlider");
  root.AddComponent<UILockedWeaponsDetailsPopup>(f);
}

// A slot or column box of the weapons page.
UIWeaponsPanelBox* PlaceWeaponBox(Object& parent, std::string name, Vec2 pos) {
  // If the template gives no object, the function returns null. The caller still adds that null to
  // its list, so the later slots keep their index.
  Object* o = engine::Resources::Instantiate(kWeaponBox, &parent);
  if (!o) return nullptr;
  o->SetName(std::move(name));
  // The position is relative to the parent, and is set after instantiating because the template
  // itself does not know where it will be placed.
  RectTransform::Of(*o)->SetAnchoredPosition(pos);
  return o->GetComponent<UIWeaponsPanelBox>();
}

void BuildWeaponsPanel(Object& root) {
  Object& c = PageFrame(root, "WEAPONS");
  Words(*Rect(c, "EquippedTitle", {900, 70}, {0, 775}), "EQUIPPED", 52, kMaterialNoOutline);
  UIWeaponsPanel::Fields f;
  // The order short, medium, long is the order of selectedWeapons, so an index there means a
  // range. The column names below follow it as well.
  const char* slots[] = {"SlotShort", "SlotMedium", "SlotLong"};
  // Slots and columns share these x values, so each slot stands above the column of its own range.
  // Columns 320 wide and 340 apart leave a gap of 20.
  const float xs[] = {-340, 0, 340};
  for (int i = 0; i < 3; ++i)
    f.selectedWeapons.push_back(PlaceWeaponBox(c, slots[i], {xs[i], 530}));
  const char* columns[] = {"ColumnShort", "ColumnMedium", "ColumnLong"};
  RectTransform* contents[3];
  // A column 1200 high centred at y -330 reaches up to 270. The slots, 400 high and centred at
  // 530, end at 330, which leaves 60 units between them.
  for (int i = 0; i < 3; ++i) contents[i] = Column(c, columns[i], {320, 1200}, {xs[i], -330}, 24);
  // Covers the container and is created after the slots and columns, so what is put under it lies
  // over them.
  Stretched(c, "WeaponRoot");
  // The popup is a child of the root, after the container, so it covers the whole page. It gets
  // the name that the lookup below searches for, and stays switched off until it is opened.
  if (Object* popup = engine::Resources::Instantiate(kWeaponDetailsPopup, &root)) {
    popup->SetName("WeaponDetailsPopup");
    popup->SetActive(false);
  }

  const std::string_view t = kWeaponsPanel;
  f.closeButton = Find<UIGameButton>(root, t, "MainContainer/CloseButton", "_closeButton");
  // Column already returned the contents, so they are taken from the array with no lookup by path.
  f.viewportContentRangeShort = contents[0];
  f.viewportContentRangeMedium = contents[1];
  f.viewportContentRangeLong = contents[2];
  f.weaponRoot = Find<RectTransform>(root, t, "MainContainer/WeaponRoot", "_weaponRoot");
  f.detailsPopup = Find<UIWeaponsDetailsPopup>(root, t, "WeaponDetailsPopup", "_detailsPopup");
  root.AddComponent<UIWeaponsPanel>(f);
}

void BuildWeaponUnlockedPanel(Object& root) {
  RectTransform* rt = RectTransform::Of(root);
  rt->SetAnchors({0, 0}, {1, 1});
  rt->Stretch();
  // The full-screen close button is the dark background.
  UIGameButton* close = Button(root, "CloseButton", {}, {}, "", kDimColor, "", 10);
  // The size and position passed to Button do not matter, because the anchors and the stretch make
  // it cover the panel. As the first child it lies behind everything else, so a tap reaches it
  // just where the things in front take no taps.
  RectTransform* closeRect = RectTransform::Find(close->gameObject());
  closeRect->SetAnchors({0, 0}, {1, 1});
  closeRect->Stretch();
  // The button is the whole background, so a press animation would move the full screen.
  close->Animate = false;
  Art(root, "Ray", {1500, 1500}, {0, 100}, "UI/ray");
  // The pivot, the ray, the particles and the weapon box share the centre (0, 100). If one moves,
  // the others need the same change.
  Rect(root, "FxPivot", {10, 10}, {0, 100});
  Object& particles = Rect(root, "Particles", {10, 10}, {0, 100})->gameObject();
  auto* system = particles.AddComponent<engine::ParticleSystem>();
  // The particles wait for the panel to play them instead of starting when the object appears.
  system->settings().playOnAwake = false;
  system->settings().speedMin = 150;
  system->settings().speedMax = 400;
  system->settings().sizeMin = 10;
  system->settings().sizeMax = 24;
  system->settings().emissionRate = 30;
  Object* box = engine::Resources::Instantiate(kWeaponBox, &root);
  if (box) {
    box->SetName("WeaponBox");
    RectTransform::Of(*box)->SetAnchoredPosition({0, 100});
    // The panel's own box takes no taps: a tap anywhere closes.
    if (auto* background = box->GetComponent<Image>()) background->SetRaycastTarget(false);
  }
  Words(*Rect(root, "Title", {1000, 120}, {0, 640}), "", 96);
  Words(*Rect(root, "Range", {800, 80}, {0, 540}), "", 60);
  Words(*Rect(root, "TapToContinue", {900, 80}, {0, -720}), "Tap to continue", 56);

  const std::string_view t = kWeaponUnlockedPanel;
  UIWeaponUnlockedPanel::Fields f;
  // Found by the name set after instantiating, not by the template's name.
  f.weaponBox = Find<UIWeaponsPanelBox>(root, t, "WeaponBox", "_weaponBox");
  f.titleText = Find<Label>(root, t, "Title", "_titleText");
  f.weaponRangeText = Find<Label>(root, t, "Range", "_weaponRangeText");
  f.buttonClose = Find<UIGameButton>(root, t, "CloseButton", "_buttonClose");
  f.tapToContinueLabel = root.FindChild("TapToContinue");
  f.rayImage = Find<RectTransform>(root, t, "Ray", "_rayImage");
  f.fxPivot = Find<RectTransform>(root, t, "FxPivot", "_fxPivot");
  f.particles = Find<engine::ParticleSystem>(root, t, "Particles", "_particles");
  root.AddComponent<UIWeaponUnlockedPanel>(f);
}

// Builds one row of the heroes list. As in the weapon box, the root's fill catches the taps for
// the button, and the pictures and labels on it let them through.
void BuildHeroBox(Object& root) {
  RectTransform* rt = RectTransform::Of(root);
  rt->SetSizeDelta(kHeroBoxSize);
  Fill(*rt, kBoxColor);
  // The picture ends at x -210, and the title and the bar both start at -190, so the text side
  // stays clear of it.
  Art(root, "Hero", {220, 220}, {-320, 0}, "");
  DarkText(root, "Title", {500, 70}, {60, 80}, "", 56);
  DarkText(root, "HP", {240, 60}, {-60, 5}, "", 48);
  DarkText(root, "Level", {240, 60}, {200, 5}, "", 48);
  Bar(root, "CardSlider", {540, 50}, {80, -75});
  Badge(root, "BadgeUpgrade", {420, 105});
  Badge(root, "BadgeNew", {-420, 105});
  root.AddComponent<UIGameButtonStyle>();
  root.AddComponent<UIGameButton>();

  const std::string_view t = kHeroBox;
  UIHeroesPanelBox::Fields f;
  f.titleLabel = Find<Label>(root, t, "Title", "_titleLabel");
  f.hpLabel = Find<Label>(root, t, "HP", "_hpLabel");
  f.levelLabel = Find<Label>(root, t, "Level", "_levelLabel");
  f.cardProgressText = Find<Label>(root, t, "CardSlider/Progress", "_cardProgressText");
  f.heroImage = Find<Image>(root, t, "Hero", "_heroImage");
  f.cardSlider = Find<engine::Slider>(root, t, "CardSlider", "_cardSlider");
  f.upgradeBadge = Find<UIBadge>(root, t, "BadgeUpgrade", "_upgradeBadge");
  f.newBadge = Find<UIBadge>(root, t, "BadgeNew", "_newBadge");
  root.AddComponent<UIHeroesPanelBox>(f);
}

// Follows the weapon popup without the damage row and the shape: the HP row, the bar and the two
// buttons keep the same x positions, and the paths have the same form.
void BuildHeroDetailsPopup(Object& root) {
  Object& c = PopupFrame(root, {900, 1200}, "");
  Art(c, "Hero", {360, 360}, {0, 280}, "");
  Words(*Rect(c, "Level", {300, 70}, {-150, 40}), "", 56);
  Arrow(c, "LevelArrow", {20, 40});
  Words(*Rect(c, "HPTitle", {200, 60}, {-250, -60}), "HP", 44);
  Words(*Rect(c, "HP", {200, 70}, {-20, -60}), "", 56);
  Words(*Rect(c, "HPBonus", {160, 60}, {150, -60}), "", 48);
  Arrow(c, "HPArrow", {270, -60});
  Bar(c, "CardSlider", {700, 56}, {0, -190});
  PriceButton(c, "UpgradeButton", {-200, -400});
  Button(c, "EquipButton", {360, 150}, {200, -400}, "", kEquipColor, "", 56);

  const std::string_view t = kHeroDetailsPopup;
  UIHeroDetailsPopup::Fields f;
  f.title = Find<Label>(root, t, "MainContainer/Title", "_title");
  f.levelText = Find<Label>(root, t, "MainContainer/Level", "_levelText");
  f.hpText = Find<Label>(root, t, "MainContainer/HP", "_hpText");
  f.hpBonusText = Find<Label>(root, t, "MainContainer/HPBonus", "_hpBonusText");
  f.buttonUpgradeText =
      Find<Label>(root, t, "MainContainer/UpgradeButton/Label", "_buttonUpgradeText");
  f.buttonUpgradePriceText =
      Find<Label>(root, t, "MainContainer/UpgradeButton/Price", "_buttonUpgradePriceText");
  f.buttonEquipText = Find<Label>(root, t, "MainContainer/EquipButton/Label", "_buttonEquipText");
  f.cardProgressText =
      Find<Label>(root, t, "MainContainer/CardSlider/Progress", "_cardProgressText");
  f.heroImage = Find<Image>(root, t, "MainContainer/Hero", "_heroImage");
  f.upgradeArrowLevel = root.Find("MainContainer/LevelArrow");
  f.upgradeArrowHP = root.Find("MainContainer/HPArrow");
  f.buttonUpgrade = Find<UIGameButton>(root, t, "MainContainer/UpgradeButton", "_buttonUpgrade");
  f.buttonEquip = Find<UIGameButton>(root, t, "MainContainer/EquipButton", "_buttonEquip");
  f.buttonClose = Find<UIGameButton>(root, t, "MainContainer/CloseButton", "_buttonClose");
  f.cardSlider = Find<engine::Slider>(root, t, "MainContainer/CardSlider", "_cardSlider");
  root.AddComponent<UIHeroDetailsPopup>(f);
}

void BuildHeroesPanel(Object& root) {
  Object& c = PageFrame(root, "HEROES");
  // The selected hero's card is built in place and is not an instance of the hero box template, so
  // a change to that box does not reach it.
  RectTransform* card = Rect(c, "SelectedHero", {900, 380}, {0, 540});
  Fill(*card, kBoxColor);
  DarkText(card->gameObject(), "Caption", {800, 70}, {0, 130}, "CURRENT HERO", 52);
  DarkText(card->gameObject(), "HP", {360, 70}, {-180, 0}, "", 60);
  DarkText(card->gameObject(), "Level", {360, 70}, {180, 0}, "", 60);
  card->gameObject().AddComponent<UIGameButtonStyle>();
  card->gameObject().AddComponent<UIGameButton>();
  HeroBoxCard::Fields cardFields;
  const std::string_view t = kHeroesPanel;
  cardFields.heroHPText = Find<Label>(root, t, "MainContainer/SelectedHero/HP", "_heroHPText");
  cardFields.heroLevelText =
      Find<Label>(root, t, "MainContainer/SelectedHero/Level", "_heroLevelText");
  // The card component must be on the object before the panel's lookups below, because
  // selectedHeroBox is found by this type.
  card->gameObject().AddComponent<HeroBoxCard>(cardFields);
  // The view is 960 wide for boxes of 900, which leaves 30 units on each side. It reaches up to y
  // 245, and the card above ends at 350.
  RectTransform* content = Column(c, "Scroll", {960, 1150}, {0, -330}, 24);
  if (Object* popup = engine::Resources::Instantiate(kHeroDetailsPopup, &root)) {
    popup->SetName("HeroDetailsPopup");
    popup->SetActive(false);
  }

  UIHeroesPanel::Fields f;
  f.closeButton = Find<UIGameButton>(root, t, "MainContainer/CloseButton", "_closeButton");
  f.viewportContent = content;
  // Column returns the content, while the scroll component sits on the view above it, so that one
  // is fetched by the view's name.
  f.scroller = Find<engine::ScrollRect>(root, t, "MainContainer/Scroll", "_scroller");
  f.selectedHeroBox = Find<HeroBoxCard>(root, t, "MainContainer/SelectedHero", "_selectedHeroBox");
  f.detailsPopup = Find<UIHeroDetailsPopup>(root, t, "HeroDetailsPopup", "_detailsPopup");
  root.AddComponent<UIHeroesPanel>(f);
}

}  // namespace

// Run this before any of these screens is instantiated, because the pages ask for their boxes and
// popups by name while being built. A new template needs a line here and an entry in kAll.
void RegisterPageTemplates() {
  engine::Resources::RegisterTemplate(std::string(kWeaponBox), BuildWeaponBox);
  engine::Resources::RegisterTemplate(std::string(kWeaponDetailsPopup), BuildWeaponDetailsPopup);
  engine::Resources::RegisterTemplate(std::string(kLockedWeaponDetailsPopup),
                                      BuildLockedWeaponDetailsPopup);
  engine::Resources::RegisterTemplate(std::string(kWeaponsPanel), BuildWeaponsPanel);
  engine::Resources::RegisterTemplate(std::string(kWeaponUnlockedPanel), BuildWeaponUnlockedPanel);
  engine::Resources::RegisterTemplate(std::string(kHeroBox), BuildHeroBox);
  engine::Resources::RegisterTemplate(std::string(kHeroDetailsPopup), BuildHeroDetailsPopup);
  engine::Resources::RegisterTemplate(std::string(kHeroesPanel), BuildHeroesPanel);
}

}  // namespace PageTemplates
