/*
 * Builds the rewards controller's screen, which is just a background, and the panel that reveals a
 * single reward. The panel holds a closed box and an opened one at the same spot, with sparks,
 * texts and a close button over the whole screen. Children are created from back to front, then
 * looked up by path and handed to the screen's component, which is added last. The parts for the
 * revealed state start switched off, and showing them is left to the component.
 */
#include "screens/templates/RewardTemplates.h"

#include <string>
#include <string_view>

#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "screens/UIGameButton.h"
#include "screens/UIGameButtonStyle.h"
#include "screens/UIRewardPanel.h"
#include "screens/UIRewardsController.h"
#include "screens/templates/TemplateParts.h"

namespace RewardTemplates {
namespace {

using namespace TemplateParts;
using engine::Color;
using engine::Object;
using engine::Vec2;

// The revealed box is shown at 1.5 times this size.
constexpr Vec2 kBoxPos{0, 60};
constexpr Color kRaysColor{1, 1, 1, 0.35f};
constexpr Color kSparkColor{1, 0.95f, 0.6f, 1};

// Ties the root to the corners of its parent, so the screen takes the parent's size whatever it
// is.
engine::RectTransform* FillParent(Object& root) {
  engine::RectTransform* rt = engine::RectTransform::Of(root);
  rt->SetAnchors({0, 0}, {1, 1});
  rt->Stretch();
  return rt;
}

// A gradient over the whole screen, taking no taps.
engine::Image* Background(Object& root) {
  engine::Image* background = Fill(*Stretched(root, "Background"), Color::white());
  // Both ends start white. The image is handed to the component as backgroundGradient, so the real
  // colours can be set later.
  background->SetGradient(Color::white(), Color::white());
  background->SetRaycastTarget(false);
  return background;
}

void BuildController(Object& root) {
  FillParent(root);
  const std::string_view t = UIRewardsController::kTemplate;
  Background(root);
  UIRewardsController::Fields f;
  f.backgroundGradient = Find<engine::Image>(root, t, "Background", "_backgroundGradient");
  root.AddComponent<UIRewardsController>(f);
}

void BuildPanel(Object& root) {
  FillParent(root);
  Background(root);

  // Shares kBoxPos with the opened box, so that one can take the other's place without a jump.
  Picture(*Rect(root, "RewardBoxHidden", {420, 420}, kBoxPos), "UI/UI_rewardBox_closed")
      ->SetRaycastTarget(false);

  engine::RectTransform* box = Rect(root, "RewardBox", {420, 540}, kBoxPos);
  // The rays are wider than the box, 800 against 420, and are its first child, so they stick out
  // from behind the card. Being a child, they also move and scale with the box.
  engine::Image* rays = Picture(*Rect(box->gameObject(), "Rays", {800, 800}), "UI/UI_rays");
  rays->SetColor(kRaysColor);
  rays->SetRaycastTarget(false);
  engine::Image* card =
      Fill(*Rect(box->gameObject(), "CardBackground", {380, 500}), Color::white());
  card->SetGradient(Color::white(), Color::white());
  card->SetRaycastTarget(false);
  // On a card reaching from y -250 to 250, the picture takes -100 to 200 and the amount -230 to
  // -140, so they do not overlap.
  Picture(*Rect(box->gameObject(), "ItemImage", {300, 300}, {0, 50}), "")->SetRaycastTarget(false);
  Text(*Rect(box->gameObject(), "AmountText", {300, 90}, {0, -185}), "", 70);

  // The sparks hang on the pivot, so moving the pivot moves their source.
  engine::RectTransform* pivot = Rect(root, "FXPivot", {10, 10}, kBoxPos);
  engine::Object& sparks =
      engine::RectTransform::Create("Particles", &pivot->gameObject())->gameObject();
  auto* particles = sparks.AddComponent<engine::ParticleSystem>();
  engine::ParticleSystem::Settings& s = particles->settings();
  s.loop = true;
  // The object is also switched off below, so the sparks need both to be switched on and to be
  // played.
  s.playOnAwake = false;
  s.emissionRate = 60;
  // With 60 sparks a second living 1.1 seconds on average, about 66 are alive at once. At a steady
  // speed they travel between 200 (250 * 0.8) and 728 (520 * 1.4) units.
  s.lifetimeMin = 0.8f;
  s.lifetimeMax = 1.4f;
  s.speedMin = 250;
  s.speedMax = 520;
  s.sizeMin = 14;
  s.sizeMax = 30;
  s.color = kSparkColor;
  s.shapeRadius = 80;
  // Over the box: the canvas draws at order 0.
  particles->SetSortingOrder(1);
  sparks.SetActive(false);

  engine::RectTransform* title = Rect(root, "Title", {1000, 140}, {0, 640});
  Text(*title, "", 110);
  Text(*Rect(root, "ItemText", {1000, 90}, {0, 525}), "", 64, kMaterialNoOutline);
  // Shown once the reward is revealed.
  Text(*Rect(root, "TapToContinue", {1000, 100}, {0, -780}), "TAP TO CONTINUE", 60)
      ->gameObject()
      .SetActive(false);

  // Last, so it takes every tap.
  engine::RectTransform* closeRect = Stretched(root, "CloseButton");
  // The clear fill draws nothing, but gives the button an area that taps can hit.
  Fill(*closeRect, Color::clear());
  closeRect->gameObject().AddComponent<UIGameButtonStyle>();
  // The button covers the screen and has nothing to show, so it does without the press animation.
  closeRect->gameObject().AddComponent<UIGameButton>()->Animate = false;

  const std::string_view t = UIRewardPanel::kTemplate;
  UIRewardPanel::Fields f;
  f.titleText = Find<engine::Label>(root, t, "Title", "_titleText");
  f.itemText = Find<engine::Label>(root, t, "ItemText", "_itemText");
  f.amountText = Find<engine::Label>(root, t, "RewardBox/AmountText", "_amountText");
  f.itemImage = Find<engine::Image>(root, t, "RewardBox/ItemImage", "_itemImage");
  f.buttonClose = Find<UIGameButton>(root, t, "CloseButton", "_buttonClose");
  // If the label is not found, the field keeps its default value.
  if (Object* tap = root.Find("TapToContinue")) f.tapToContinueLabel = tap;
  f.rayImage = Find<engine::RectTransform>(root, t, "RewardBox/Rays", "_rayImage");
  f.fxPivot = Find<engine::RectTransform>(root, t, "FXPivot", "_fxPivot");
  f.particles = Find<engine::ParticleSystem>(root, t, "FXPivot/Particles", "_particles");
  f.rewardBoxTransform = Find<engine::RectTransform>(root, t, "RewardBox", "_rewardBoxTransform");
  f.rewardBoxHiddenTransform =
      Find<engine::RectTransform>(root, t, "RewardBoxHidden", "_rewardBoxHiddenTransform");
  f.cardBackgroundGradient =
      Find<engine::Image>(root, t, "RewardBox/CardBackground", "_cardBackgroundGradient");
  f.backgroundGradient = Find<engine::Image>(root, t, "Background", "_backgroundGradient");
  root.AddComponent<UIRewardPanel>(f);
}

}  // namespace

// The names come from the screen classes, and the builders use the same constants for their
// lookups.
void Register() {
  engine::Resources::RegisterTemplate(UIRewardsController::kTemplate, BuildController);
  engine::Resources::RegisterTemplate(UIRewardPanel::kTemplate, BuildPanel);
}

}  // namespace RewardTemplates
