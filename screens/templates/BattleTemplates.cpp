/*
 * Builds the smaller pieces of the battle screen: status bars, weapon widgets, the weapon banner,
 * floating texts and effect sprites. Register links each resource path to a builder, which fills a
 * fresh root object whenever a copy is needed. Pieces that live on the board get a world-space
 * canvas or a sprite renderer with a fixed sorting order, while those of the HUD are plain rects
 * measured in canvas pixels. As with the other templates, children are made first, looked up by
 * name into a Fields struct, and handed to the component that drives them.
 */
#include "screens/templates/BattleTemplates.h"

#include <string>

#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "foundation/utils/AutoDestruct.h"
#include "foundation/utils/Extensions.h"
#include "foundation/utils/TrailRenderers.h"
#include "screens/FX.h"
#include "screens/FloatingText.h"
#include "screens/UIGameButton.h"
#include "screens/UIGameWeapon.h"
#include "screens/UIStatusBarCharacter.h"
#include "screens/UIWeaponStatusPanel.h"
#include "screens/templates/TemplateParts.h"

namespace BattleTemplates {
namespace {

using namespace TemplateParts;
using engine::Color;
using engine::Object;
using engine::Vec2;

constexpr Color kBarBack{0.10f, 0.08f, 0.12f, 1};
constexpr Color kBarFill{0.86f, 0.20f, 0.22f, 1};
constexpr Color kHeroFill{0.30f, 0.80f, 0.35f, 1};
constexpr Color kBadge{0.98f, 0.78f, 0.22f, 1};
constexpr Color kWeaponFill{0.35f, 0.75f, 0.95f, 1};
constexpr Color kRepairColor{0.20f, 0.62f, 0.25f, 1};
constexpr Color kEmptyColor{0.20f, 0.22f, 0.30f, 0.8f};
constexpr std::string_view kUnselectedSprite = "UI/Battle/weaponUnselected";
constexpr std::string_view kBlinkSprite = "UI/Battle/weaponBlink";

// Sorting of the world-space pieces over the board's figures.
constexpr int kBarOrder = 20;
constexpr int kTextOrder = 30;
// The lowest of the three orders: effects draw under the monsters' bars (20), and the floating
// texts (30) draw over both.
constexpr int kFXOrder = 10;

// Sizes stay in pixels and the canvas scales them to the board. At 0.005 units per pixel the
// monster bar's 140 x 44 becomes 0.7 x 0.22 world units, and a floating text's 600 x 160 becomes 3
// x 0.8.
engine::Canvas* WorldCanvas(Object& root, Vec2 size, int order) {
  auto* canvas = root.AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  canvas->SetUnitsPerPixel(kWorldUnitsPerPixel);
  canvas->SetSortingOrder(order);
  engine::RectTransform::Of(root)->SetSizeDelta(size);
  return canvas;
}

// A bar: a dark back, a fill that the slider stretches from the left, the number over it.
engine::Slider* HPSlider(Object& parent, Vec2 size, Vec2 pos, Color fill) {
  // The object's name is fixed, so a parent can hold one such bar; both status bars find it under
  // "HPSlider". The number is not made here: callers add "HPText" afterwards with the same size
  // and position, so that it draws on top.
  engine::RectTransform* rect = Rect(parent, "HPSlider", size, pos);
  Fill(*rect, kBarBack)->SetRaycastTarget(false);
  engine::RectTransform* fillRect = Stretched(rect->gameObject(), "Fill");
  Fill(*fillRect, fill)->SetRaycastTarget(false);
  auto* slider = rect->gameObject().AddComponent<engine::Slider>();
  slider->SetFillRect(fillRect);
  slider->SetInteractable(false);
  // Starts at 1 without calling listeners, so building a bar does not count as a change of health.
  slider->SetValueWithoutNotify(1);
  return slider;
}

void BuildMonsterStatusBar(Object& root) {
  WorldCanvas(root, {140, 44}, kBarOrder);
  root.AddComponent<engine::CanvasGroup>();
  const std::string_view t = kMonsterStatusBar;
  Text(*Rect(root, "Name", {140, 24}, {0, 32}), "", 18);
  HPSlider(root, {110, 22}, {0, 0}, kBarFill);
  Text(*Rect(root, "HPText", {110, 22}, {0, 0}), "", 20);
  // The badge starts just past the bar: the bar ends at 55 and the badge, 28 wide around 70,
  // begins at 56.
  engine::RectTransform* badge = Rect(root, "TurnBadge", {28, 28}, {70, 0});
  Fill(*badge, kBadge)->SetRaycastTarget(false);
  Text(*Stretched(badge->gameObject(), "Text"), "", 20, kMaterialNoOutline);
  // A monster's bar has no life icon and no level text, so those two fields keep their defaults.
  // The component is shared with the hero's bar and has to cope with both cases.
  UIStatusBarCharacter::Fields f;
  f.characterNameText = Find<engine::Label>(root, t, "Name", "_characterNameText");
  f.hpSlider = Find<engine::Slider>(root, t, "HPSlider", "_hpSlider");
  f.hpText = Find<engine::Label>(root, t, "HPText", "_hpText");
  f.remainingTurnText = Find<engine::Label>(root, t, "TurnBadge/Text", "_remainingTurnText");
  root.AddComponent<UIStatusBarCharacter>(f);
}

// The hero's bar of the HUD: a life icon, the bar with "HP/HPMax", the name and the level.
void BuildHeroStatusBar(Object& root) {
  engine::RectTransform::Of(root)->SetSizeDelta({620, 120});
  const std::string_view t = kHeroStatusBar;
  Picture(*Rect(root, "LifeIcon", {90, 90}, {-255, 0}), "UI/iconLife");
  Text(*Rect(root, "Name", {300, 40}, {-40, 40}), "", 34);
  Text(*Rect(root, "Level", {150, 40}, {200, 40}), "", 34);
  // The bar begins at -190, to the right of the life icon that ends at -210. HPText below repeats
  // this size and position, and the two must be changed together.
  HPSlider(root, {480, 46}, {50, -15}, kHeroFill);
  Text(*Rect(root, "HPText", {480, 46}, {50, -15}), "", 38);
  engine::RectTransform* badge = Rect(root, "TurnBadge", {46, 46}, {315, -15});
  Fill(*badge, kBadge)->SetRaycastTarget(false);
  Text(*Stretched(badge->gameObject(), "Text"), "", 30, kMaterialNoOutline);
  // The hero's badge starts hidden, unlike a monster's. Its text is still looked up and handed
  // over below, so the component can fill it and show it later.
  badge->gameObject().SetActive(false);
  UIStatusBarCharacter::Fields f;
  f.characterNameText = Find<engine::Label>(root, t, "Name", "_characterNameText");
  f.hpSlider = Find<engine::Slider>(root, t, "HPSlider", "_hpSlider");
  f.hpText = Find<engine::Label>(root, t, "HPText", "_hpText");
  f.lifeIcon = root.FindChild("LifeIcon");
  f.levelText = Find<engine::Label>(root, t, "Level", "_levelText");
  f.remainingTurnText = Find<engine::Label>(root, t, "TurnBadge/Text", "_remainingTurnText");
  root.AddComponent<UIStatusBarCharacter>(f);
}

// One weapon of the bar: the button over the whole widget, its background and blink, the
// picture, the attack value on its background, the durability fill and number, the repair
// button and the look of an empty slot.
}  // namespace

// Declared in the header, so it has to stand outside the unnamed namespace, which is closed before
// it and opened again after it. The returned component sits on the button's own object, whose name
// is the name passed in.
UIGameWeapon* BuildWeaponWidget(Object& parent, const std::string& name, Vec2 pos) {
  UIGameButton* button = Button(parent, name, kWeaponSize, pos, "", {0, 0, 0, 0}, "", 10);
  Object& root = button->gameObject();
  Picture(*Rect(root, "Background", {200, 200}, {0, 20}), std::string(kUnselectedSprite));
  engine::Image* blink =
      Picture(*Rect(root, "BackgroundBlink", {200, 200}, {0, 20}), std::string(kBlinkSprite));
  // The blink starts invisible in two ways, with zero alpha and disabled. Showing it takes both
  // enabling the image and raising its alpha.
  blink->SetColor({1, 1, 1, 0});
  blink->SetEnabled(false);
  Picture(*Rect(root, "WeaponIcon", {150, 150}, {0, 25}), "");
  engine::RectTransform* atk = Rect(root, "Atk", {80, 54}, {-70, 95});
  Fill(*atk, Extensions::ToColor(UIGameWeapon::kWholeColor));
  Text(*Stretched(atk->gameObject(), "Text"), "", 40);
  engine::RectTransform* hp = Rect(root, "HP", {190, 44}, {0, -100});
  Fill(*Stretched(hp->gameObject(), "Back"), kBarBack);
  engine::Image* fill = Fill(*Stretched(hp->gameObject(), "Fill"), kWeaponFill);
  // Durability is drawn by how much of the image is filled, not by a slider. That is why the field
  // called hpSlider below takes an engine::Image.
  fill->SetType(engine::ImageType::Filled);
  fill->SetFillMethod(engine::FillMethod::Horizontal);
  Text(*Stretched(hp->gameObject(), "Text"), "", 34);
  UIGameButton* repair =
      Button(root, "RepairButton", {190, 70}, {0, -30}, "", kRepairColor, "", 10);
  Text(*Stretched(repair->gameObject(), "PriceText"), "", 40);
  // The repair button and the empty-slot cover are both made switched off, so a new widget looks
  // like a slot with a whole weapon until its component changes that.
  repair->gameObject().SetActive(false);
  engine::RectTransform* empty = Rect(root, "EmptyBox", kWeaponSize);
  Fill(*empty, kEmptyColor);
  empty->gameObject().SetActive(false);
  // Leaves two touch areas: the root button and the repair button. The argument true takes in
  // inactive objects, without which the hidden EmptyBox, as large as the widget, would catch the
  // taps once shown. The loop has to come after all images are made, as it does not reach later
  // ones.
  for (engine::Image* image : root.GetComponentsInChildren<engine::Image>(true))
    if (&image->gameObject() != &root && !image->gameObject().GetComponent<UIGameButton>())
      image->SetRaycastTarget(false);
  // Joins the template's path and the widget's name, so lookups for one weapon can be told from
  // those for another. It is a string of its own because the text is put together at run time and
  // is used by all the lookups below.
  const std::string t = std::string(kWeapon) + " " + name;
  UIGameWeapon::Fields f;
  f.atkLabel = Find<engine::Label>(root, t, "Atk/Text", "_atkLabel");
  f.atkBackground = Find<engine::Image>(root, t, "Atk", "_atkBackground");
  f.hpSlider = Find<engine::Image>(root, t, "HP/Fill", "_hpSlider");
  // The whole HP group is handed over as an object, so that back, fill and number can be shown or
  // hidden together.
  f.hpLayout = root.FindChild("HP");
  f.weaponIcon = Find<engine::Image>(root, t, "WeaponIcon", "_weaponIcon");
  f.backgroundIcon = Find<engine::Image>(root, t, "Background", "_backgroundIcon");
  f.backgroundBlinkIcon = Find<engine::Image>(root, t, "BackgroundBlink", "_backgroundBlinkIcon");
  f.hpText = Find<engine::Label>(root, t, "HP/Text", "_hpText");
  f.repairButton = repair;
  f.emptyBox = root.FindChild("EmptyBox");
  return root.AddComponent<UIGameWeapon>(f);
}

namespace {

// The banner: a dimming overlay over the screen, the weapon's picture and the status text,
// which slide in from opposite sides.
void BuildWeaponStatusPanel(Object& root) {
  engine::RectTransform* rt = engine::RectTransform::Of(root);
  rt->SetAnchors({0, 0}, {1, 1});
  rt->Stretch();
  engine::Image* overlay = Fill(*Stretched(root, "Overlay"), {0, 0, 0, 0});
  engine::Image* weapon = Picture(*Rect(root, "WeaponImage", {300, 300}, {-220, 0}), "");
  engine::Label* text = Text(*Rect(root, "StatusText", {520, 160}, {170, 0}), "", 110);
  // The overlay spans the screen, so as a touch target it would block the HUD beneath it for as
  // long as the banner is up.
  for (engine::Image* image : {overlay, weapon}) image->SetRaycastTarget(false);
  UIWeaponStatusPanel::Fields f;
  f.statusText = text;
  f.overlayImage = overlay;
  f.weaponImage = weapon;
  // Added to the root, which stays active; only the three children are switched off below. They
  // are cast to a common base there because the braced list needs one element type, and images and
  // a label differ.
  root.AddComponent<UIWeaponStatusPanel>(f);
  // Hidden until the first banner shows them.
  for (engine::Component* c :
       {static_cast<engine::Component*>(overlay), static_cast<engine::Component*>(weapon),
        static_cast<engine::Component*>(text)})
    c->gameObject().SetActive(false);
}

void BuildFloatingText(Object& root, float fontSize, Color color) {
  WorldCanvas(root, {600, 160}, kTextOrder);
  engine::Label* label = Text(*Stretched(root, "Label"), "", fontSize);
  // Lets the shown string carry markup tags, for example to colour a part of it.
  label->SetRichText(true);
  label->SetColor(color);
  root.AddComponent<FloatingText>(label);
}

// A picture of an effect by its own path, over the board.
void BuildEffect(Object& root, const std::string& sprite, Vec2 size) {
  auto* renderer = root.AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(sprite);
  renderer->SetSize(size);
  renderer->SetSortingOrder(kFXOrder);
}

void RegisterEffect(const std::string& path, Vec2 size) {
  // The path and size are captured by value because the builder runs later than this call. Many
  // callers pass a temporary string that is gone by the time an effect is first created.
  engine::Resources::RegisterTemplate(
      path, [path, size](Object& root) { BuildEffect(root, path, size); });
}

}  // namespace

void Register() {
  engine::Resources::RegisterTemplate(std::string(kMonsterStatusBar), BuildMonsterStatusBar);
  engine::Resources::RegisterTemplate(std::string(kHeroStatusBar), BuildHeroStatusBar);
  engine::Resources::RegisterTemplate(std::string(kWeaponStatusPanel), BuildWeaponStatusPanel);
  // Registers the weapon bar by its own function, which can also be called without the rest.
  RegisterWeaponBar();
  // The widget is a child of the template's root, so the UIGameWeapon component is on the child
  // "Weapon" and not on the root that Instantiate returns.
  engine::Resources::RegisterTemplate(std::string(kWeapon), [](Object& root) {
    engine::RectTransform::Of(root)->SetSizeDelta(kWeaponSize);
    BuildWeaponWidget(root, "Weapon", {});
  });
  // The three floating text templates share one builder and one colour and differ in font size: 90
  // for the general one, 64 for damage and 56 for healing.
  engine::Resources::RegisterTemplate(
      FloatingText::kTemplate, [](Object& root) { BuildFloatingText(root, 90, Color::white()); });
  engine::Resources::RegisterTemplate(FloatingText::kTemplateDamage, [](Object& root) {
    BuildFloatingText(root, 64, Color::white());
  });
  engine::Resources::RegisterTemplate(FloatingText::kTemplateHeal, [](Object& root) {
    BuildFloatingText(root, 56, Color::white());
  });

  // clang-format off
  RegisterEffect(std::string(FX::kFolder) + FX::HitImpact, {0.6f, 0.6f});
  // These names are relative and get the effects folder in front. The constants from StatusMiss to
  // Underwater are passed as they are, without the folder.
  RegisterEffect(std::string(FX::kFolder) + FX::HitImpactCritical, {0.9f, 0.9f});
  RegisterEffect(std::string(FX::kFolder) + FX::Stars, {0.5f, 0.5f});
  RegisterEffect(std::string(FX::kFolder) + FX::ToxicGaz, {0.8f, 0.8f});
  RegisterEffect(std::string(FX::kFolder) + FX::PetrifyRay, {1.6f, 0.3f});
  RegisterEffect(std::string(FX::kFolder) + FX::PetrifyTarget, {0.8f, 0.8f});
  RegisterEffect(std::string(FX::kFolder) + FX::Healing, {0.7f, 0.7f});
  RegisterEffect(std::string(FX::kFolder) + FX::DiveSplash, {0.7f, 0.4f});
  RegisterEffect(FX::StatusMiss, {0.7f, 0.3f});
  RegisterEffect(FX::StatusCritical, {0.9f, 0.3f});
  RegisterEffect(FX::StatusWeak, {0.7f, 0.3f});
  RegisterEffect(FX::BombExplosion, {1.2f, 1.2f});
  RegisterEffect(FX::Underwater, {0.6f, 0.25f});
  // The path is put together from the attack prefix and a name. Another attack name needs a line
  // of its own here before it has a template.
  RegisterEffect(std::string(FX::AttackPrefix) + "salamander", {0.5f, 0.5f});
  // clang-format on
  engine::Resources::RegisterTemplate("GameFX/TrailRendererLine", [](Object& root) {
    auto* line = root.AddComponent<engine::LineRenderer>();
    line->SetWidth(0.03f);
    line->SetColor({0.92f, 0.92f, 0.95f, 0.9f});
    line->SetSortingOrder(kFXOrder);
    root.AddComponent<TrailRendererLine>();
  });
  // Not made through RegisterEffect because it needs AutoDestruct as well, started with 0.5.
  // Effects from RegisterEffect carry no such component, so their end is up to whoever creates
  // them.
  engine::Resources::RegisterTemplate(FX::SmokePuff, [](Object& root) {
    BuildEffect(root, FX::SmokePuff, {0.8f, 0.8f});
    root.AddComponent<AutoDestruct>()->Init(0.5f);
  });
}

}  // namespace BattleTemplates
