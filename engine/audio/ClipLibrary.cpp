/*
 * Stores clips in a map ordered by path, which Register fills and Has, Load and LoadAll read.
 * Register and Load put the path through the same check, and a refusal is logged and answered with
 * null. The ordering lets LoadAll read a folder as one contiguous run of keys.
 */
#include "engine/audio/ClipLibrary.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
// Empty when the path is acceptable, else why not.
std::string_view Refusal(std::string_view path) {
  if (path.empty()) return "the path is empty";
  if (path.find('\0') != std::string_view::npos) return "the path holds a NUL";
  if (path.front() == '/') return "the path is absolute";
  // This matches anywhere in the path, so "sfx/a..b" is refused as well.
  if (path.find("..") != std::string_view::npos) return "the path holds \"..\"";
  return {};
}
}  // namespace

ClipLibrary& ClipLibrary::Get() { return Engine::Get().Service<ClipLibrary>(); }

AudioClipPtr ClipLibrary::Register(std::string path, std::optional<float> lengthSeconds) {
  if (auto why = Refusal(path); !why.empty()) {
    Log::Warning("Failed to register clip '" + path + "': " + std::string(why));
    return nullptr;
  }
  auto clip = std::make_shared<const AudioClip>(path, lengthSeconds.value_or(kDefaultLength));
  // A replaced clip lives on for whoever still holds its pointer.
  clips_[std::move(path)] = clip;
  return clip;
}

bool ClipLibrary::Has(std::string_view path) const { return clips_.find(path) != clips_.end(); }

AudioClipPtr ClipLibrary::Load(std::string_view path) const {
  if (auto why = Refusal(path); !why.empty()) {
    Log::Warning("Failed to load clip '" + std::string(path) + "': " + std::string(why));
    return nullptr;
  }
  auto it = clips_.find(path);
  return it == clips_.end() ? nullptr : it->second;
}

std::vector<AudioClipPtr> ClipLibrary::LoadAll(std::string_view folder) const {
  std::vector<AudioClipPtr> out;
  std::string prefix(folder);
  while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
  // The slash keeps "Music" from matching "MusicBox/a"; an empty prefix matches every key.
  if (!prefix.empty()) prefix += '/';
  for (auto it = clips_.lower_bound(prefix); it != clips_.end(); ++it) {
    if (it->first.compare(0, prefix.size(), prefix) != 0) break;
    out.push_back(it->second);
  }
  return out;
}

}  // namespace engine
