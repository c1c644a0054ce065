/*
 * Applies actions to widgets, objects and rigid bodies, and records the resulting tweens so that
 * those of one target can be counted or killed together. RunTween leaves a tween to the engine's
 * own updating; RunTweenX sets it to manual, and it then moves only through UpdateTweenX. Widgets
 * are keyed by address and cleaned up by a hook on their disposal, other targets by instance id. A
 * tween's kill callback takes it out of the registry; bulk stops instead remove the records first
 * and clear that callback. The factories at the end only build actions, which start nothing until
 * run.
 */
#include "shell/framework/tw.h"

#include <algorithm>
#include <list>
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/gui/Widget.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "shell/framework/TWAction.h"
#include "shell/framework/actions/TWAlphaTo.h"
#include "shell/framework/actions/TWBezierFromTo.h"
#include "shell/framework/actions/TWCallback.h"
#include "shell/framework/actions/TWDelay.h"
#include "shell/framework/actions/TWMoveAxisTo.h"
#include "shell/framework/actions/TWMoveTo.h"
#include "shell/framework/actions/TWNumberFromTo.h"
#include "shell/framework/actions/TWPath.h"
#include "shell/framework/actions/TWRemoveSelf.h"
#include "shell/framework/actions/TWRotateTo.h"
#include "shell/framework/actions/TWScaleTo.h"
#include "shell/framework/actions/TWSequence.h"
#include "shell/framework/actions/TWShake.h"
#include "shell/framework/actions/TWTextIntFromTo.h"
#include "shell/framework/actions/TWTextTemplateValueFromTo.h"

using engine::TweenPtr;
using engine::gui::Widget;

namespace {

// One manual tween in start order, with the registry entry that lists it.
struct ManualNode {
  // Nodes live in a std::list because the registry entries and the kill callbacks keep iterators
  // to them, which must survive insertions and removals elsewhere.
  TweenPtr tween;
  const Widget* widget = nullptr;  // keyed by widget, else by object id
  uint64_t id = 0;
};
using ManualList = std::list<ManualNode>;

// A widget's engine-driven tweens, with the token of the one disposal hook they share. Whoever
// removes the entry must remove the hook as well. The map's key is a bare address, so
// ClearAllTween reaches the widget through target, which it tests for null.
struct WidgetTweens {
  engine::Ref<Widget> target;
  std::vector<TweenPtr> tweens;
  engine::EventToken disposed;
};
// The manual counterpart. It holds iterators into allTweenListX, so a node erased from the list
// must leave here too.
struct WidgetManual {
  engine::Ref<Widget> target;
  std::vector<ManualList::iterator> nodes;
  engine::EventToken disposed;
};

}  // namespace

// The wrapper's registries, one set per engine.
class TwRegistry final : public engine::EngineService {
 public:
  explicit TwRegistry(engine::Engine& /*engine*/) {}
  static TwRegistry& Get() { return engine::Engine::Get().Service<TwRegistry>(); }

  // The two widget maps, A for engine-driven tweens and X for manual ones. Each has its own
  // disposal hook, so a widget with both kinds carries two.
  std::map<const Widget*, WidgetTweens> allTweenA;
  std::map<const Widget*, WidgetManual> allTweenX;
  // Holds the manual tweens of all targets in start order; allTweenX and allTweenY only index into
  // it. It must be declared before pruneAt, whose initialiser calls its end().
  ManualList allTweenListX;
  // Engine-driven tweens of other objects, by instance id. There is no disposal hook here, unlike
  // for widgets.
  std::map<uint64_t, std::vector<TweenPtr>> allTweenB;
  std::map<uint64_t, std::vector<ManualList::iterator>> allTweenY;
  // Where UpdateTweenX goes on looking for tweens of objects that went.
  ManualList::iterator pruneAt = allTweenListX.end();

  // The one way to erase a single node: it steps pruneAt forward when that stands on the node,
  // which would otherwise leave it dangling. After the last node pruneAt becomes end(), and the
  // next walk starts over.
  void Erase(ManualList::iterator node) {
    if (node == pruneAt) ++pruneAt;
    allTweenListX.erase(node);
  }

  // Runs from the widget's disposal hook. The entry leaves the map before the first kill, so code
  // reached from a kill finds no half-emptied list.
  void DisposedA(Widget& target) {
    auto it = allTweenA.find(&target);
    if (it == allTweenA.end()) return;
    WidgetTweens entry = std::move(it->second);
    allTweenA.erase(it);
    target.onDisposed.Remove(entry.disposed);
    // Its completion callbacks must not run on a widget that is going.
    for (auto t = entry.tweens.rbegin(); t != entry.tweens.rend(); ++t) {
      (*t)->OnComplete(nullptr);
      (*t)->OnKill(nullptr);
      (*t)->Kill();
    }
  }

  // Serves both as the disposal hook for manual tweens and as the second half of StopAllTween for
  // widgets. A widget without an entry is left alone.
  void StopManual(Widget& target) {
    auto it = allTweenX.find(&target);
    if (it == allTweenX.end()) return;
    WidgetManual entry = std::move(it->second);
    allTweenX.erase(it);
    target.onDisposed.Remove(entry.disposed);
    KillNodes(entry.nodes);
  }

  // Kills from newest to oldest. The caller must already have taken the nodes' entry out of its
  // map, since only the list is updated here.
  void KillNodes(const std::vector<ManualList::iterator>& nodes) {
    for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
      // The tween is moved out first because erasing destroys the node that holds it. Its kill
      // callback must then be cleared before the kill, or it would call Unlist with an iterator to
      // the erased node.
      TweenPtr t = std::move((*n)->tween);
      Erase(*n);
      t->OnKill(nullptr);
      t->Kill();
    }
  }

  // For engine-driven tweens already taken out of their map. With the callback cleared, nothing
  // removes them from a registry afterwards, so that has to be done beforehand.
  static void KillAll(const std::vector<TweenPtr>& tweens) {
    for (auto t = tweens.rbegin(); t != tweens.rend(); ++t) {
      (*t)->OnKill(nullptr);
      (*t)->Kill();
    }
  }

  // Takes a manual node off the list and off its entry.
  void Unlist(ManualList::iterator node) {
    // A widget's entry stays even with no nodes left, because its disposal hook is still attached
    // and the next RunTweenX reuses both. An entry by id has no hook and is dropped as soon as it
    // is empty.
    if (node->widget) {
      if (auto it = allTweenX.find(node->widget); it != allTweenX.end())
        std::erase(it->second.nodes, node);
    } else if (auto it = allTweenY.find(node->id); it != allTweenY.end()) {
      std::erase(it->second, node);
      if (it->second.empty()) allTweenY.erase(it);
    }
    // Last, because the steps above still read the node and compare its iterator.
    Erase(node);
  }

  // Registers a tween under the widget if there is one, else under the id; callers with a widget
  // pass 0 for the id, and it goes unused. For a widget, RunTweenX must have made the entry
  // already, as the disposal hook is attached there.
  TweenPtr AddManual(TweenPtr t, const Widget* widget, uint64_t id) {
    t->SetUpdate(engine::UpdateType::Manual);
    auto node = allTweenListX.insert(allTweenListX.end(), ManualNode{t, widget, id});
    if (widget)
      allTweenX[widget].nodes.push_back(node);
    else
      allTweenY[id].push_back(node);
    // The callback keeps the iterator itself, so any path that erases the node without Unlist has
    // to clear this callback first.
    t->OnKill([node] { TwRegistry::Get().Unlist(node); });
    return t;
  }
};

// Runs from the empty getter towards 1 without a target, which makes it a plain timer of the given
// duration. It is not registered, so neither StopAllTween nor ClearAllTween reaches it.
TweenPtr tw::EmptyTween(float duration) {
  return engine::Tweens::To<float>(&tw::EmptyFloatGetter, &tw::EmptyFloatSetter, 1, duration);
}

// The entry and its hook are made before the action is applied and undone if the action yields no
// tween. A widget that already had an entry keeps it, with the one hook it has.
TweenPtr tw::RunTween(Widget& target, TWAction& action) {
  TwRegistry& r = TwRegistry::Get();
  auto [it, fresh] = r.allTweenA.try_emplace(&target);
  if (fresh) {
    it->second.target = &target;
    it->second.disposed = target.onDisposed.Add([w = &target] { TwRegistry::Get().DisposedA(*w); });
  }
  TweenPtr t = action.ApplyTween(target);
  if (!t) {
    // Nothing started: a widget that had no tweens keeps no entry.
    if (fresh) {
      target.onDisposed.Remove(it->second.disposed);
      r.allTweenA.erase(it);
    }
    return t;
  }
  it->second.tweens.push_back(t);
  // The raw pointer serves only for comparison. The entry may be left empty, to be reused with its
  // hook by the next run or removed on disposal or a stop.
  t->OnKill([key = &target, raw = t.get()] {
    TwRegistry& reg = TwRegistry::Get();
    if (auto e = reg.allTweenA.find(key); e != reg.allTweenA.end())
      std::erase_if(e->second.tweens, [raw](const TweenPtr& p) { return p.get() == raw; });
  });
  return t;
}

// Applies the action first, so when nothing starts there is no entry to undo.
TweenPtr tw::RunTween(engine::Object& target, TWAction& action) {
  TweenPtr t = action.ApplyTween(target);
  if (!t) return t;
  TwRegistry& r = TwRegistry::Get();
  const uint64_t id = target.instanceId();
  r.allTweenB[id].push_back(t);
  // Captures the id instead of the object, which may be gone by the time the tween is killed. The
  // entry is looked up again because a stop may have removed it.
  t->OnKill([id, raw = t.get()] {
    TwRegistry& reg = TwRegistry::Get();
    auto e = reg.allTweenB.find(id);
    if (e == reg.allTweenB.end()) return;
    std::erase_if(e->second, [raw](const TweenPtr& p) { return p.get() == raw; });
    if (e->second.empty()) reg.allTweenB.erase(e);
  });
  return t;
}

// As RunTween for widgets, but in the manual registry: an entry made for an action that starts
// nothing is removed again, hook included.
TweenPtr tw::RunTweenX(Widget& target, TWAction& action) {
  TwRegistry& r = TwRegistry::Get();
  auto [it, fresh] = r.allTweenX.try_emplace(&target);
  if (fresh) {
    it->second.target = &target;
    it->second.disposed =
        target.onDisposed.Add([w = &target] { TwRegistry::Get().StopManual(*w); });
  }
  TweenPtr t = action.ApplyTween(target);
  if (!t && fresh) {
    target.onDisposed.Remove(it->second.disposed);
    r.allTweenX.erase(it);
  }
  return t ? r.AddManual(std::move(t), &target, 0) : t;
}

TweenPtr tw::RunTweenX(engine::Object& target, TWAction& action) {
  TweenPtr t = action.ApplyTween(target);
  return t ? TwRegistry::Get().AddManual(std::move(t), nullptr, target.instanceId()) : t;
}

// Filed under the game object's id, not the body's own, so stopping or counting the game object's
// tweens includes those of its body.
TweenPtr tw::RunTweenX(engine::Rigidbody& target, TWAction& action) {
  TweenPtr t = action.ApplyTween(target);
  return t ? TwRegistry::Get().AddManual(std::move(t), nullptr, target.gameObject().instanceId())
           : t;
}

// Stops both kinds. Each entry goes together with its hook, so a later run on the same widget
// makes a fresh pair.
void tw::StopAllTween(Widget& target) {
  TwRegistry& r = TwRegistry::Get();
  if (auto it = r.allTweenA.find(&target); it != r.allTweenA.end()) {
    WidgetTweens entry = std::move(it->second);
    r.allTweenA.erase(it);
    target.onDisposed.Remove(entry.disposed);
    TwRegistry::KillAll(entry.tweens);
  }
  r.StopManual(target);
}

// Both records are moved out before any kill, for the same reason as for widgets: the kills must
// not find or change a list being walked.
void tw::StopAllTween(engine::Object& target) {
  TwRegistry& r = TwRegistry::Get();
  const uint64_t id = target.instanceId();
  if (auto it = r.allTweenB.find(id); it != r.allTweenB.end()) {
    std::vector<TweenPtr> tweens = std::move(it->second);
    r.allTweenB.erase(it);
    TwRegistry::KillAll(tweens);
  }
  if (auto it = r.allTweenY.find(id); it != r.allTweenY.end()) {
    std::vector<ManualList::iterator> nodes = std::move(it->second);
    r.allTweenY.erase(it);
    r.KillNodes(nodes);
  }
}

void tw::ClearAllTween() {
  TwRegistry& r = TwRegistry::Get();
  // Emptied first: a kill may reach back into the wrapper.
  auto a = std::move(r.allTweenA);
  auto b = std::move(r.allTweenB);
  // Moving a list keeps iterators to its nodes valid, now inside listX, but leaves the registry's
  // own list to be cleared explicitly below, as do the other moves.
  auto listX = std::move(r.allTweenListX);
  auto x = std::move(r.allTweenX);
  r.allTweenA.clear();
  r.allTweenB.clear();
  r.allTweenListX.clear();
  r.allTweenX.clear();
  // Cleared without being moved aside: its iterators are not needed, since listX holds every
  // manual tween, whatever its target.
  r.allTweenY.clear();
  // pruneAt may still point at a node that now belongs to listX, so it is set back to the emptied
  // list's end.
  r.pruneAt = r.allTweenListX.end();
  for (auto& [key, e] : a) {
    if (Widget* w = e.target.get()) w->onDisposed.Remove(e.disposed);
    TwRegistry::KillAll(e.tweens);
  }
  // Only the hooks are removed here; the tweens behind these entries are killed in the walk over
  // listX below.
  for (auto& [key, e] : x)
    if (Widget* w = e.target.get()) w->onDisposed.Remove(e.disposed);
  for (auto& [id, tweens] : b) TwRegistry::KillAll(tweens);
  for (ManualNode& n : listX) {
    n.tween->OnKill(nullptr);
    n.tween->Kill();
  }
}

// Has to be called for the tweens of RunTweenX to move at all; nothing else here advances them.
void tw::UpdateTweenX(float dt) {
  // The manager moves every manual tween by dt; one that ends there is killed by it, and its
  // kill callback takes it off the list. One that another party killed without its kill
  // callback stays listed, inactive, and is passed over. A tween the manager dropped because
  // its object went (no callback at all) is taken off here, a few nodes per update so that
  // the walk costs next to nothing, lest dead objects pile up.
  engine::TweenManager::Get().ManualUpdate(dt);
  // The walk resumes where the last update stopped and wraps round. With 20 nodes, one update
  // looks at 1 to 8, the next at 9 to 16, the third at 17 to 20 and then 1 to 4.
  constexpr int kLookedAtPerUpdate = 8;
  TwRegistry& r = TwRegistry::Get();
  for (int k = 0; k < kLookedAtPerUpdate && !r.allTweenListX.empty(); ++k) {
    if (r.pruneAt == r.allTweenListX.end()) r.pruneAt = r.allTweenListX.begin();
    // Advanced before the node may be erased, so the walk goes on from its successor.
    const auto n = r.pruneAt++;
    // Both tests are needed: an inactive tween whose target still lives stays listed.
    if (!n->tween->IsActive() && !n->tween->targetAlive()) r.Unlist(n);
  }
}

// Four of the figures count targets, while the size of allTweenListX counts tweens. A widget whose
// tweens have all ended is still counted as long as its entry stands.
tw::Counts tw::counts() {
  const TwRegistry& r = TwRegistry::Get();
  return {r.allTweenA.size(), r.allTweenX.size(), r.allTweenListX.size(), r.allTweenB.size(),
          r.allTweenY.size()};
}

// Adds up both kinds, so two engine-driven tweens and one manual give 3; a widget without entries
// gives 0.
size_t tw::TweenCount(const Widget& target) {
  const TwRegistry& r = TwRegistry::Get();
  size_t n = 0;
  if (auto it = r.allTweenA.find(&target); it != r.allTweenA.end()) n += it->second.tweens.size();
  if (auto it = r.allTweenX.find(&target); it != r.allTweenX.end()) n += it->second.nodes.size();
  return n;
}

size_t tw::TweenCount(const engine::Object& target) {
  const TwRegistry& r = TwRegistry::Get();
  size_t n = 0;
  if (auto it = r.allTweenB.find(target.instanceId()); it != r.allTweenB.end())
    n += it->second.size();
  if (auto it = r.allTweenY.find(target.instanceId()); it != r.allTweenY.end())
    n += it->second.size();
  return n;
}

// --- running what a factory made -------------------------------------------------------------

TweenPtr tw::RunTween(Widget& target, const ActionPtr& action) {
  // A null action gives a null tween and leaves the registries untouched, as in the four overloads
  // below.
  return action ? RunTween(target, *action) : nullptr;
}
TweenPtr tw::RunTween(engine::Object& target, const ActionPtr& action) {
  return action ? RunTween(target, *action) : nullptr;
}
TweenPtr tw::RunTweenX(Widget& target, const ActionPtr& action) {
  return action ? RunTweenX(target, *action) : nullptr;
}
TweenPtr tw::RunTweenX(engine::Object& target, const ActionPtr& action) {
  return action ? RunTweenX(target, *action) : nullptr;
}
TweenPtr tw::RunTweenX(engine::Rigidbody& target, const ActionPtr& action) {
  return action ? RunTweenX(target, *action) : nullptr;
}

// --- factories -------------------------------------------------------------------------------

namespace {
// Builds an action and then sets its ease. Factories whose actions take no ease skip this helper
// and call std::make_shared directly.
template <class A, class... Args>
tw::ActionPtr Make(engine::Ease ease, Args&&... args) {
  auto action = std::make_shared<A>(std::forward<Args>(args)...);
  action->SetEase(ease);
  return action;
}
using engine::Vec2;
using engine::Vec3;
using Axis = TWMoveAxisTo::Axis;
}  // namespace

tw::ActionPtr tw::MoveTo(float d, Vec2 p, Ease e) { return Make<TWMoveTo>(e, d, Vec3{p}, false); }
// The flag at the end tells whether the caller gave a z: the two-dimensional moves pass false with
// z as 0, the three-dimensional ones true.
tw::ActionPtr tw::MoveTo(float d, float x, float y, Ease e) {
  return Make<TWMoveTo>(e, d, Vec3{x, y, 0}, false);
}
tw::ActionPtr tw::MoveTo(float d, float x, float y, float z, Ease e) {
  return Make<TWMoveTo>(e, d, Vec3{x, y, z}, true);
}
tw::ActionPtr tw::MoveBy(float d, Vec2 p, Ease e) { return Make<TWMoveBy>(e, d, Vec3{p}, false); }
tw::ActionPtr tw::MoveBy(float d, float x, float y, Ease e) {
  return Make<TWMoveBy>(e, d, Vec3{x, y, 0}, false);
}
tw::ActionPtr tw::MoveBy(float d, float x, float y, float z, Ease e) {
  return Make<TWMoveBy>(e, d, Vec3{x, y, z}, true);
}
tw::ActionPtr tw::MoveToX(float d, float v, Ease e) { return Make<TWMoveAxisTo>(e, d, v, Axis::X); }
tw::ActionPtr tw::MoveToY(float d, float v, Ease e) { return Make<TWMoveAxisTo>(e, d, v, Axis::Y); }
tw::ActionPtr tw::MoveToZ(float d, float v, Ease e) { return Make<TWMoveAxisTo>(e, d, v, Axis::Z); }
tw::ActionPtr tw::MoveByX(float d, float v, Ease e) { return Make<TWMoveAxisBy>(e, d, v, Axis::X); }
tw::ActionPtr tw::MoveByY(float d, float v, Ease e) { return Make<TWMoveAxisBy>(e, d, v, Axis::Y); }
tw::ActionPtr tw::MoveByZ(float d, float v, Ease e) { return Make<TWMoveAxisBy>(e, d, v, Axis::Z); }

tw::ActionPtr tw::ScaleTo(float d, float s, Ease e) {
  return Make<TWScaleTo>(e, d, Vec3{s, s, s}, true);
}
// Unlike the two-dimensional moves, this passes true, with 1 as the z scale.
tw::ActionPtr tw::ScaleTo(float d, float x, float y, Ease e) {
  return Make<TWScaleTo>(e, d, Vec3{x, y, 1}, true);
}
tw::ActionPtr tw::ScaleTo(float d, Vec2 s, Ease e) {
  return Make<TWScaleTo>(e, d, Vec3{s.x, s.y, 1}, true);
}
tw::ActionPtr tw::ScaleTo(float d, float x, float y, float z, Ease e) {
  return Make<TWScaleTo>(e, d, Vec3{x, y, z}, true);
}
tw::ActionPtr tw::ScaleBy(float d, float s, Ease e) {
  return Make<TWScaleBy>(e, d, Vec3{s, s, s}, true);
}
tw::ActionPtr tw::ScaleBy(float d, float x, float y, float z, Ease e) {
  return Make<TWScaleBy>(e, d, Vec3{x, y, z}, true);
}
// Here z is 0 and the flag false, as for two-dimensional moves, not 1 and true as in ScaleTo.
tw::ActionPtr tw::ScaleBy(float d, float x, float y, Ease e) {
  return Make<TWScaleBy>(e, d, Vec3{x, y, 0}, false);
}
tw::ActionPtr tw::ScaleBy(float d, Vec2 s, Ease e) {
  return Make<TWScaleBy>(e, d, Vec3{s.x, s.y, 0}, false);
}

// The forms without an axis use action types of their own; they are not shorthands for the Z
// forms.
tw::ActionPtr tw::RotateTo(float d, float r, Ease e) { return Make<TWRotateTo>(e, d, r); }
tw::ActionPtr tw::RotateBy(float d, float r, Ease e) { return Make<TWRotateBy>(e, d, r); }
tw::ActionPtr tw::RotateXTo(float d, float r, Ease e) { return Make<TWRotateXTo>(e, d, r); }
tw::ActionPtr tw::RotateXBy(float d, float r, Ease e) { return Make<TWRotateXBy>(e, d, r); }
tw::ActionPtr tw::RotateYTo(float d, float r, Ease e) { return Make<TWRotateYTo>(e, d, r); }
tw::ActionPtr tw::RotateYBy(float d, float r, Ease e) { return Make<TWRotateYBy>(e, d, r); }
tw::ActionPtr tw::RotateZTo(float d, float r, Ease e) { return Make<TWRotateZTo>(e, d, r); }
tw::ActionPtr tw::RotateZBy(float d, float r, Ease e) { return Make<TWRotateZBy>(e, d, r); }

tw::ActionPtr tw::Shake(float d, float strength, Ease e) { return Make<TWShake>(e, d, strength); }
// The ease argument is accepted but ignored: fades run linearly.
tw::ActionPtr tw::AlphaTo(float d, float alpha, Ease /*e*/) {
  return Make<TWAlphaTo>(Ease::Linear, d, alpha);
}

tw::ActionPtr tw::BezierFromTo(float d, double fromX, double fromY, double toX, double toY,
                               double length1, double height1, double length2, double height2,
                               int dir) {
  return Make<TWBezierFromTo>(Ease::Linear, d, fromX, fromY, toX, toY, length1, height1, length2,
                              height2, dir);
}
// The points are handed over in the order x, y, z, whatever the class's name suggests. Like the
// flat form above, it is always linear.
tw::ActionPtr tw::BezierFromTo(float d, Vec3 from, Vec3 to, double length1, double height1,
                               double length2, double height2, int dir) {
  using P = TWBezierFromToXZY::Point3;
  return Make<TWBezierFromToXZY>(Ease::Linear, d, P{from.x, from.y, from.z}, P{to.x, to.y, to.z},
                                 length1, height1, length2, height2, dir);
}

// pathMode is cast without a check, so it must be the number of a TWPath::PathMode value.
tw::ActionPtr tw::Path(float d, std::vector<Vec3> points, Ease e, engine::PathType pathType,
                       int pathMode, int resolution, std::optional<engine::Color> gizmoColor) {
  return Make<TWPath>(e, d, std::move(points), pathType, static_cast<TWPath::PathMode>(pathMode),
                      resolution, gizmoColor);
}

tw::ActionPtr tw::RemoveSelf(float d) { return std::make_shared<TWRemoveSelf>(d); }
tw::ActionPtr tw::Delay(float d) { return std::make_shared<TWDelay>(d); }
// Same as the form below with a duration of 0.
tw::ActionPtr tw::Callback(std::function<void()> callback) {
  return Callback(0, std::move(callback));
}
tw::ActionPtr tw::Callback(float d, std::function<void()> callback) {
  return std::make_shared<TWCallback>(d, std::move(callback));
}
// Makes a TWSeqCallback, a different type from the TWCallback made above, so the two are not
// interchangeable by name alone.
tw::ActionPtr tw::SeqCallback(std::function<void()> callback) {
  return SeqCallback(0, std::move(callback));
}
tw::ActionPtr tw::SeqCallback(float d, std::function<void()> callback) {
  return std::make_shared<TWSeqCallback>(d, std::move(callback));
}

// Both ends are 64-bit integers, so large balances enter the action exactly.
tw::ActionPtr tw::TextIntFromTo(float d, int64_t from, int64_t to, NumberMode numberMode,
                                std::string prefix, std::string suffix, Ease e) {
  return Make<TWTextIntFromTo>(e, d, from, to, numberMode, std::move(prefix), std::move(suffix));
}
tw::ActionPtr tw::TextTemplateValueFromTo(float d, int64_t from, int64_t to, std::string key,
                                          Ease e) {
  return Make<TWTextTemplateValueFromTo>(e, d, from, to, std::move(key));
}
// Both ends are floats, which hold each whole number exactly only up to 16,777,216; larger counts
// belong in the integer forms.
tw::ActionPtr tw::NumberFromTo(float d, float from, float to,
                               std::function<void(float)> stepCallback, Ease e) {
  return Make<TWNumberFromTo>(e, d, from, to, std::move(stepCallback));
}
// Takes no ease of its own. The actions are shared through their pointers, not copied, so a caller
// that keeps one holds the same object as the sequence.
tw::ActionPtr tw::Sequence(std::vector<ActionPtr> actions) {
  return std::make_shared<TWSequence>(std::move(actions));
}
