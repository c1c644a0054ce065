/*
 * Keeps the language list and the current language in one state per engine run. Name lookups go
 * through Find, which sees enabled languages only, so a disabled one is neither supported nor kept
 * as current.
 */
#include "foundation/LocalizationManager.h"

#include "engine/core/DeviceLanguage.h"
#include "engine/core/RunState.h"

namespace {

struct LocalizationState {
  std::vector<LocalizationManager::Language> languages{{"English", "en", true}};
  std::string current = "English";
};

LocalizationState& State() { return engine::RunState<LocalizationState>(); }

std::string Find(std::string_view name) {
  for (const auto& l : State().languages)
    if (l.Enabled && l.Name == name) return l.Name;
  return {};
}

}  // namespace

const std::vector<LocalizationManager::Language>& LocalizationManager::Languages() {
  return State().languages;
}

void LocalizationManager::SetLanguages(std::vector<Language> languages) {
  LocalizationState& state = State();
  state.languages = std::move(languages);
  // The new list is already in place, so this searches it and not the old one. If it has no
  // enabled language, the current name ends up empty.
  if (!Find(state.current).empty()) return;
  state.current.clear();
  for (const auto& l : state.languages) {
    if (!l.Enabled) continue;
    state.current = l.Name;
    break;
  }
}

std::string LocalizationManager::GetSupportedLanguage(std::string_view name, bool allowRegionDrop) {
  if (name.empty()) return {};
  if (std::string exact = Find(name); !exact.empty()) return exact;
  if (!allowRegionDrop) return {};
  // "French (FR)" has " (" at position 6, so "French" is looked up next.
  const size_t region = name.find(" (");
  if (region == std::string_view::npos) return {};
  return Find(name.substr(0, region));
}

std::string LocalizationManager::GetCurrentDeviceLanguage() {
  return engine::DeviceLanguage::Current().Name();
}

const std::string& LocalizationManager::CurrentLanguage() { return State().current; }

void LocalizationManager::SetCurrentLanguage(std::string_view name) {
  // Stores the shipped name, not the one passed in: "English (US)" becomes "English".
  std::string supported = GetSupportedLanguage(name);
  if (!supported.empty()) State().current = std::move(supported);
}
