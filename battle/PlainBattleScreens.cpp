/*
 * Finds, creates and fades a figure's status bar, and attaches helper objects to the battle scene.
 * Both creation methods go through MakeChild, which yields null when no template is registered, so
 * callers must accept a missing object. Bar alpha lives in a canvas group that is added on the
 * first write.
 */
#include "battle/PlainBattleScreens.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "foundation/utils/Utils.h"

namespace {

// Copies its target's world position to its own object every frame.
class FollowTarget final : public engine::Component {
 public:
  explicit FollowTarget(engine::Object& target) : _target(&target) {}
  // Runs in the late update so that it picks up moves made in the ordinary update of the same
  // frame; once the target reference is empty, the follower stays where it is.
  void LateUpdate() override {
    if (engine::Object* target = _target.get()) gameObject().SetPosition(target->position());
  }

 private:
  engine::Ref<engine::Object> _target;
};

engine::Object* MakeChild(const char* path, engine::Object& parent, engine::Vec3 localPosition) {
  if (!engine::Resources::HasTemplate(path)) return nullptr;
  engine::Object* copy = engine::Resources::Instantiate(path, &parent);
  if (copy) copy->SetLocalPosition(localPosition);
  return copy;
}

}  // namespace

// Searches below each direct child in turn and returns the first match, or null when no child
// yields one.
engine::Object* PlainBattleScreens::FindStatusBar(const engine::Object& figure) {
  for (engine::Object* child : figure.children())
    if (engine::Object* bar = Utils::Component::GetChild(child, StatusBarName)) return bar;
  return nullptr;
}

float PlainBattleScreens::GetStatusBarAlpha(engine::Object& bar) {
  const auto* group = bar.GetComponent<engine::CanvasGroup>();
  // A bar without a group reads as fully opaque, and reading adds no component.
  return group ? group->alpha() : 1.0f;
}

void PlainBattleScreens::SetStatusBarAlpha(engine::Object& bar, float alpha) {
  auto* group = bar.GetComponent<engine::CanvasGroup>();
  if (!group) group = bar.AddComponent<engine::CanvasGroup>();
  group->SetAlpha(alpha);
}

engine::Object* PlainBattleScreens::CreateStatusBar(Character& /*character*/,
                                                    CharacterEvents& /*events*/,
                                                    engine::Object& parent,
                                                    engine::Vec3 localPosition) {
  return MakeChild(StatusBarTemplate, parent, localPosition);
}

void PlainBattleScreens::Follow(engine::Object& follower, engine::Object& target) {
  // Each call adds another follower component, so call this once per pair.
  follower.AddComponent<FollowTarget>(target);
}

engine::Object* PlainBattleScreens::CreateUnderwaterShadow(engine::Object& parent,
                                                           engine::Vec3 localPosition) {
  return MakeChild(UnderwaterShadowTemplate, parent, localPosition);
}
