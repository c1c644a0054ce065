/*
 * Builds the battle's UI trees in code and registers each builder under a resource path. A builder
 * first makes the named child objects, then looks most of them up again by path into a Fields
 * struct, and last adds the screen's component with that struct, so the names in the first half
 * and the paths in the second must agree. The battle panel's builder instantiates the pause popup
 * and the continue offer itself, so Register has to run before a battle panel is made.
 * AddToGameScene then puts inactive copies of the battle and end panels under the scene's canvas.
 */
#include "screens/templates/BattlePanelTemplates.h"

#include <string>

#include "engine/render/Animator.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "screens/BattleHudParts.h"
#include "screens/DebugHUD.h"
#include "screens/UIAppCanvas.h"
#include "screens/UIEndGamePanel.h"
#include "screens/UIGameButton.h"
#include "screens/UIGameHUD.h"
#include "screens/UIGameIntroPanel.h"
#include "screens/UIGameToggle.h"
#include "screens/UILevelWavesBar.h"
#include "screens/UIMenuCheat.h"
#include "screens/UIMenuGameOverContinue.h"
#include "screens/UIMenuPausePanel.h"
#include "screens/templates/TemplateParts.h"

namespace BattlePanelTemplates {
namespace {

using namespace TemplateParts;
using engine::Color;
using engine::Object;
using engine::RectTransform;
using engine::Vec2;

// The constant is local to this source file. The other template sources hold a kBarBack with other
// values, so a change here recolours only the bars built below.
constexpr Color kBarBack{0.10f, 0.12f, 0.20f, 1};
constexpr Color kBarFill{0.98f, 0.78f, 0.18f, 1};
constexpr Color kBoxColor{0.13f, 0.17f, 0.27f, 0.9f};
constexpr Color kOkColor{0.20f, 0.62f, 0.30f, 1};

// Anchors at the parent's two opposite corners tie the rect to the parent's size, so a panel built
// on it follows the parent instead of keeping a fixed size.
RectTransform* FillParent(Object& root) {
  RectTransform* rt = RectTransform::Of(root);
  rt->SetAnchors({0, 0}, {1, 1});
  rt->Stretch();
  return rt;
}

// A rect anchored at the top centre of its parent, pos measured from there (y up).
RectTransform* TopRect(Object& parent, std::string name, Vec2 size, Vec2 pos) {
  RectTransform* rt = Rect(parent, std::move(name), size, pos);
  rt->SetAnchors({0.5f, 1}, {0.5f, 1});
  // The position is set again once the anchors have moved, so that it counts from the top centre:
  // {0, -150} for the waves bar means 150 below the parent's top edge.
  rt->SetAnchoredPosition(pos);
  return rt;
}

// The popups' frame: a black mask behind a panel with a canvas group and a title.
Object& PopupFrame(Object& root, const std::string& title, Vec2 size) {
  // The returned object is MainContainer, not the root. Children that a caller adds to it
  // therefore have paths that start with "MainContainer/" when looked up from the root, while the
  // screen's own component goes on the root.
  FillParent(root);
  Fill(*Stretched(root, "BGMask"), Color::black());
  RectTransform* content = Rect(root, "MainContainer", size);
  Fill(*content, kPanelColor);
  content->gameObject().AddComponent<engine::CanvasGroup>();
  // The title keeps to the top of any panel height: with 900 its centre is at 450 - 90 = 360, with
  // the debug menu's 1500 at 660.
  Text(*Rect(content->gameObject(), "Title", {size.x - 140, 120}, {0, size.y / 2 - 90}), title, 72);
  return content->gameObject();
}

UIGameToggle* Toggle(Object& parent, std::string name, Vec2 pos, std::string label) {
  RectTransform* rt = Rect(parent, std::move(name), {560, 120}, pos);
  Fill(*rt, kFieldColor);
  engine::Image* check =
      Fill(*Rect(rt->gameObject(), "Checkmark", {90, 90}, {-210, 0}), kCloseColor);
  // The check lies inside the row that carries the toggle, so it must not catch taps meant for the
  // row.
  check->SetRaycastTarget(false);
  Text(*Rect(rt->gameObject(), "Label", {400, 110}, {60, 0}), std::move(label), 52,
       kMaterialNoOutline)
      ->SetColor(kFieldTextColor);
  // The toggle sits on the row object itself, which makes the row's whole 560 x 120 fill the touch
  // area. The check runs from -255 to -165 and the caption from -140 to 260, so the two do not
  // overlap.
  auto* toggle = rt->gameObject().AddComponent<UIGameToggle>();
  toggle->SetGraphic(check);
  // Shown off: the switches show the off states, and music and sound start on.
  toggle->SetIsOnWithoutNotify(false);
  return toggle;
}

void BuildPausePanel(Object& root) {
  Object& content = PopupFrame(root, "PAUSE", {900, 900});
  // With a side of 110 and its centre at 385, the button ends at 440, which leaves 10 to the
  // panel's edge at 450. A change of the panel's size needs a new position here.
  Button(content, "CloseButton", {110, 110}, {385, 385}, "", kCloseColor, "X", 64);
  Toggle(content, "MusicToggle", {0, 170}, "MUSIC OFF");
  Toggle(content, "SoundToggle", {0, 20}, "SOUND OFF");
  Button(content, "QuitButton", {480, 150}, {0, -280}, "UI/btn_red", {}, "QUIT", 60);
  const std::string_view t = "UI/PausePanel";
  UIMenuPausePanel::Fields f;
  // The paths repeat the object names given above, with MainContainer in front. Renaming an object
  // means changing its path as well.
  f.buttonClose = Find<UIGameButton>(root, t, "MainContainer/CloseButton", "_buttonClose");
  f.buttonQuit = Find<UIGameButton>(root, t, "MainContainer/QuitButton", "_buttonQuit");
  // The switches are made as UIGameToggle but looked up as engine::Toggle, the type these fields
  // take.
  f.musicToggle = Find<engine::Toggle>(root, t, "MainContainer/MusicToggle", "_musicToggle");
  f.soundFxToggle = Find<engine::Toggle>(root, t, "MainContainer/SoundToggle", "_soundFxToggle");
  root.AddComponent<UIMenuPausePanel>(f);
}

// Makes a display-only slider. The back is the slider object's own image and the fill is a child
// named "Fill", which the waves bar later looks up by that name.
engine::Slider* Bar(Object& parent, std::string name, Vec2 size, Vec2 pos, Color back, Color fill) {
  RectTransform* rt = Rect(parent, std::move(name), size, pos);
  Fill(*rt, back);
  RectTransform* fillRect = RectTransform::Create("Fill", &rt->gameObject());
  fillRect->SetAnchors({0, 0}, {1, 1});
  fillRect->Stretch();
  Fill(*fillRect, fill)->SetRaycastTarget(false);
  auto* slider = rt->gameObject().AddComponent<engine::Slider>();
  // The bar shows a value that code sets; the player must not be able to drag it.
  slider->SetInteractable(false);
  slider->SetFillRect(fillRect);
  return slider;
}

void BuildContinuePopup(Object& root) {
  Object& content = PopupFrame(root, "CONTINUE?", {900, 900});
  Bar(content, "ProgressBar", {700, 50}, {0, 200}, kBarBack, kBarFill);
  Text(*Rect(content, "Description", {800, 100}, {0, 70}), "", 56, kMaterialNoOutline);
  // The caption starts empty because the price is written at run time, through the label that is
  // handed over below as priceText.
  Button(content, "PurchaseButton", {560, 160}, {0, -110}, "", kOkColor, "", 60);
  Button(content, "SkipButton", {400, 130}, {0, -320}, "UI/btn_selection", {}, "SKIP", 56);
  const std::string_view t = UIMenuGameOverContinue::kTemplate;
  UIMenuGameOverContinue::Fields f;
  f.purchaseContinueButton =
      Find<UIGameButton>(root, t, "MainContainer/PurchaseButton", "_purchaseContinueButton");
  f.skipContinueButton =
      Find<UIGameButton>(root, t, "MainContainer/SkipButton", "_skipContinueButton");
  f.progressBar = Find<engine::Slider>(root, t, "MainContainer/ProgressBar", "_progressBar");
  // This path relies on Button making a child named "Label" even when the caption is empty.
  f.priceText = Find<engine::Label>(root, t, "MainContainer/PurchaseButton/Label", "_priceText");
  f.descriptionText = Find<engine::Label>(root, t, "MainContainer/Description", "_descriptionText");
  // The component is added last because it takes the finished fields, and those can only be filled
  // once the children exist.
  root.AddComponent<UIMenuGameOverContinue>(f);
}

// The chest of the waves bar: locked until the intro plays "chestUnlock", whose timed calls
// swap its picture.
void ChestAnimator(Object& chest) {
  auto* animator = chest.AddComponent<engine::Animator>();
  // Returns a callback that looks up the image when the clip fires, and does nothing if the object
  // has none. It keeps only the pointer to the sprite name, so the name has to outlive the clip;
  // the string literals passed here last for the whole program.
  auto picture = [](const char* sprite) {
    return [sprite](engine::Animator& a) {
      if (auto* image = a.gameObject().GetComponent<engine::Image>()) image->SetSprite(sprite);
    };
  };
  engine::AnimationClip locked("chestLocked", 0);
  locked.At(0, picture("UI/chest_locked"));
  animator->AddState(std::move(locked));
  // The state's name comes from the intro panel, so the two sides cannot drift apart. The clip
  // lasts 0.5: the unlocking picture shows from 0 and the open one from 0.25, halfway through.
  engine::AnimationClip unlock(std::string(UIGameIntroPanel::kChestUnlockState), 0.5f);
  unlock.At(0, picture("UI/chest_unlocking")).At(0.25f, picture("UI/chest_open"));
  animator->AddState(std::move(unlock));
}

// Builds from the inside out: the HUD's children first, then the popups, then the components that
// tie them together. The order of the last steps matters, since the HUD takes pointers to the
// waves bar, the intro panel and the pause menu.
void BuildBattlePanel(Object& root) {
  FillParent(root);
  RectTransform* hudRect = Stretched(root, "GameHUD");
  Object& hud = hudRect->gameObject();

  // The waves bar with its chest at the right end.
  RectTransform* waves = TopRect(hud, "WaveBar", {640, 70}, {0, -150});
  Fill(*waves, kBarBack)->SetRaycastTarget(false);
  // The progress bar is shifted left to make room for the chest. It runs from -300 to 260 inside a
  // bar from -320 to 320, and the chest, from 245 to 355, covers its last 15 and juts out 35 past
  // the bar.
  engine::Slider* progress =
      Bar(waves->gameObject(), "Progress", {560, 36}, {-20, 0}, kBoxColor, kBarFill);
  progress->SetValue(0);
  RectTransform* chest = Rect(waves->gameObject(), "Chest", {110, 110}, {300, 0});
  // The locked picture is set here too, so the chest has its right look without depending on the
  // animator's first state.
  Picture(*chest, "UI/chest_locked")->SetRaycastTarget(false);
  ChestAnimator(chest->gameObject());
  // A bare marker without a picture. The intro panel receives it as keyUnlockingChestAnchor, and
  // as a child of the chest it moves along with it.
  Rect(chest->gameObject(), "KeyAnchor", {10, 10});
  const std::string_view t = kBattlePanel;
  UILevelWavesBar::Fields wf;
  wf.progressSlider = Find<engine::Slider>(root, t, "GameHUD/WaveBar/Progress", "_progressSlider");
  wf.backgroundImage = Find<engine::Image>(root, t, "GameHUD/WaveBar", "_backgroundImage");
  // The slider's back is the image on the Progress object itself, while its foreground is the
  // image of the "Fill" child that Bar made.
  wf.progressSliderBackgroundImage =
      Find<engine::Image>(root, t, "GameHUD/WaveBar/Progress", "_progressSliderBackgroundImage");
  wf.progressSliderForegroundImage = Find<engine::Image>(root, t, "GameHUD/WaveBar/Progress/Fill",
                                                         "_progressSliderForegroundImage");
  wf.chestImage = Find<engine::Image>(root, t, "GameHUD/WaveBar/Chest", "_chestImage");
  UILevelWavesBar* waveBar = waves->gameObject().AddComponent<UILevelWavesBar>(wf);

  UIGameButton* pause = Button(hud, "PauseButton", {120, 120}, {}, "UI/btn_pause", {}, "II", 60);
  // The button is made with a default position and then pinned to the HUD's top left corner, 90 to
  // the right and 150 down, level with the waves bar.
  RectTransform* pauseRect = RectTransform::Find(pause->gameObject());
  pauseRect->SetAnchors({0, 1}, {0, 1});
  pauseRect->SetAnchoredPosition({90, -150});

  RectTransform* comboRect = TopRect(hud, "ComboText", {600, 100}, {0, -320});
  engine::Label* combo = Text(*comboRect, "", 40);
  // Only the label is disabled; its object stays active. Whoever shows a combo has to enable the
  // label, not the object.
  combo->SetEnabled(false);

  // The intro: the texts slide in from the left, the wave count from the right.
  RectTransform* introRect = Stretched(hud, "IntroPanel");
  Object& intro = introRect->gameObject();
  intro.SetTag(UIGameIntroPanel::kTag);
  Text(*Rect(intro, "TopText", {900, 130}, {0, 260}), "GET READY", 100);
  Text(*Rect(intro, "BottomText", {900, 100}, {0, 150}), "DEFEAT EVERY WAVE", 64,
       kMaterialNoOutline);
  RectTransform* box = Rect(intro, "WaveCountBox", {420, 120}, {0, 20});
  Fill(*box, kBoxColor)->SetRaycastTarget(false);
  Text(*Stretched(box->gameObject(), "WaveCountText"), "", 70);
  RectTransform* key = Rect(intro, "Key", {140, 140}, {0, -200});
  Picture(*key, "UI/UI_reward_lootKey")->SetRaycastTarget(false);
  // The overlay covers the key exactly because it stretches over it, and it is made after the
  // key's picture as its child. It is handed to the intro panel as keyOverlay.
  Fill(*Stretched(key->gameObject(), "KeyOverlay"), Color::white())->SetRaycastTarget(false);

  RectTransform* debugRect = RectTransform::Create("DebugHUD", &hud);
  debugRect->SetAnchors({0, 0}, {0, 0});
  debugRect->SetSizeDelta({700, 260});
  debugRect->SetAnchoredPosition({380, 460});
  engine::Label* debugLabel = Text(*debugRect, "", 40, kMaterialNoOutline);
  debugRect->gameObject().AddComponent<DebugHUD>(debugLabel);

  // The popups are children of the battle panel's root, made after GameHUD, so they draw over it.
  // Both are switched off straight away, and a null from Instantiate is tolerated.
  Object* pausePanel = engine::Resources::Instantiate("UI/PausePanel", &root);
  if (pausePanel) pausePanel->SetActive(false);
  Object* continuePopup = engine::Resources::Instantiate(UIMenuGameOverContinue::kTemplate, &root);
  if (continuePopup) continuePopup->SetActive(false);

  UIGameHUD::Fields hf;
  hf.waveBarObject = &waves->gameObject();
  hf.waveBar = waveBar;
  hf.comboText = combo;
  hf.pauseButton = pause;
  // The HUD gets a null pause menu when the popup could not be made. The continue offer is placed
  // but not handed to the HUD here.
  hf.pausePanel = pausePanel ? pausePanel->GetComponent<UIMenuPausePanel>() : nullptr;
  hf.debugHUD = debugRect->gameObject().GetComponent<DebugHUD>();
  UIGameIntroPanel::Fields inf;
  inf.topText = Find<RectTransform>(root, t, "GameHUD/IntroPanel/TopText", "_topText");
  inf.bottomText = Find<RectTransform>(root, t, "GameHUD/IntroPanel/BottomText", "_bottomText");
  inf.waveCountBox = box;
  inf.keyUnlockingChestAnchor =
      Find<RectTransform>(root, t, "GameHUD/WaveBar/Chest/KeyAnchor", "_keyUnlockingChestAnchor");
  inf.key = key;
  inf.keyOverlay = Find<engine::Image>(root, t, "GameHUD/IntroPanel/Key/KeyOverlay", "_keyOverlay");
  inf.chestAnimator = Find<engine::Animator>(root, t, "GameHUD/WaveBar/Chest", "_chestAnimator");
  inf.waveCountText = Find<engine::Label>(root, t, "GameHUD/IntroPanel/WaveCountBox/WaveCountText",
                                          "_waveCountText");
  // The intro panel's component has to exist before the HUD's, because the HUD receives it in its
  // fields.
  hf.introPanel = intro.AddComponent<UIGameIntroPanel>(inf);
  UIGameHUD* gameHud = hud.AddComponent<UIGameHUD>(hf);
  BattleHudParts::AttachTo(hud, *gameHud);
  // The HUD and the intro panel point at each other. The HUD got the intro panel through its
  // fields, so the pointer back can only be set now that the HUD exists.
  hf.introPanel->SetGameTopHud(gameHud);
}

void BuildEndGamePanel(Object& root) {
  // Only the size is set here; this builder makes no children for the end panel.
  FillParent(root);
  root.AddComponent<UIEndGamePanel>();
}

void BuildMenuCheat(Object& root) {
  Object& content = PopupFrame(root, "DEBUG", {900, 1500});
  Button(content, "CloseButton", {110, 110}, {385, 685}, "", kCloseColor, "X", 64);
  // clang-format off
  const std::pair<const char*, const char*> commands[] = {
      {"AddCoins", "+9999 COINS"},
      {"AddRubies", "+100 RUBIES"},
      {"AddWeaponsCards", "+1 CARD EACH"},
      {"AddMonsterCards", "+1 MUSEUM CARD"},
      {"IncreaseQuestProgress", "QUESTS +1"},
      {"ForceQuestExpiration", "RENEW QUESTS"},
      {"UnlockNextLevel", "NEXT LEVEL"},
      {"UnlockNextWorld", "NEXT WORLD"},
      {"DebugHUD", ""},
  };
  // clang-format on
  float y = 500;
  // The rows go down in steps of 135 with a height of 115, so 20 stays free between them. Nine
  // rows run from 500 to 500 - 8 * 135 = -580, whose lower edge at -637.5 is still inside the
  // panel's -750. Each row's first string becomes the object's name, which the lookups below use.
  for (const auto& [name, label] : commands) {
    Button(content, name, {700, 115}, {0, y}, "UI/btn_selection", {}, label, 50);
    y -= 135;
  }
  const std::string_view t = kMenuCheat;
  auto button = [&](const char* name, const char* field) {
    return Find<UIGameButton>(root, t, std::string("MainContainer/") + name, field);
  };
  UIMenuCheat::Fields f;
  f.buttonClose = button("CloseButton", "_buttonClose");
  f.buttonAddLootCoins = button("AddCoins", "_buttonAddLootCoins");
  f.buttonAddLootRubies = button("AddRubies", "_buttonAddLootRubies");
  f.buttonAddWeaponsCards = button("AddWeaponsCards", "_buttonAddWeaponsCards");
  f.buttonAddMonsterCards = button("AddMonsterCards", "_buttonAddMonsterCards");
  f.buttonIncreaseQuestProgress = button("IncreaseQuestProgress", "_buttonIncreaseQuestProgress");
  f.buttonForceQuestExpiration = button("ForceQuestExpiration", "_buttonForceQuestExpiration");
  f.buttonUnlockNextLevel = button("UnlockNextLevel", "_buttonUnlockNextLevel");
  f.buttonUnlockNextWorld = button("UnlockNextWorld", "_buttonUnlockNextWorld");
  f.buttonDebugHUD = button("DebugHUD", "_buttonDebugHUD");
  // This row's caption is empty in the table because the menu writes it itself, so it needs the
  // label as well as the button.
  f.buttonDebugHUDLabel =
      Find<engine::Label>(root, t, "MainContainer/DebugHUD/Label", "_buttonDebugHUDLabel");
  root.AddComponent<UIMenuCheat>(f);
}

}  // namespace

void Register() {
  // The paths of the pause popup and the continue offer are the ones BuildBattlePanel
  // instantiates, so a change of either must be made on both sides.
  engine::Resources::RegisterTemplate("UI/PausePanel", BuildPausePanel);
  engine::Resources::RegisterTemplate(UIMenuGameOverContinue::kTemplate, BuildContinuePopup);
  engine::Resources::RegisterTemplate(std::string(kBattlePanel), BuildBattlePanel);
  engine::Resources::RegisterTemplate(std::string(kEndGamePanel), BuildEndGamePanel);
  engine::Resources::RegisterTemplate(std::string(kMenuCheat), BuildMenuCheat);
}

void AddToGameScene() {
  // Without a UIAppCanvas in the scene nothing is added and nothing is reported. The function does
  // not look for panels that are already there, so a second call adds a second pair.
  UIAppCanvas* canvas = engine::Object::FindObjectOfType<UIAppCanvas>();
  if (!canvas) return;
  const std::pair<std::string_view, std::string_view> panels[] = {
      {kBattlePanel, kBattlePanelName}, {kEndGamePanel, kEndGamePanelName}};
  for (const auto& [path, name] : panels)
    if (Object* o = engine::Resources::Instantiate(path, &canvas->gameObject())) {
      o->SetName(std::string(name));
      o->SetActive(false);
    }
}

}  // namespace BattlePanelTemplates
