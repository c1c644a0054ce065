#include "foundation/utils/MonoExtensions.h"

#include <utility>

namespace MonoExtensions {

namespace {
engine::Routine StartCR(engine::Ref<engine::Object> host, engine::Routine routine) {
  co_await std::move(routine);
  engine::Object::Destroy(host.get());
}
}  // namespace

engine::Routine ExecuteCR(float delay, std::function<void()> action) {
  if (delay > 0) co_await engine::WaitForSeconds(delay);
  if (action) action();
  co_await engine::NextFrame();
}

void Execute(engine::Component& host, float delay, std::function<void()> action) {
  host.StartCoroutine(ExecuteCR(delay, std::move(action)));
}

void Execute(float delay, std::function<void()> action) { StartCoroutine(ExecuteCR(delay, std::move(action))); }

namespace {
engine::Coroutine StartOnNewHost(engine::Routine routine, EmptyBehaviour*& host) {
  engine::Object* object = engine::Object::Create("MonoExtensions");
  host = object->AddComponent<EmptyBehaviour>();
  return host->StartCoroutine(StartCR(object->ref(), std::move(routine)));
}
}  // namespace

EmptyBehaviour& StartCoroutine(engine::Routine routine) {
  EmptyBehaviour* host = nullptr;
  StartOnNewHost(std::move(routine), host);
  return *host;
}

engine::Coroutine StartDetached(engine::Routine routine) {
  EmptyBehaviour* host = nullptr;
  return StartOnNewHost(std::move(routine), host);
}

}  // namespace MonoExtensions
