#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

namespace engine {

// The clips of the game by resource path, per engine. Content registers each clip it ships (and
// the window back end, which can read real lengths from the files, may register or re-register
// them); a clip registered without a length gets kDefaultLength. Paths follow the resource rules:
// relative, '/' separated; one with "..", a leading "/" or a NUL is refused with a warning.
class ClipLibrary final : public EngineService {
 public:
  static constexpr float kDefaultLength = 1.0f;

  explicit ClipLibrary(Engine& /*engine*/) {}
  static ClipLibrary& Get();  // the running engine's

  // Adds or replaces the clip at path; null when the path is refused.
  AudioClipPtr Register(std::string path, std::optional<float> lengthSeconds = std::nullopt);
  bool Has(std::string_view path) const;
  // The clip at path; null when none is registered there (silently) or the path is refused.
  AudioClipPtr Load(std::string_view path) const;
  // Every clip below the folder ("Music" holds "Music/a" and "Music/b/c"), by path; "" for all.
  std::vector<AudioClipPtr> LoadAll(std::string_view folder) const;
  void Clear() { clips_.clear(); }

 private:
  std::map<std::string, AudioClipPtr, std::less<>> clips_;
};

}  // namespace engine
