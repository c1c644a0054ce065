#include "engine/platform/UrlOpener.h"

#include "engine/platform/XdgUrlOpener.h"

namespace engine {
namespace {
std::unique_ptr<UrlOpener>& SharedOpener() {
  static std::unique_ptr<UrlOpener> opener = std::make_unique<XdgUrlOpener>();
  return opener;
}
}  // namespace

UrlOpener& UrlOpener::Current() { return *SharedOpener(); }

void UrlOpener::SetCurrent(std::unique_ptr<UrlOpener> opener) {
  SharedOpener() = opener ? std::move(opener) : std::make_unique<XdgUrlOpener>();
}

}  // namespace engine
