/*
 * Builds the home screen, its popups and the objects the Game scene needs around them. Register
 * covers the popups, which become templates; the home panel is not one, and BuildAppCanvas builds
 * it directly. BuildAppCanvas sets up the camera, the world renderer and the battle controller,
 * then places the menus and gathers their pointers in the home panel's fields. It builds the home
 * panel from those fields and adds UIAppCanvas last, over the finished tree. The templates of the
 * other namespaces have to be registered before that, since Place leaves a null pointer and a
 * warning for a path it does not know.
 */
#include "screens/templates/HomeTemplates.h"

#include <string>

#include "battle/GameController.h"
#include "battle/WorldContent.h"
#include "battle/WorldRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "screens/GameControllerHomeBattle.h"
#include "screens/HomeBattle.h"
#include "screens/UIAdsPanel.h"
#include "screens/UIAppCanvas.h"
#include "screens/UIBadge.h"
#include "screens/UICurrentHeroBox.h"
#include "screens/UIGameButton.h"
#include "screens/UIGameHUD.h"
#include "screens/UIGameToggle.h"
#include "screens/UIHomePanel.h"
#include "screens/UIInputPopup.h"
#include "screens/UIMenuChooseLanguagePanel.h"
#include "screens/UIMenuHudNotification.h"
#include "screens/UIMenuSettingsPanel.h"
#include "screens/UINotEnoughLootPopup.h"
#include "screens/UIQuitAppPopup.h"
#include "screens/UIShopPanel.h"
#include "screens/UITextOverlayPanel.h"
#include "screens/UIWelcomeBackPopup.h"
#include "screens/UIWorldSelector.h"
#include "screens/templates/BattlePanelTemplates.h"
#include "screens/templates/MenuTemplates.h"
#include "screens/templates/PageTemplates.h"
#include "screens/templates/ScreenTemplates.h"
#include "screens/templates/ShopTemplates.h"
#include "screens/templates/TemplateParts.h"

namespace HomeTemplates {
namespace {

using namespace TemplateParts;
using engine::Color;
using engine::Object;
using engine::RectTransform;
using engine::Vec2;

constexpr Color kButtonColor{0.20f, 0.45f, 0.75f, 1};
constexpr Color kToggleOff{0.30f, 0.30f, 0.36f, 1};
constexpr Color kToggleOn{0.25f, 0.70f, 0.30f, 1};
constexpr Color kBarBack{0.06f, 0.08f, 0.12f, 0.85f};
constexpr Color kKeyFill{0.95f, 0.75f, 0.20f, 1};
constexpr Vec2 kCloseSize{110, 110};
// An orthographic camera's size is half of the height it shows, hence the background's height is
// halved.
constexpr float kBattleViewHalfHeight = WorldContent::BackgroundHeight * 0.5f;
constexpr Vec2 kPlayButtonSize{kPlayButtonSide, kPlayButtonSide};
constexpr Vec2 kPlayButtonPos{kPlayButtonX, kPlayButtonY};

// A struct of its own for a single flag, because RunState is asked by type: a distinct type keeps
// this flag apart from other state. It starts as true.
struct HomeMenuSlot {
  bool builds = true;
};

// A popup's common part: the root fills its parent, a black mask, the content panel with a
// canvas group, its title and a close button at its top right.
Object& PopupFrame(Object& root, Vec2 size, const std::string& title) {
  // Children belong in the returned MainContainer, and their paths from the root start with that
  // name. A popup nested over this one goes directly under the root instead, as in the settings
  // panel.
  RectTransform* rt = RectTransform::Of(root);
  rt->SetAnchors({0, 0}, {1, 1});
  rt->Stretch();
  Fill(*Stretched(root, "BGMask"), Color::black());
  RectTransform* content = Rect(root, "MainContainer", size);
  Fill(*content, kPanelColor);
  content->gameObject().AddComponent<engine::CanvasGroup>();
  // The title is kept clear of the close button on both sides. For a width of 860 it is 620 wide
  // and ends at 310, exactly where the button, centred at 365 and 110 wide, begins.
  Text(*Rect(content->gameObject(), "Title", {size.x - 240, 120}, {0, size.y * 0.5f - 90}), title,
       72);
  // Placed from the size, so that it keeps 10 from the top and right edges of any panel: for {860,
  // 760} its centre is {365, 315} and it reaches 420 and 370. Each popup below looks it up by the
  // name "CloseButton".
  Button(content->gameObject(), "CloseButton", kCloseSize, {size.x * 0.5f - 65, size.y * 0.5f - 65},
         "", kCloseColor, "X", 64);
  return content->gameObject();
}

// A switch: a plain fill with a check fill inside that shows while it is on, and its caption.
// It starts as a new profile's settings show it, so a first opening changes nothing.
UIGameToggle* Switch(Object& parent, const std::string& name, Vec2 pos, const std::string& caption,
                     bool on) {
  RectTransform* rt = Rect(parent, name, {200, 110}, pos);
  Fill(*rt, kToggleOff);
  // The check is 20 smaller than the switch each way, so a rim of 10 in the off colour remains
  // around it while it is on.
  engine::Image* check = Fill(*Rect(rt->gameObject(), "Checkmark", {180, 90}), kToggleOn);
  check->SetRaycastTarget(false);
  auto* toggle = rt->gameObject().AddComponent<UIGameToggle>();
  toggle->SetGraphic(check);
  // Sets the state without calling listeners, so building the panel does not write to the
  // settings.
  toggle->SetIsOnWithoutNotify(on);
  // The caption hangs below the switch, from -65 to -125, with 10 between them. At 260 wide it is
  // broader than the switch, so neighbours need more than 260 between centres; the settings panel
  // uses 300.
  Text(*Rect(rt->gameObject(), "Caption", {260, 60}, {0, -95}), caption, 40, kMaterialNoOutline);
  return toggle;
}

UIBadge* Badge(Object& parent, const std::string& name, Vec2 pos) {
  // The badge has two levels: the holder stays active with the UIBadge component, and only the
  // dot's image is disabled. The component can thus show or hide the dot without switching itself
  // off.
  RectTransform* holder = Rect(parent, name, {60, 60}, pos);
  engine::Image* dot = Fill(*Rect(holder->gameObject(), "Dot", {60, 60}), kCloseColor);
  dot->SetRaycastTarget(false);
  dot->SetEnabled(false);
  return holder->gameObject().AddComponent<UIBadge>(dot);
}

// Returns a slider for display only, with its back on the same object and the fill as a stretched
// child. No value is set here, so a caller that needs a certain start, such as the hero's bar,
// sets it.
engine::Slider* Bar(Object& parent, const std::string& name, Vec2 size, Vec2 pos, Color fill) {
  RectTransform* rt = Rect(parent, name, size, pos);
  Fill(*rt, kBarBack);
  RectTransform* fillRect = Stretched(rt->gameObject(), "Fill");
  Fill(*fillRect, fill)->SetRaycastTarget(false);
  auto* slider = rt->gameObject().AddComponent<engine::Slider>();
  slider->SetFillRect(fillRect);
  slider->SetInteractable(false);
  return slider;
}

// A template's copy under parent, renamed; null with a warning when no such template exists.
Object* Place(std::string_view templatePath, Object& parent, const std::string& name, bool active) {
  // Asked first so that an unknown path gives a warning with its name. When the template exists
  // but no copy comes back, the result is also null, this time without a message, so callers have
  // to accept null in either case.
  if (!engine::Resources::HasTemplate(templatePath)) {
    engine::Log::Warning("Failed to place '" + std::string(templatePath) +
                         "' in the home panel: no such template");
    return nullptr;
  }
  Object* o = engine::Resources::Instantiate(templatePath, &parent);
  if (!o) return nullptr;
  // The copy gets the name the caller chose, and later lookups such as "InputPopup" or "MenuCheat"
  // depend on it.
  o->SetName(name);
  o->SetActive(active);
  return o;
}

// Gives null both when nothing was placed and when the copy's root lacks a T. In the second case
// the copy stays in the tree although the caller gets no pointer to it.
template <class T>
T* Placed(std::string_view templatePath, Object& parent, const std::string& name, bool active) {
  Object* o = Place(templatePath, parent, name, active);
  return o ? o->GetComponent<T>() : nullptr;
}

void BuildChooseLanguagePanel(Object& root) {
  Object& c = PopupFrame(root, {800, 620}, "LANGUAGE");
  Button(c, "EnglishButton", {480, 140}, {0, 40}, "", kButtonColor, "ENGLISH", 56);
  Button(c, "FrenchButton", {480, 140}, {0, -150}, "", kButtonColor, "FRANÇAIS", 56);
  const std::string_view t = kChooseLanguagePanel;
  UIMenuChooseLanguagePanel::Fields f;
  // The close button was made by PopupFrame; the other two were made above. All are found by their
  // path from the root.
  f.buttonClose = Find<UIGameButton>(root, t, "MainContainer/CloseButton", "_buttonClose");
  f.englishButton = Find<UIGameButton>(root, t, "MainContainer/EnglishButton", "_englishButton");
  f.frenchButton = Find<UIGameButton>(root, t, "MainContainer/FrenchButton", "_frenchButton");
  root.AddComponent<UIMenuChooseLanguagePanel>(f);
}

// Makes the rows of controls, then the nested popups, then fills the fields. Every control here is
// looked up by its name, so a rename has to be made in two places.
void BuildSettingsPanel(Object& root) {
  Object& c = PopupFrame(root, {940, 1560}, "SETTINGS");
  Switch(c, "BatterySavingToggle", {-300, 520}, "FULL SPEED", true);
  Switch(c, "MusicToggle", {0, 520}, "MUTE MUSIC", false);
  Switch(c, "SoundFxToggle", {300, 520}, "MUTE SOUND", false);
  Button(c, "LanguageButton", {600, 130}, {0, 300}, "", kButtonColor, "LANGUAGE", 56);
  // The paired buttons are 400 wide around -220 and 220, which leaves 40 between them. Their rows
  // step down by 160 with a height of 130, so 30 stays free.
  Button(c, "ContactUsButton", {400, 130}, {-220, 140}, "", kButtonColor, "CONTACT", 52);
  Button(c, "AccountButton", {400, 130}, {220, 140}, "", kButtonColor, "ACCOUNT", 52);
  Button(c, "SocialButton1", {400, 130}, {-220, -20}, "", kButtonColor, "FOLLOW", 52);
  Button(c, "SocialButton2", {400, 130}, {220, -20}, "", kButtonColor, "STUDIO", 52);
  Button(c, "PromoCodeButton", {400, 130}, {-220, -180}, "", kButtonColor, "CODE", 52);
  Button(c, "ResetButton", {400, 130}, {220, -180}, UIConfirmationPopup::kNegativeButton, {},
         "RESET", 52);
  // Both texts start empty; the panel's component gets their labels below to fill them in.
  Text(*Rect(c, "VersionText", {800, 70}, {0, -420}), "", 44, kMaterialNoOutline);
  Text(*Rect(c, "IdText", {800, 70}, {0, -500}), "", 44, kMaterialNoOutline);
  // The hidden button: a see-through corner that still takes taps.
  Button(c, "ButtonC", {160, 160}, {-390, -700}, "", {0, 0, 0, 0}, "", 10);

  // The popups opened from here lie over it.
  Place(ScreenTemplates::kInputPopup, root, "InputPopup", false);
  // Placed under the root and not under MainContainer, so it covers the whole panel, and its path
  // below has no "MainContainer/" in front. Its template has to be registered by the time a
  // settings panel is built.
  Place(kChooseLanguagePanel, root, "ChooseLanguagePanel", false);
  // The debug menu is optional. The check comes before Place so that a build of the panel without
  // that template does not log a warning.
  if (engine::Resources::HasTemplate(kMenuCheat)) Place(kMenuCheat, root, "MenuCheat", false);

  const std::string_view t = kSettingsPanel;
  UIMenuSettingsPanel::Fields f;
  f.buttonC = Find<UIGameButton>(root, t, "MainContainer/ButtonC", "_buttonC");
  f.buttonClose = Find<UIGameButton>(root, t, "MainContainer/CloseButton", "_buttonClose");
  f.buttonContactUs =
      Find<UIGameButton>(root, t, "MainContainer/ContactUsButton", "_buttonContactUs");
  f.socialButton1 = Find<UIGameButton>(root, t, "MainContainer/SocialButton1", "_socialButton1");
  f.socialButton2 = Find<UIGameButton>(root, t, "MainContainer/SocialButton2", "_socialButton2");
  f.buttonReset = Find<UIGameButton>(root, t, "MainContainer/ResetButton", "_buttonReset");
  f.promoCodeButton =
      Find<UIGameButton>(root, t, "MainContainer/PromoCodeButton", "_promoCodeButton");
  f.languageButton = Find<UIGameButton>(root, t, "MainContainer/LanguageButton", "_languageButton");
  f.batterySavingToggle =
      Find<UIGameToggle>(root, t, "MainContainer/BatterySavingToggle", "_batterySavingToggle");
  f.musicToggle = Find<UIGameToggle>(root, t, "MainContainer/MusicToggle", "_musicToggle");
  f.soundFxToggle = Find<UIGameToggle>(root, t, "MainContainer/SoundFxToggle", "_soundFxToggle");
  f.versionText = Find<engine::Label>(root, t, "MainContainer/VersionText", "_versionText");
  f.idText = Find<engine::Label>(root, t, "MainContainer/IdText", "_idText");
  // Looked up with FindChild and a null check, unlike the required parts, because the debug menu
  // may not have been placed. The field then keeps its default.
  if (Object* cheat = root.FindChild("MenuCheat")) f.menuCheat = cheat->GetComponent<UIMenu>();
  f.inputPopup = Find<UIInputPopup>(root, t, "InputPopup", "_inputPopup");
  f.chooseLanguagePopup =
      Find<UIMenuChooseLanguagePanel>(root, t, "ChooseLanguagePanel", "_chooseLanguagePopup");
  f.accountButton = Find<UIGameButton>(root, t, "MainContainer/AccountButton", "_accountButton");
  root.AddComponent<UIMenuSettingsPanel>(f);
}

void BuildAdsPanel(Object& root) {
  Object& c = PopupFrame(root, {860, 760}, "FREE LOOT");
  Text(*Rect(c, "Message", {760, 100}, {0, 160}), "Watch a video to earn:", 50, kMaterialNoOutline);
  // The two rewards stand side by side, from -370 to -10 and from 10 to 370. Both are empty until
  // the component writes the amounts.
  Text(*Rect(c, "Reward1Text", {360, 110}, {-190, 20}), "", 64);
  Text(*Rect(c, "Reward2Text", {360, 110}, {190, 20}), "", 64);
  Button(c, "WatchAdsButton", {480, 150}, {0, -230}, UIConfirmationPopup::kButton, {}, "WATCH", 60);
  const std::string_view t = kAdsPanel;
  UIAdsPanel::Fields f;
  f.closeButton = Find<UIGameButton>(root, t, "MainContainer/CloseButton", "_closeButton");
  f.watchAdsButton = Find<UIGameButton>(root, t, "MainContainer/WatchAdsButton", "_watchAdsButton");
  f.reward1Text = Find<engine::Label>(root, t, "MainContainer/Reward1Text", "_reward1Text");
  f.reward2Text = Find<engine::Label>(root, t, "MainContainer/Reward2Text", "_reward2Text");
  root.AddComponent<UIAdsPanel>(f);
}

void BuildWelcomeBackPopup(Object& root) {
  Object& c = PopupFrame(root, {860, 640}, "WELCOME BACK!");
  Text(*Rect(c, "Message", {760, 100}, {0, 110}), "While you were away you earned", 48,
       kMaterialNoOutline);
  // Empty until the component writes the amount earned; the sentence above it is fixed.
  Text(*Rect(c, "CashEarnedText", {760, 140}, {0, -60}), "", 80);
  const std::string_view t = kWelcomeBackPopup;
  UIWelcomeBackPopup::Fields f;
  f.closeButton = Find<UIGameButton>(root, t, "MainContainer/CloseButton", "_closeButton");
  f.cashEarnedText =
      Find<engine::Label>(root, t, "MainContainer/CashEarnedText", "_cashEarnedText");
  root.AddComponent<UIWelcomeBackPopup>(f);
}

void BuildNotEnoughLootPopup(Object& root) {
  // The title is left empty because here it changes with the case. The frame's own "Title" label
  // is handed over below as titleText, which the other popups do not need.
  Object& c = PopupFrame(root, {860, 700}, "");
  Text(*Rect(c, "Message", {760, 220}, {0, 40}), "", 52, kMaterialNoOutline);
  Button(c, "ShopButton", {480, 150}, {0, -220}, UIConfirmationPopup::kButton, {}, "SHOP", 60);
  const std::string_view t = kNotEnoughLootPopup;
  UINotEnoughLootPopup::Fields f;
  f.closeButton = Find<UIGameButton>(root, t, "MainContainer/CloseButton", "_closeButton");
  f.shopButton = Find<UIGameButton>(root, t, "MainContainer/ShopButton", "_shopButton");
  f.titleText = Find<engine::Label>(root, t, "MainContainer/Title", "_titleText");
  f.messageText = Find<engine::Label>(root, t, "MainContainer/Message", "_messageText");
  root.AddComponent<UINotEnoughLootPopup>(f);
}

// The home panel itself; the pages and the battle side are handed in.
UIHomePanel* BuildHomePanel(Object& canvas, UIHomePanel::Fields f) {
  // The fields arrive by value with the pages already in them. This function adds the home panel's
  // own parts and passes the whole set on to the component.
  RectTransform* root = Stretched(canvas, "Home");
  Object& home = root->gameObject();
  f.worldSelector =
      Placed<UIWorldSelector>(MenuTemplates::kWorldSelector, home, "WorldSelector", true);
  Place(MenuTemplates::kMenuHudPanel, home, "MenuHud", true);
  // The box is optional: without its template the panel is still built and heroBox keeps its
  // default. The canvas group is added here, on the copy, so this function does not expect the
  // template to bring one.
  if (Object* box = Place(MenuTemplates::kCurrentHeroBox, home, "HeroBox", true)) {
    RectTransform* rt = RectTransform::Of(*box);
    rt->SetAnchoredPosition({-260, 560});
    box->AddComponent<engine::CanvasGroup>();
    f.heroBox = box->GetComponent<UICurrentHeroBox>();
  }
  Bar(home, "HeroHpBar", {520, 40}, {-260, 380}, {0.85f, 0.20f, 0.20f, 1})->SetValue(1);
  // Found by the name used one line above and dereferenced without a check, since the bar has just
  // been made. The two names have to stay the same.
  f.heroHpBar = RectTransform::Of(*home.FindChild("HeroHpBar"));
  // Where the hero's bar stands in battle: the top of the screen.
  RectTransform* target = Rect(home, "HeroHpBarTarget", {520, 40});
  // The target has no picture and only marks a place. Being anchored to the top edge, it stays 80
  // below it whatever the screen's height, and it has the same 520 x 40 size as the bar.
  target->SetAnchors({0.5f, 1}, {0.5f, 1});
  target->SetAnchoredPosition({0, -80});
  f.heroHpBarTarget = target;

  // The play button with its second picture for the cross-fade, its price and the keys bar.
  UIGameButton* play = Button(home, "PlayButton", kPlayButtonSize, kPlayButtonPos,
                              UIHomePanel::PlayImage(UIHomePanel::kPlayButton), {}, "", 10);
  f.playButton = play;
  f.playButtonImage = play->gameObject().GetComponent<engine::Image>();
  engine::Image* fade = Picture(*Stretched(play->gameObject(), "FadeImage"), "");
  // The fade picture covers the whole button, so it must let taps through to the button
  // underneath. It is disabled until a cross-fade needs it.
  fade->SetRaycastTarget(false);
  fade->SetEnabled(false);
  f.playButtonFadeImage = fade;
  f.playButtonPriceText =
      Text(*Rect(play->gameObject(), "PriceText", {420, 64}, {0, -155}), "", 52);
  f.keySlider = Bar(home, "KeysBar", {520, 56}, {0, -200}, kKeyFill);
  // The counter is a child stretched over the bar, so it moves and hides with it. The timer below
  // is a separate child of the home panel.
  f.keyCounterText = Text(*Stretched(f.keySlider->gameObject(), "Counter"), "", 44);
  f.keyTimerText = Text(*Rect(home, "KeysTimer", {520, 60}, {0, -140}), "", 40, kMaterialNoOutline);

  RectTransform* bottom = Rect(home, "BottomMenu", {1080, 200});
  // Anchored to the bottom edge. With a height of 200 and its centre 100 up, the menu sits flush
  // with the bottom of the screen.
  bottom->SetAnchors({0.5f, 0}, {0.5f, 0});
  bottom->SetAnchoredPosition({0, 100});
  Fill(*bottom, kBarBack);
  Object& b = bottom->gameObject();
  f.bottomMenu = bottom;
  // Three buttons, 320 wide at -360, 0 and 360, leave 40 between them and 20 at either end of the
  // 1080 wide menu.
  f.heroButton = Button(b, "HeroesButton", {320, 170}, {-360, 0}, "", kButtonColor, "HEROES", 52);
  f.weaponButton = Button(b, "WeaponsButton", {320, 170}, {0, 0}, "", kButtonColor, "WEAPONS", 52);
  f.shopButton = Button(b, "ShopButton", {320, 170}, {360, 0}, "", kButtonColor, "SHOP", 52);
  // Both badges of a button share one spot at its top right corner, hanging over the edge by 10 to
  // the right and 25 upwards. The "new" badge is made second, so it covers the "upgrade" one when
  // both are shown.
  f.heroBadgeUpgrade = Badge(f.heroButton->gameObject(), "BadgeUpgrade", {140, 80});
  f.heroBadgeNew = Badge(f.heroButton->gameObject(), "BadgeNew", {140, 80});
  f.weaponBadgeUpgrade = Badge(f.weaponButton->gameObject(), "BadgeUpgrade", {140, 80});
  f.weaponBadgeNew = Badge(f.weaponButton->gameObject(), "BadgeNew", {140, 80});
  f.shopBadge = Badge(f.shopButton->gameObject(), "Badge", {140, 80});
  RectTransform* settings = RectTransform::Of(
      Button(home, "SettingsButton", {140, 140}, {0, 0}, "", kButtonColor, "=", 72)->gameObject());
  // The button is made at the centre and then pinned to the top right corner, 90 to the left and
  // 240 down.
  settings->SetAnchors({1, 1}, {1, 1});
  settings->SetAnchoredPosition({-90, -240});
  f.settingsButton = settings->gameObject().GetComponent<UIGameButton>();
  // Switched off: its creation runs when the canvas pushes it, once the canvas exists.
  home.SetActive(false);
  // Has to follow the line that switches the object off; added to an active object, the component
  // could start before the canvas is there.
  return home.AddComponent<UIHomePanel>(f);
}

}  // namespace

void Register() {
  // The language panel is placed inside the settings panel, so its path has to be known when a
  // settings panel is built, not merely when it is registered.
  engine::Resources::RegisterTemplate(std::string(kChooseLanguagePanel), BuildChooseLanguagePanel);
  engine::Resources::RegisterTemplate(std::string(kSettingsPanel), BuildSettingsPanel);
  engine::Resources::RegisterTemplate(std::string(kAdsPanel), BuildAdsPanel);
  engine::Resources::RegisterTemplate(std::string(kWelcomeBackPopup), BuildWelcomeBackPopup);
  engine::Resources::RegisterTemplate(std::string(kNotEnoughLootPopup), BuildNotEnoughLootPopup);
}

// Reads the same slot that SetBuildsMenu writes. Until that has been called the answer is true.
bool BuildsMenu() { return engine::RunState<HomeMenuSlot>().builds; }
void SetBuildsMenu(bool builds) { engine::RunState<HomeMenuSlot>().builds = builds; }

void BuildAppCanvas(Object& canvas) {
  // Collects what the home panel needs while the scene is put together. The canvas object is
  // expected to have its engine::Canvas already, as it is only looked up here.
  UIHomePanel::Fields home;
  home.canvas = canvas.GetComponent<engine::Canvas>();
  // The battle's camera: the board's 12.8 map units high, centred on the hero.
  Object* camera = Object::Create("Main Camera");
  camera->SetTag("MainCamera");
  // The camera stands back along z, so that the board's plane lies in front of it.
  camera->SetLocalPosition({0, 0, -20});
  camera->AddComponent<engine::Camera>()->SetOrthographicSize(kBattleViewHalfHeight);
  // The battle's background, behind every menu and shown by the transition.
  if (WorldRenderer* renderer = WorldContent::BuildRenderer()) {
    // Switched off at once, so the battle's background does not show behind the home screen.
    // Without a renderer the field keeps its default, and the controller below is given that same
    // value.
    renderer->gameObject().SetActive(false);
    home.worldRenderer = renderer;
  }
  // The battle controller of this load of the scene, which the canvas and the home panel drive.
  auto* controller = Object::Create("GameController")->AddComponent<GameController>();
  controller->SetCamera(camera->GetComponent<engine::Camera>());
  controller->SetWorldRenderer(home.worldRenderer);
  // The adapter is handed over by unique_ptr, so HomeBattle owns it. The controller remains a
  // component of its own object and is only referred to, so it has to live as long as the adapter
  // is used.
  HomeBattle::Set(std::make_unique<GameControllerHomeBattle>(*controller));

  // The menus are made switched off; the home panel is built last (it holds the pages) and
  // moved in front of them, so it draws under them.
  home.heroesPanel = Placed<UIMenu>(PageTemplates::kHeroesPanel, canvas, "HeroesPanel", false);
  home.weaponsPanel = Placed<UIMenu>(PageTemplates::kWeaponsPanel, canvas, "WeaponsPanel", false);
  home.shopPanel = Placed<UIShopPanel>(ShopTemplates::kShopPanel, canvas, "ShopPanel", false);
  home.settingsPanel = Placed<UIMenu>(kSettingsPanel, canvas, "SettingsPanel", false);
  if (Object* panel = Place(BattlePanelTemplates::kBattlePanel, canvas,
                            std::string(BattlePanelTemplates::kBattlePanelName), false)) {
    home.gamePanel = panel;
    // "GameHUD" is the child that the battle panel's builder makes; the HUD's component sits there
    // and not on the panel's root.
    if (Object* hud = panel->FindChild("GameHUD")) home.gameHud = hud->GetComponent<UIGameHUD>();
  }
  // The end panel is placed in the tree without keeping a pointer; neither the home panel nor the
  // canvas receives it here.
  Place(BattlePanelTemplates::kEndGamePanel, canvas,
        std::string(BattlePanelTemplates::kEndGamePanelName), false);

  UIAppCanvas::Fields f;
  // The overlay and the notifications are active from the start, while the quit popup waits
  // switched off. All three are made after the menus, so they draw over them.
  f.textOverlayPanel =
      Placed<UITextOverlayPanel>(ScreenTemplates::kTextOverlayPanel, canvas, "TextOverlay", true);
  f.notificationHud = Placed<UIMenuHudNotification>(MenuTemplates::kMenuHudNotification, canvas,
                                                    "NotificationHud", true);
  f.quitAppPanel =
      Placed<UIQuitAppPopup>(ScreenTemplates::kQuitAppPopup, canvas, "QuitAppPopup", false);
  // The fields are passed by value, so everything the home panel needs must be set before this
  // call; later changes to the local struct would not reach it.
  UIHomePanel* panel = BuildHomePanel(canvas, home);
  panel->gameObject().SetSiblingIndex(0);
  f.home = panel;
  // Added last, when its fields are complete. Until this line runs, a search for UIAppCanvas, as
  // in BattlePanelTemplates::AddToGameScene, does not find this canvas.
  canvas.AddComponent<UIAppCanvas>(f);
}

}  // namespace HomeTemplates
