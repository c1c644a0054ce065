/*
 * Passes reads and writes to the engine's stored settings and notes each key written, in one
 * registry per value kind. The setters feed the registries, DeleteKey removes from them, and the
 * account flows walk them to find the keys to delete or rewrite. Reads leave the registries alone,
 * so a key that was only read is unknown to those flows. The registries hold first values, so
 * current ones must come from the settings.
 */
#include "shell/framework/PlayerPrefsMgr.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/platform/CredentialStore.h"
#include "engine/storage/StoredSettings.h"
#include "shell/framework/Util.h"

namespace {

struct Registries {
  PlayerPrefsMgr::Registry<int> ints;
  PlayerPrefsMgr::Registry<float> floats;
  PlayerPrefsMgr::Registry<std::string> texts;
};

Registries& State() { return engine::RunState<Registries>(); }

// An existing entry is left untouched, which keeps both its position and its first value. Only
// this kind's registry is searched, so a key written as an int and as a text is in both.
template <class T, class V>
void Register(PlayerPrefsMgr::Registry<T>& registry, std::string_view key, V&& value) {
  auto it = std::find_if(registry.begin(), registry.end(),
                         [key](const auto& entry) { return entry.first == key; });
  if (it == registry.end()) registry.emplace_back(std::string(key), T(std::forward<V>(value)));
}

template <class T>
void Forget(PlayerPrefsMgr::Registry<T>& registry, std::string_view key) {
  std::erase_if(registry, [key](const auto& entry) { return entry.first == key; });
}

void DebugLine(std::string_view text) {
  if (Util::IsLog()) engine::Log::Info(text);
}

}  // namespace

bool PlayerPrefsMgr::HasKey(std::string_view key) { return engine::Settings().HasKey(key); }

int PlayerPrefsMgr::GetInt(std::string_view key, int defaultValue) {
  return engine::Settings().GetInt(key, defaultValue);
}

float PlayerPrefsMgr::GetFloat(std::string_view key, float defaultValue) {
  return engine::Settings().GetFloat(key, defaultValue);
}

std::string PlayerPrefsMgr::GetString(std::string_view key, std::string defaultValue) {
  return engine::Settings().GetString(key, std::move(defaultValue));
}

void PlayerPrefsMgr::SetInt(std::string_view key, int value) {
  Register(State().ints, key, value);
  engine::Settings().SetInt(key, value);
}

void PlayerPrefsMgr::SetFloat(std::string_view key, float value) {
  Register(State().floats, key, value);
  engine::Settings().SetFloat(key, value);
}

void PlayerPrefsMgr::SetString(std::string_view key, std::string_view value) {
  Register(State().texts, key, value);
  engine::Settings().SetString(key, value);
}

// The key may have been written as several kinds, so all three registries are cleared of it; one
// that lacks it is unchanged.
void PlayerPrefsMgr::DeleteKey(std::string_view key) {
  Forget(State().ints, key);
  Forget(State().floats, key);
  Forget(State().texts, key);
  engine::Settings().DeleteKey(key);
  engine::Settings().Save();
}

void PlayerPrefsMgr::Save() { engine::Settings().Save(); }

// Saving comes before the quit request so that the wipe is already durable when the application
// ends. The registries are not emptied here.
void PlayerPrefsMgr::DeleteAll() {
  DebugLine("zqx 清除全部数据");
  engine::Settings().DeleteAll();
  engine::Settings().Save();
  // The stored password goes with the settings it belongs to.
  engine::Credentials().Clear();
  engine::Application::Quit();
}

void PlayerPrefsMgr::DeleteAccount(std::string_view em) {
  DebugLine("zqx 删除账号");
  engine::StoredSettings& settings = engine::Settings();
  const Registries& r = State();
  // With the registered key "coins" and em "abc" this deletes "coinsabc"; the plain "coins" goes
  // in DeleteAll. The loops change only the settings, so holding a reference to the registries is
  // fine.
  for (const auto& [key, first] : r.ints) settings.DeleteKey(key + std::string(em));
  for (const auto& [key, first] : r.floats) settings.DeleteKey(key + std::string(em));
  for (const auto& [key, first] : r.texts) settings.DeleteKey(key + std::string(em));
  DeleteAll();
}

void PlayerPrefsMgr::SignInSuccessUpdateKey() {
  engine::StoredSettings& settings = engine::Settings();
  // A key holds one kind at a time; two different defaults tell whether it holds this one.
  const Registries snapshot = State();
  // A key holding 5 reads 5 with both defaults and is rewritten. A key without an int reads 0 and
  // then 1, so it is skipped instead of being overwritten with a default.
  for (const auto& [key, first] : snapshot.ints)
    if (settings.GetInt(key, 0) == settings.GetInt(key, 1)) SetInt(key, settings.GetInt(key));
  // A stored NaN is skipped too, since it never equals itself.
  for (const auto& [key, first] : snapshot.floats)
    if (settings.GetFloat(key, 0) == settings.GetFloat(key, 1))
      SetFloat(key, settings.GetFloat(key));
  // A stored empty text reads as empty both times, so it still counts as held.
  for (const auto& [key, first] : snapshot.texts)
    if (settings.GetString(key, "") == settings.GetString(key, "\x01"))
      SetString(key, settings.GetString(key));
}

// These three return the live registries, not copies. Writing a new key or deleting one can move
// the entries, so don't keep iterators across such calls.
const PlayerPrefsMgr::Registry<int>& PlayerPrefsMgr::intKey() { return State().ints; }
const PlayerPrefsMgr::Registry<float>& PlayerPrefsMgr::fltKey() { return State().floats; }
const PlayerPrefsMgr::Registry<std::string>& PlayerPrefsMgr::strKey() { return State().texts; }
