/*
 * Builds a clip, raising a negative length to 0 and naming "Music/musicMenu" "musicMenu"; a path
 * without a slash is its own name.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

AudioClip::AudioClip(std::string path, float lengthSeconds)
    : path_(std::move(path)), length_(std::max(0.0f, lengthSeconds)) {
  const size_t slash = path_.rfind('/');
  name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

}  // namespace engine
