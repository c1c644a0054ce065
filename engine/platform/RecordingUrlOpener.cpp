/*
 * Copies each address before returning the answer fixed at construction.
 */
#include "engine/platform/RecordingUrlOpener.h"

namespace engine {

bool RecordingUrlOpener::Open(std::string_view url) {
  opened_.emplace_back(url);
  return answer_;
}

}  // namespace engine
