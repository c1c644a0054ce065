/*
 * Switches a list of scene objects off and on, reached through the component whose Awake ran last;
 * Show activates every surviving object, even one inactive before Hide.
 */
#include "shell/framework/HideGo.h"

#include "engine/core/RunState.h"

namespace {
struct InstanceSlot {
  engine::Ref<HideGo> instance;
};
}  // namespace

HideGo* HideGo::Instance() { return engine::RunState<InstanceSlot>().instance.get(); }

void HideGo::Awake() { engine::RunState<InstanceSlot>().instance = engine::Ref<HideGo>(this); }

void HideGo::Hide() {
  for (const engine::Ref<engine::Object>& o : list)
    if (engine::Object* object = o.get()) object->SetActive(false);
}

void HideGo::Show() {
  for (const engine::Ref<engine::Object>& o : list)
    if (engine::Object* object = o.get()) object->SetActive(true);
}
