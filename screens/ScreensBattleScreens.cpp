/*
 * Lets battle code handle status bars, following and shadows through plain engine objects: most
 * methods look up the component they need on the object they are given. Missing components are
 * tolerated. Reading the alpha falls back to a default, setting it or following a target adds the
 * component, and the turn text is skipped.
 */
#include "screens/ScreensBattleScreens.h"

#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "screens/FX.h"
#include "screens/Follow.h"
#include "screens/UIStatusBarCharacter.h"

engine::Object* ScreensBattleScreens::FindStatusBar(const engine::Object& figure) {
  // Searches the subtree of each child, inactive objects included, so a hidden bar is found too.
  for (engine::Object* child : figure.children())
    if (auto* bar = child->GetComponentInChildren<UIStatusBarCharacter>(true))
      return &bar->gameObject();
  return nullptr;
}

float ScreensBattleScreens::GetStatusBarAlpha(engine::Object& bar) {
  const auto* group = bar.GetComponent<engine::CanvasGroup>();
  // Without a canvas group nothing fades the bar, so it counts as fully opaque.
  return group ? group->alpha() : 1.0f;
}

void ScreensBattleScreens::SetStatusBarAlpha(engine::Object& bar, float alpha) {
  auto* group = bar.GetComponent<engine::CanvasGroup>();
  if (!group) group = bar.AddComponent<engine::CanvasGroup>();
  group->SetAlpha(alpha);
}

engine::Object* ScreensBattleScreens::CreateStatusBar(Character& character, CharacterEvents& events,
                                                      engine::Object& parent,
                                                      engine::Vec3 localPosition) {
  if (!engine::Resources::HasTemplate(StatusBarTemplate)) return nullptr;
  engine::Object* bar = engine::Resources::Instantiate(StatusBarTemplate, &parent);
  if (!bar) return nullptr;
  bar->SetLocalPosition(localPosition);
  // A template without the component still gives a bar, only one not bound to the character.
  if (auto* status = bar->GetComponent<UIStatusBarCharacter>())
    status->Init(character, events, false, false);
  return bar;
}

void ScreensBattleScreens::SetRemainingTurnText(engine::Object& bar, int turnCount) {
  if (auto* status = bar.GetComponent<UIStatusBarCharacter>())
    status->SetRemainingTurnText(turnCount);
}

void ScreensBattleScreens::Follow(engine::Object& follower, engine::Object& target) {
  // An existing component is reused, so a second call changes the target instead of adding a rival
  // follower. The leading colons are needed because this method's name hides the class.
  auto* follow = follower.GetComponent<::Follow>();
  if (!follow) follow = follower.AddComponent<::Follow>();
  follow->Init(target);
}

engine::Object* ScreensBattleScreens::CreateUnderwaterShadow(engine::Object& parent,
                                                             engine::Vec3 localPosition) {
  return FX::CreateUnderwaterShadow(parent, localPosition);
}
