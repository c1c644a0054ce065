#pragma once

#include <memory>
#include <string>

namespace engine {

// A sound by resource path ("Music/musicMenu"): its name is the last path segment; its length in
// seconds drives the engine's timing of playback (see AudioSource). Immutable and shared.
class AudioClip final {
 public:
  AudioClip(std::string path, float lengthSeconds);
  const std::string& path() const { return path_; }
  const std::string& name() const { return name_; }
  float length() const { return length_; }

 private:
  std::string path_;
  std::string name_;
  float length_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
