#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneLoadOperation.h"
#include "engine/core/Time.h"

namespace engine {

// Points of the frame at which engine modules hook their passes (physics, tweens, UI events).
enum class FramePhase {
  BeforeStart,      // input routing, before any game code of the frame
  Physics,          // trigger enter / stay / exit
  AfterUpdate,      // after routines and delayed calls: tweens
  AfterLateUpdate,  // layout, audio, anything that reads the settled frame
  EndOfFrame,       // after end-of-frame waits, before deferred destruction
};

// A per-engine service of an engine module (tween manager, physics world, UI events). Created on
// first use with Engine::Service<T>(); destroyed with the engine after every object is gone.
class EngineService {
 public:
  virtual ~EngineService() = default;
};

// The runtime: one scene of objects, the frame loop, scenes by name, routines, delayed calls,
// time and application events. One Engine exists at a time; static facades reach it.
//
// One frame (Step):
//   1. BeforeStart hooks (input routing)
//   2. Start of every component waiting to start (those added before this frame)
//   3. Physics hooks (trigger enter / stay / exit)
//   4. Update of every started, enabled component on an active object, in creation order
//   5. Routines, then delayed calls, then AfterUpdate hooks (tweens)
//   6. LateUpdate
//   7. AfterLateUpdate hooks
//   8. End-of-frame waits, then EndOfFrame hooks
//   9. Deferred destruction (Destroy)
//  10. A requested scene switch (LoadScene, else the oldest asynchronous load when it may
//      activate): every non-persistent object is destroyed, the builder runs
//  11. Memory of destroyed objects is released; input edges are cleared
class Engine final {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();  // aborts when no engine exists
  static Engine* TryGet();

  // Scenes.
  void RegisterScene(std::string name, std::function<void()> builder);
  bool HasScene(const std::string& name) const;
  // Takes effect after the current frame's work; outside a frame, at the end of the next frame.
  void LoadScene(std::string name);
  // Loads at once; only outside a frame (start-up).
  void LoadSceneNow(const std::string& name);
  // Starts a load that activates at a frame's scene-switch point once its activation is
  // allowed (see SceneLoadOperation); null, with a warning, for a scene not registered.
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string name);
  const std::string& activeSceneName() const { return activeScene_; }
  // Destroys the active scene's objects now (every root not kept across loads), as a scene
  // switch does before it builds the next scene.
  void DestroySceneObjects();
  bool isSceneLoadPending() const { return !pendingScene_.empty(); }
  Event<const std::string&> sceneLoaded;

  // Frames.
  void Step(double realDeltaSeconds);
  bool inFrame() const { return inFrame_; }
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }

  // Application events.
  void SetPaused(bool paused);    // OnApplicationPause to every component
  void SetFocused(bool focused);  // OnApplicationFocus to every component
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // OnApplicationQuit to every component, then destroys every object (OnDestroy).
  void Shutdown();
  bool isShutDown() const { return shutDown_; }

  // A hook added while its phase runs first runs in the phase's next pass; a hook removed while
  // its phase runs is skipped from then on (its function stays alive until the pass ends).
  int AddFrameHook(FramePhase phase, std::function<void()> fn);
  void RemoveFrameHook(int id);

  template <class T>
  T& Service();
  template <class T>
  T* FindService() const;

  std::vector<Object*> roots() const;
  size_t objectCount() const;
  size_t routineCount() const { return routines_.size(); }

 private:
  friend class Object;
  friend class Component;
  friend struct detail::WaitAwaiter;

  struct Invocation {
    Ref<Component> owner;
    std::string key;
    double due = 0;
    double rate = -1;  // repeating when >= 0
    std::function<void()> fn;
    int64_t frame = 0;
    bool cancelled = false;
  };
  struct DelayedDestroy {
    Ref<Object> object;
    double due;
  };
  struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> fn;
    bool removed = false;  // removed while a phase ran; erased once none runs
  };

  // Object bookkeeping.
  Object* AddRoot(std::unique_ptr<Object> o);
  std::unique_ptr<Object> TakeRoot(Object* o);
  void TrimRoots();     // drops holes at the end
  void CompactRoots();  // closes every hole, keeping the order
  // The roots without holes, for what works by sibling index.
  std::vector<std::unique_ptr<Object>>& CompactedRoots();
  void Register(Component* c);
  void Unregister(Component* c);
  void Bury(std::unique_ptr<Object> o) { graveyardObjects_.push_back(std::move(o)); }
  void Bury(std::unique_ptr<Component> c) { graveyardComponents_.push_back(std::move(c)); }
  void QueueStart(Component* c) { pendingStart_.push_back(Ref<Component>(c)); }
  void QueueDestroy(Object* o, double delay);
  void QueueDestroy(Component* c);

  // Routines.
  Coroutine StartRoutine(Component& owner, Routine r);
  void Advance(const std::shared_ptr<detail::RoutineState>& s);
  void StopRoutines(Component& owner);
  void StopRoutine(const std::shared_ptr<detail::RoutineState>& s);
  bool IsReady(const detail::Wait& w) const;
  void RunRoutines(bool endOfFrame);

  void RunHooks(FramePhase phase);
  void RunInvocations();
  void RunDeferredDestruction();
  void SwitchScene(const std::string& name);
  void ReleaseGraveyard();
  void CompactComponents();
  void ForEachComponent(const std::function<void(Component&)>& fn);

  TimeState time_;
  std::vector<std::unique_ptr<Object>> roots_;  // null where a root left (see AddRoot)
  size_t rootHoles_ = 0;
  std::vector<Component*> components_;  // update order; null where destroyed
  size_t componentHoles_ = 0;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<std::shared_ptr<detail::RoutineState>> routines_;
  std::vector<Invocation> invocations_;
  std::vector<Ref<Object>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<DelayedDestroy> delayedDestroy_;
  std::vector<std::unique_ptr<Object>> graveyardObjects_;
  std::vector<std::unique_ptr<Component>> graveyardComponents_;
  std::vector<std::unique_ptr<Hook>> hooks_;  // boxed: a hook may add hooks while it runs
  int nextHookId_ = 0;
  int hookDepth_ = 0;
  // Reused by every frame's start pass, so a frame allocates nothing for it.
  std::vector<Ref<Component>> starting_;
  std::vector<Ref<Component>> startLater_;
  std::map<std::string, std::function<void()>> scenes_;
  std::string activeScene_;
  std::string pendingScene_;
  std::vector<std::shared_ptr<SceneLoadOperation>> asyncLoads_;  // oldest first
  std::map<const void*, std::unique_ptr<EngineService>> services_;
  std::vector<const void*> serviceOrder_;
  uint64_t nextObjectId_ = 0;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  bool shutDown_ = false;
};

namespace detail {
// One key per service type. Not std::type_index: two types of one name in unnamed namespaces of
// different files compare equal by name there, and would share one service. An instantiation for
// a type with internal linkage is itself internal, so each such type gets a key of its own.
template <class T>
const void* ServiceKey() {
  static const char key = 0;
  return &key;
}
}  // namespace detail

template <class T>
T& Engine::Service() {
  static_assert(std::is_base_of_v<EngineService, T>);
  auto it = services_.find(detail::ServiceKey<T>());
  if (it != services_.end()) return static_cast<T&>(*it->second);
  auto svc = std::make_unique<T>(*this);
  T& ref = *svc;
  services_.emplace(detail::ServiceKey<T>(), std::move(svc));
  serviceOrder_.push_back(detail::ServiceKey<T>());
  return ref;
}

template <class T>
T* Engine::FindService() const {
  auto it = services_.find(detail::ServiceKey<T>());
  return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
}

// Application-level facade used by game code.
class Application final {
 public:
  static void Quit();  // asks the back end to stop after this frame
  static bool isPlaying();
  static std::string version();
  static void SetVersion(std::string v);
  // The platform's name: "LinuxPlayer" on the desktop, "Android" on a phone.
  static std::string platform();
  // The application's own writable folder (caches, downloads); empty until the program sets it.
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(std::string path);
};

}  // namespace engine
