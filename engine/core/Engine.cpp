#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"

namespace engine {
namespace {
Engine* g_engine = nullptr;
// Accumulated frame times are sums of doubles; a wait of 0.25 s at 60 fps must not miss its
// frame by a rounding error.
constexpr double kTimeEpsilon = 1e-7;
std::string g_version = "1.0.0";
}  // namespace

Engine::Engine() {
  if (g_engine) {
    std::fprintf(stderr, "engine: a second Engine was created while one exists\n");
    std::abort();
  }
  g_engine = this;
  Input::Reset();
}

Engine::~Engine() {
  Shutdown();
  // Services go in reverse order of creation, after every object.
  // A service's destructor may reach another service (or make one): take them one at a time.
  while (!serviceOrder_.empty()) {
    const void* last = serviceOrder_.back();
    serviceOrder_.pop_back();
    std::unique_ptr<EngineService> service = std::move(services_[last]);
    services_.erase(last);
    service.reset();
  }
  routines_.clear();
  ReleaseGraveyard();
  g_engine = nullptr;
}

Engine& Engine::Get() {
  if (!g_engine) {
    std::fprintf(stderr, "engine: no Engine exists\n");
    std::abort();
  }
  return *g_engine;
}

Engine* Engine::TryGet() { return g_engine; }

// --- scenes ----------------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, std::function<void()> builder) {
  scenes_[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(const std::string& name) const { return scenes_.count(name) != 0; }

void Engine::LoadScene(std::string name) {
  if (!HasScene(name)) {
    Log::Warning("Failed to load scene '" + name + "': no such scene is registered");
    return;
  }
  pendingScene_ = std::move(name);
}

std::shared_ptr<SceneLoadOperation> Engine::LoadSceneAsync(std::string name) {
  if (!HasScene(name)) {
    Log::Warning("Failed to load scene '" + name + "': no such scene is registered");
    return nullptr;
  }
  auto operation = std::make_shared<SceneLoadOperation>(std::move(name));
  asyncLoads_.push_back(operation);
  return operation;
}

void Engine::LoadSceneNow(const std::string& name) {
  if (inFrame_) {
    LoadScene(name);
    return;
  }
  if (!HasScene(name)) {
    Log::Warning("Failed to load scene '" + name + "': no such scene is registered");
    return;
  }
  pendingScene_.clear();
  SwitchScene(name);
  ReleaseGraveyard();
}

void Engine::DestroySceneObjects() {
  // Roots in order; an OnDestroy may add roots, so take the list first.
  std::vector<Ref<Object>> doomed;
  doomed.reserve(roots_.size() - rootHoles_);
  for (auto& r : roots_)
    if (r && !r->persistent_) doomed.emplace_back(r.get());
  for (auto& r : doomed)
    if (Object* o = r.get()) o->DestroyNow();
}

void Engine::SwitchScene(const std::string& name) {
  DestroySceneObjects();
  activeScene_ = name;
  auto it = scenes_.find(name);
  if (it != scenes_.end()) {
    auto builder = it->second;  // the builder may register scenes
    builder();
  }
  sceneLoaded.Raise(name);
}

// --- objects ---------------------------------------------------------------------------------

// Roots live in one vector in creation (sibling) order; each knows its slot. Taking one out
// leaves a hole instead of shifting the rest, so a destroy costs the same with 100 or 100,000
// roots; the holes are squeezed out once they are as many as the roots left, which keeps that
// work at a constant share per removal.
Object* Engine::AddRoot(std::unique_ptr<Object> o) {
  Object* raw = o.get();
  raw->parent_ = nullptr;
  raw->rootSlot_ = roots_.size();
  roots_.push_back(std::move(o));
  return raw;
}

std::unique_ptr<Object> Engine::TakeRoot(Object* o) {
  const size_t slot = o->rootSlot_;
  if (slot >= roots_.size() || roots_[slot].get() != o) return nullptr;
  std::unique_ptr<Object> owned = std::move(roots_[slot]);
  ++rootHoles_;
  if (slot + 1 == roots_.size()) TrimRoots();
  if (rootHoles_ > 16 && rootHoles_ * 2 > roots_.size()) CompactRoots();
  return owned;
}

void Engine::TrimRoots() {
  while (!roots_.empty() && !roots_.back()) {
    roots_.pop_back();
    --rootHoles_;
  }
}

void Engine::CompactRoots() {
  if (rootHoles_ == 0) return;
  size_t w = 0;
  for (size_t r = 0; r < roots_.size(); ++r) {
    if (!roots_[r]) continue;
    roots_[r]->rootSlot_ = w;
    if (w != r) roots_[w] = std::move(roots_[r]);
    ++w;
  }
  roots_.resize(w);
  rootHoles_ = 0;
}

std::vector<std::unique_ptr<Object>>& Engine::CompactedRoots() {
  CompactRoots();
  return roots_;
}

std::vector<Object*> Engine::roots() const {
  std::vector<Object*> out;
  out.reserve(roots_.size() - rootHoles_);
  for (const auto& r : roots_)
    if (r) out.push_back(r.get());
  return out;
}

namespace {
size_t CountTree(const Object& o) {
  size_t n = 1;
  for (size_t i = 0; i < o.childCount(); ++i) n += CountTree(*o.GetChild(i));
  return n;
}
}  // namespace

size_t Engine::objectCount() const {
  size_t n = 0;
  for (const auto& r : roots_)
    if (r) n += CountTree(*r);
  return n;
}

void Engine::Register(Component* c) {
  c->slot_ = components_.size();
  components_.push_back(c);
}

void Engine::Unregister(Component* c) {
  if (c->slot_ < components_.size() && components_[c->slot_] == c) {
    components_[c->slot_] = nullptr;
    ++componentHoles_;
  }
}

void Engine::CompactComponents() {
  // The update passes skip holes; closing them costs a walk of every component, so it waits until
  // they are a quarter of the list, and a frame that destroys a few of 100,000 pays nothing.
  if (componentHoles_ == 0 || componentHoles_ * 4 < components_.size()) return;
  size_t w = 0;
  for (size_t r = 0; r < components_.size(); ++r) {
    if (!components_[r]) continue;
    components_[r]->slot_ = w;
    components_[w++] = components_[r];
  }
  components_.resize(w);
  componentHoles_ = 0;
}

void Engine::QueueDestroy(Object* o, double delay) {
  if (delay > 0) {
    delayedDestroy_.push_back({Ref<Object>(o), time_.time + delay});
  } else {
    destroyObjects_.emplace_back(o);
  }
}

void Engine::QueueDestroy(Component* c) { destroyComponents_.emplace_back(c); }

void Engine::RunDeferredDestruction() {
  for (auto it = delayedDestroy_.begin(); it != delayedDestroy_.end();) {
    if (!it->object) {
      it = delayedDestroy_.erase(it);
    } else if (it->due <= time_.time + kTimeEpsilon) {
      destroyObjects_.push_back(it->object);
      it = delayedDestroy_.erase(it);
    } else {
      ++it;
    }
  }
  // Destroying may queue more (OnDestroy calling Destroy): run until quiet.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& c : comps)
      if (Component* p = c.get()) Object::DestroyImmediate(p);
    auto objs = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& o : objs)
      if (Object* p = o.get()) p->DestroyNow();
  }
}

void Engine::ReleaseGraveyard() {
  // Releasing may run destructors that bury more; loop until empty.
  while (!graveyardObjects_.empty() || !graveyardComponents_.empty()) {
    auto objs = std::move(graveyardObjects_);
    graveyardObjects_.clear();
    auto comps = std::move(graveyardComponents_);
    graveyardComponents_.clear();
    objs.clear();
    comps.clear();
  }
}

void Engine::ForEachComponent(const std::function<void(Component&)>& fn) {
  const size_t n = components_.size();
  for (size_t i = 0; i < n && i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && !c->destroyed_ && c->awoken_) fn(*c);
  }
}

// --- routines --------------------------------------------------------------------------------

Coroutine Engine::StartRoutine(Component& owner, Routine r) {
  auto s = std::make_shared<detail::RoutineState>();
  s->owner = Ref<Component>(&owner);
  Routine::Handle h = r.Release();
  if (!h) return {};
  s->stack.push_back(h);
  routines_.push_back(s);
  ++owner.routines_;
  Advance(s);
  return Coroutine(s);
}

void Engine::Advance(const std::shared_ptr<detail::RoutineState>& s) {
  s->running = true;
  while (!s->stack.empty() && !s->stopped) {
    Routine::Handle top = s->stack.back();
    top.promise().child = {};
    top.resume();
    if (s->stopped) break;
    if (top.done()) {
      s->stack.pop_back();
      top.destroy();
      continue;  // the awaiting routine goes on at once
    }
    if (Routine::Handle child = top.promise().child) {
      top.promise().child = {};
      s->stack.push_back(child);
      continue;  // the nested routine's first step runs now
    }
    break;  // waiting
  }
  s->running = false;
  if (s->stack.empty()) s->finished = true;
  if (s->stopped || s->finished) s->DestroyFrames();
}

bool Engine::IsReady(const detail::Wait& w) const {
  using K = detail::Wait::Kind;
  if (time_.frameCount <= w.frame) return false;
  switch (w.kind) {
    case K::NextFrame:
      return true;
    case K::GameSeconds:
      return time_.time + kTimeEpsilon >= w.until;
    case K::RealSeconds:
      return time_.realtime + kTimeEpsilon >= w.until;
    case K::EndOfFrame:
      return false;
    case K::Until:
      return w.predicate && w.predicate();
    case K::Child:
      return false;
  }
  return false;
}

void Engine::RunRoutines(bool endOfFrame) {
  const size_t n = routines_.size();
  for (size_t i = 0; i < n && i < routines_.size(); ++i) {
    auto s = routines_[i];
    if (s->stopped || s->finished || s->stack.empty()) continue;
    if (!s->owner) {
      s->stopped = true;
      continue;
    }
    const detail::Wait& w = s->stack.back().promise().wait;
    const bool ready =
        endOfFrame ? (w.kind == detail::Wait::Kind::EndOfFrame && w.frame <= time_.frameCount)
                   : (w.kind != detail::Wait::Kind::EndOfFrame && IsReady(w));
    if (ready) Advance(s);
  }
  std::erase_if(routines_, [](const auto& s) {
    if (s->stopped || s->finished) {
      s->DestroyFrames();
      if (Component* owner = s->owner.get()) --owner->routines_;
      return true;
    }
    return false;
  });
}

void Engine::StopRoutine(const std::shared_ptr<detail::RoutineState>& s) {
  if (s->stopped || s->finished) return;
  s->stopped = true;
  // A routine stopping itself is torn down after its resume returns.
  if (!s->running) s->DestroyFrames();
}

void Engine::StopRoutines(Component& owner) {
  // Every destroy and deactivation asks; most components never started a routine.
  if (owner.routines_ == 0) return;
  for (size_t i = 0; i < routines_.size(); ++i) {
    auto s = routines_[i];
    if (s->owner.get() == &owner) StopRoutine(s);
  }
}

// --- delayed calls ---------------------------------------------------------------------------

void Engine::RunInvocations() {
  const size_t n = invocations_.size();
  for (size_t i = 0; i < n && i < invocations_.size(); ++i) {
    Invocation& inv = invocations_[i];
    if (inv.cancelled || !inv.owner) {
      inv.cancelled = true;
      continue;
    }
    if (inv.frame >= time_.frameCount || inv.due > time_.time + kTimeEpsilon) continue;
    // Taken out for the call, which may add invocations and move the vector (moved, not copied:
    // a copy of a large capture allocates on every call); entries are only erased after the loop.
    auto fn = std::move(inv.fn);
    if (inv.rate >= 0) {
      inv.due += std::max(inv.rate, 1e-4);
      inv.frame = time_.frameCount;
    } else {
      inv.cancelled = true;
    }
    fn();
    if (i < invocations_.size()) invocations_[i].fn = std::move(fn);
  }
  std::erase_if(invocations_, [](const Invocation& i) { return i.cancelled || !i.owner; });
}

// --- hooks -----------------------------------------------------------------------------------

int Engine::AddFrameHook(FramePhase phase, std::function<void()> fn) {
  hooks_.push_back(std::make_unique<Hook>(Hook{++nextHookId_, phase, std::move(fn), false}));
  return nextHookId_;
}

void Engine::RemoveFrameHook(int id) {
  for (auto& h : hooks_)
    if (h->id == id) h->removed = true;
  // A running hook may be the one removed: its function must outlive the call.
  if (hookDepth_ == 0) std::erase_if(hooks_, [](const auto& h) { return h->removed; });
}

void Engine::RunHooks(FramePhase phase) {
  // Hooks added during the phase first run in its next pass; a hook removed during it is
  // skipped at once, since whatever it works on may be gone.
  ++hookDepth_;
  const size_t n = hooks_.size();
  for (size_t i = 0; i < n; ++i) {
    Hook& h = *hooks_[i];
    if (!h.removed && h.phase == phase) h.fn();
  }
  if (--hookDepth_ == 0) std::erase_if(hooks_, [](const auto& h) { return h->removed; });
}

// --- the frame -------------------------------------------------------------------------------

void Engine::Step(double realDeltaSeconds) {
  if (shutDown_) return;
  inFrame_ = true;
  const double real = std::max(0.0, realDeltaSeconds);
  time_.unscaledDelta = std::min(real, static_cast<double>(time_.maximumDelta));
  time_.delta = time_.unscaledDelta * time_.timeScale;
  time_.time += time_.delta;
  time_.unscaledTime += time_.unscaledDelta;
  time_.realtime += real;
  ++time_.frameCount;

  RunHooks(FramePhase::BeforeStart);

  // Start pass over those queued before this frame; the rest wait for their object.
  starting_.swap(pendingStart_);
  for (auto& r : starting_) {
    Component* c = r.get();
    if (!c || c->started_ || c->destroyed_) continue;
    if (c->isActiveAndEnabled() && c->awoken_) {
      c->started_ = true;
      c->Start();
    } else {
      startLater_.push_back(r);
    }
  }
  pendingStart_.insert(pendingStart_.begin(), startLater_.begin(), startLater_.end());
  starting_.clear();
  startLater_.clear();

  RunHooks(FramePhase::Physics);

  {
    const size_t n = components_.size();
    for (size_t i = 0; i < n && i < components_.size(); ++i) {
      Component* c = components_[i];
      if (c && c->started_ && c->isActiveAndEnabled()) c->Update();
    }
  }

  RunRoutines(false);
  RunInvocations();
  RunHooks(FramePhase::AfterUpdate);

  {
    const size_t n = components_.size();
    for (size_t i = 0; i < n && i < components_.size(); ++i) {
      Component* c = components_[i];
      if (c && c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
    }
  }

  RunHooks(FramePhase::AfterLateUpdate);
  RunRoutines(true);
  RunHooks(FramePhase::EndOfFrame);
  RunDeferredDestruction();

  if (!pendingScene_.empty()) {
    std::string next = std::move(pendingScene_);
    pendingScene_.clear();
    SwitchScene(next);
    RunDeferredDestruction();
  } else if (!asyncLoads_.empty() && asyncLoads_.front()->allowSceneActivation()) {
    std::shared_ptr<SceneLoadOperation> load = asyncLoads_.front();
    asyncLoads_.erase(asyncLoads_.begin());
    SwitchScene(load->sceneName());
    load->done_ = true;
    RunDeferredDestruction();
  }

  CompactComponents();
  ReleaseGraveyard();
  Input::EndFrame();
  inFrame_ = false;
}

// --- application -----------------------------------------------------------------------------

void Engine::SetPaused(bool paused) {
  ForEachComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::SetFocused(bool focused) {
  ForEachComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::Shutdown() {
  if (shutDown_) return;
  ForEachComponent([](Component& c) { c.OnApplicationQuit(); });
  shutDown_ = true;
  // Everything that remains is destroyed, persistent objects included.
  for (TrimRoots(); !roots_.empty(); TrimRoots()) roots_.back()->DestroyNow();
  pendingStart_.clear();
  for (auto& s : routines_) s->stopped = true;
  routines_.clear();
  invocations_.clear();
  ReleaseGraveyard();
}

void Application::Quit() {
  if (Engine* e = Engine::TryGet()) e->RequestQuit();
}

bool Application::isPlaying() { return Engine::TryGet() != nullptr; }
std::string Application::version() { return g_version; }
void Application::SetVersion(std::string v) { g_version = std::move(v); }
std::string Application::platform() { return "LinuxPlayer"; }
namespace {
struct DataFolder {
  std::string path;
};
}  // namespace

const std::string& Application::persistentDataPath() { return RunState<DataFolder>().path; }
void Application::SetPersistentDataPath(std::string path) {
  RunState<DataFolder>().path = std::move(path);
}

}  // namespace engine
