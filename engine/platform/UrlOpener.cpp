/*
 * Keeps one opener per run, created as the desktop one, behind a shared slot; SetCurrent destroys
 * the opener it replaces, so references taken earlier end there.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/core/RunState.h"
#include "engine/platform/XdgUrlOpener.h"

namespace engine {
namespace {
struct OpenerSlot {
  std::unique_ptr<UrlOpener> opener = std::make_unique<XdgUrlOpener>();
};
std::unique_ptr<UrlOpener>& SharedOpener() { return RunState<OpenerSlot>().opener; }
}  // namespace

UrlOpener& UrlOpener::Current() { return *SharedOpener(); }

void UrlOpener::SetCurrent(std::unique_ptr<UrlOpener> opener) {
  SharedOpener() = opener ? std::move(opener) : std::make_unique<XdgUrlOpener>();
}

}  // namespace engine
