#pragma once

#include "engine/platform/UrlOpener.h"

namespace engine {

// The desktop opener: runs "xdg-open" (found on PATH) with the address as its one argument. The
// program is started directly from an argument vector, never through a shell, so an address can
// hold any character a shell would act on. xdg-open hands the address to the desktop and exits;
// its exit status 0 is the success.
class XdgUrlOpener final : public UrlOpener {
 public:
  bool Open(std::string_view url) override;
};

}  // namespace engine
