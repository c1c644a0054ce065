/*
 * Keeps the run's game backend in a RunState slot that always holds one. SetCurrent destroys the
 * backend it replaces, so call Current() afresh instead of storing its reference.
 */
#include "engine/platform/GameBackend.h"

#include "engine/core/RunState.h"
#include "engine/platform/DesktopGameBackend.h"

namespace engine {
namespace {
struct BackendSlot {
  std::unique_ptr<GameBackend> backend = std::make_unique<DesktopGameBackend>();
};
std::unique_ptr<GameBackend>& SharedBackend() { return RunState<BackendSlot>().backend; }
}  // namespace

GameBackend& GameBackend::Current() { return *SharedBackend(); }

void GameBackend::SetCurrent(std::unique_ptr<GameBackend> backend) {
  SharedBackend() = backend ? std::move(backend) : std::make_unique<DesktopGameBackend>();
}

}  // namespace engine
