/*
 * Builds the confirmation, input, quit and text overlay templates, registers the clips the screens
 * play and sets up the canvas of the game scene. Each builder creates the child objects under the
 * root it is given, looks them up by path into a Fields struct, and adds the screen's component
 * with that struct last, once the parts exist. Child names and Find paths must stay in step,
 * because a mismatch shows only as a logged warning and a null field. Registering hands the
 * builders over without running them.
 */
#include "screens/templates/ScreenTemplates.h"

#include <string>

#include "engine/audio/ClipLibrary.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "foundation/tables/WeaponConfig.h"
#include "foundation/tables/WeaponConfigs.h"
#include "screens/UIAppCanvas.h"
#include "screens/UIConfirmationPopup.h"
#include "screens/UIGameButton.h"
#include "screens/UIInputPopup.h"
#include "screens/UIQuitAppPopup.h"
#include "screens/UITextOverlayPanel.h"
#include "screens/templates/HomeTemplates.h"
#include "screens/templates/TemplateParts.h"

namespace ScreenTemplates {
namespace {

using namespace TemplateParts;
using engine::Color;
using engine::Object;
using engine::Vec2;

constexpr Vec2 kPopupSize{900, 760};
constexpr Vec2 kCloseSize{110, 110};
// An offset from the panel's centre. With half of the 110 size added, the button ends at 440 and
// 370, which is 10 units inside the panel's edges at 450 and 380.
constexpr Vec2 kClosePos{385, 315};
constexpr Vec2 kConfirmSize{480, 150};
constexpr Vec2 kConfirmPos{0, -265};

// The clips of the screens by the names they are played under; music under "Music/".
// clang-format off
constexpr const char* kClips[] = {
    "buttonClicked",
    "coinsAdded", "key", "levelUp", "heroAttackBroken",
    "equipWeapon", "whoosh02", "weaponReveal", "ending_trumpet_short", "horses", "heroAttack",
    "whoosh_fast", "chain", "woohoo",
    "hitDodge", "card_collect1", "card_collect2", "life", "firebreath", "exclamation", "dive_in",
    "dive_out", "smoke", "rotationStart", "rotationStop", "enemySpawn", "enemyWalking", "heal",
    "sip", "hitImpact1", "hitImpact2", "hitImpact3", "hitImpactFirebreath", "gaz",
    "hitImpactChest", "arrow_impact", "critical_hit", "ray", "stone", "bomb_drop",
    "bomb_explosion",
    "Music/musicMenu", "Music/musicBattle", "Music/musicBattleBoss", "Music/musicWinBattle",
    "Music/musicBattleLost",
};
// clang-format on

// The popups' common part: the root fills its parent; a black mask behind the content, which
// is a panel with a canvas group, a title and a close button.
Object& PopupFrame(Object& root, const std::string& title) {
  engine::RectTransform* rt = engine::RectTransform::Of(root);
  rt->SetAnchors({0, 0}, {1, 1});
  rt->Stretch();
  // The mask is created before MainContainer so that it is the earlier sibling and lies behind it.
  Fill(*Stretched(root, "BGMask"), Color::black());
  engine::RectTransform* content = Rect(root, "MainContainer", kPopupSize);
  Fill(*content, kPanelColor);
  content->gameObject().AddComponent<engine::CanvasGroup>();
  Text(*Rect(content->gameObject(), "Title", {760, 120}, {0, 290}), title, 72);
  // The empty sprite name makes Button paint kCloseColor instead of a picture.
  Button(content->gameObject(), "CloseButton", kCloseSize, kClosePos, "", kCloseColor, "X", 64);
  // Callers get MainContainer, not the root, so whatever they add is found under "MainContainer/".
  return content->gameObject();
}

engine::RectTransform* Message(Object& content, Vec2 size, Vec2 pos) {
  return Rect(content, "Message", size, pos);
}

// The parts the confirmation and input popups share.
void FindConfirmationParts(Object& root, std::string_view t, UIConfirmationPopup::Fields& f) {
  // Takes the base struct by reference, so the input popup can pass its own Fields and then add
  // only the input field. The template path t serves just the warning text of Find.
  f.closeButton = Find<UIGameButton>(root, t, "MainContainer/CloseButton", "_closeButton");
  f.confirmationButton =
      Find<UIGameButton>(root, t, "MainContainer/ConfirmButton", "_confirmationButton");
  // The same object as the button above: Button puts the image and the UIGameButton on one object.
  f.confirmationBackgroundSprite =
      Find<engine::Image>(root, t, "MainContainer/ConfirmButton", "_confirmationBackgroundSprite");
  f.titleText = Find<engine::Label>(root, t, "MainContainer/Title", "_titleText");
  f.messageText = Find<engine::Label>(root, t, "MainContainer/Message", "_messageText");
  // "Label" is the child that Button creates for its text.
  f.buttonLabelText =
      Find<engine::Label>(root, t, "MainContainer/ConfirmButton/Label", "_buttonLabelText");
}

void BuildConfirmationPopup(Object& root) {
  Object& content = PopupFrame(root, "");
  // Title, message and button label are built empty; the component receives the labels through its
  // fields.
  Text(*Message(content, {800, 300}, {0, 50}), "", 50, kMaterialNoOutline);
  Button(content, "ConfirmButton", kConfirmSize, kConfirmPos, UIConfirmationPopup::kButton, {}, "",
         60);
  const std::string_view t = kConfirmationPopup;
  UIConfirmationPopup::Fields f;
  FindConfirmationParts(root, t, f);
  root.AddComponent<UIConfirmationPopup>(f);
}

void BuildInputPopup(Object& root) {
  Object& content = PopupFrame(root, "");
  // The parts are stacked without overlap: the message spans 70 to 230, the input field -100 to
  // 20, and the confirm button ends at -190.
  Text(*Message(content, {800, 160}, {0, 150}), "", 50, kMaterialNoOutline);
  TemplateParts::Field(content, "InputField", {760, 120}, {0, -40}, "...");
  Button(content, "ConfirmButton", kConfirmSize, kConfirmPos, UIConfirmationPopup::kButton, {}, "",
         60);
  const std::string_view t = kInputPopup;
  UIInputPopup::Fields f;
  FindConfirmationParts(root, t, f);
  // Field puts the InputField component on the named object itself and its labels below it, so the
  // path stops here.
  f.inputText = Find<engine::InputField>(root, t, "MainContainer/InputField", "_inputText");
  root.AddComponent<UIInputPopup>(f);
}

void BuildQuitAppPopup(Object& root) {
  Object& content = PopupFrame(root, "QUIT");
  Text(*Message(content, {800, 300}, {0, 50}), "Do you want to leave the game?", 50,
       kMaterialNoOutline);
  Button(content, "QuitButton", kConfirmSize, kConfirmPos, UIConfirmationPopup::kButton, {}, "QUIT",
         60);
  const std::string_view t = kQuitAppPopup;
  UIQuitAppPopup::Fields f;
  // FindConfirmationParts does not fit here, as it looks for "ConfirmButton" while this popup has
  // "QuitButton" and fixed texts.
  f.closeButton = Find<UIGameButton>(root, t, "MainContainer/CloseButton", "_closeButton");
  f.quitButton = Find<UIGameButton>(root, t, "MainContainer/QuitButton", "_quitButton");
  root.AddComponent<UIQuitAppPopup>(f);
}

void BuildTextOverlayPanel(Object& root) {
  engine::RectTransform* rt = engine::RectTransform::Of(root);
  rt->SetAnchors({0, 0}, {1, 1});
  rt->Stretch();
  // Placed at the tap height, measured from the top of the screen.
  engine::RectTransform* container = Rect(root, "Container", {1000, 140});
  // Rect anchors at the parent's centre, so both anchors are moved to the middle of the top edge
  // afterwards.
  container->SetAnchors({0.5f, 1}, {0.5f, 1});
  engine::Label* label = Text(*Stretched(container->gameObject(), "Text"), "", 56);
  // The text starts both transparent and inactive; showing it takes an alpha above 0 as well as
  // SetActive(true).
  label->SetColor({1, 1, 1, 0});
  label->gameObject().SetActive(false);
  const std::string_view t = kTextOverlayPanel;
  UITextOverlayPanel::Fields f;
  f.canvasRect = Find<engine::RectTransform>(root, t, "Container", "_canvasRect");
  f.text = Find<engine::Label>(root, t, "Container/Text", "_text");
  root.AddComponent<UITextOverlayPanel>(f);
}

}  // namespace

void RegisterScreenContent() {
  engine::Resources::RegisterTemplate(std::string(kConfirmationPopup), BuildConfirmationPopup);
  engine::Resources::RegisterTemplate(std::string(kInputPopup), BuildInputPopup);
  engine::Resources::RegisterTemplate(std::string(kQuitAppPopup), BuildQuitAppPopup);
  engine::Resources::RegisterTemplate(std::string(kTextOverlayPanel), BuildTextOverlayPanel);
  engine::ClipLibrary& clips = engine::ClipLibrary::Get();
  // A name the library already has is skipped, so an earlier registration is left as it is.
  for (const char* clip : kClips)
    if (!clips.Has(clip)) clips.Register(clip);
}

void RegisterWeaponAttackClips() {
  engine::ClipLibrary& clips = engine::ClipLibrary::Get();
  // Covers the weapons in the table at the time of the call. The id follows "attack" with no
  // separator, so an id "bow" gives "attackbow".
  for (const WeaponConfig* weapon : WeaponConfigs::Instance().GetConfigs())
    if (!clips.Has("attack" + weapon->Id)) clips.Register("attack" + weapon->Id);
}

void BuildGameScene() {
  Object* canvasObject = Object::Create("Canvas");
  canvasObject->AddComponent<engine::Canvas>();
  engine::RectTransform::Of(*canvasObject);
  // UIAppCanvas is added here only when HomeTemplates does not build the menu; otherwise the
  // canvas is handed to BuildAppCanvas.
  if (HomeTemplates::BuildsMenu())
    HomeTemplates::BuildAppCanvas(*canvasObject);
  else
    canvasObject->AddComponent<UIAppCanvas>();
  // Created after the app canvas content, so it is the later sibling and lies over it.
  engine::Image* effects = Fill(*Stretched(*canvasObject, "FullScreenEffects"), Color::white());
  // The image spans the whole canvas, so as a raycast target it would take the taps meant for the
  // screens below. Only the image component is switched off; the object stays.
  effects->SetRaycastTarget(false);
  effects->SetEnabled(false);
}

}  // namespace ScreenTemplates
