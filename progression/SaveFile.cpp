/*
 * Keeps a table of texts in the stored settings, guarded by a keyed hash over its JSON text. Init
 * loads the table, each SetData rewrites it whole, and SaveOnDisk flushes the settings. Load and
 * Save both ask MacKey for the key: without a usable one Load leaves the table empty and Save
 * writes nothing, though values set meanwhile can still be read from memory.
 */
#include "progression/SaveFile.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/crypto/HmacSha1.h"
#include "engine/storage/StoredSettings.h"
#include "foundation/ConfigLoaderSettings.h"

namespace {

std::string TableJson(const std::map<std::string, std::string, std::less<>>& table) {
  // A text that is no UTF-8 cannot be written as JSON as it stands: its bad bytes become U+FFFD.
  return nlohmann::json(table).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void SaveFile::Init() {
  MonoSingleton::Init();
  engine::Object::DontDestroyOnLoad(&gameObject());
  Load();
}

std::string SaveFile::MacKey(std::string_view doing) {
  const std::string key = ConfigLoaderSettings::Current().GetString(kKeySetting);
  const bool printable = std::all_of(key.begin(), key.end(), [](char c) {
    return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) <= 0x7e;
  });
  if (key.size() == kKeyLength && printable) return key;
  // The key itself is never quoted.
  engine::Log::Warning(
      "Failed to " + std::string(doing) + ": the configuration's '" + kKeySetting + "' is " +
      (key.empty() ? std::string("not set")
                   : "not " + std::to_string(kKeyLength) + " printable ASCII characters"));
  return {};
}

void SaveFile::Load() {
  _table.clear();
  engine::StoredSettings& settings = engine::Settings();
  const std::string text = settings.GetString(kDataKey);
  // Missing data or another version starts empty without a warning.
  if (!text.empty() && settings.GetInt(kVersionKey) == kVersion) {
    const std::string key = MacKey("load progress");
    const engine::CryptoResult<std::string> mac =
        key.empty() ? engine::CryptoResult<std::string>::Failure("no key")
                    : engine::HmacSha1::Hex(key, text);
    // MacKey has already warned about an unusable key, so only a failure of the hashing itself is
    // logged here.
    if (!key.empty() && !mac) engine::Log::Warning("Failed to load progress: " + mac.error());
    if (mac && engine::HmacSha1::ConstantTimeEquals(mac.value(), settings.GetString(kHashKey))) {
      // Parsed only after the hash matched. With exceptions off, broken JSON gives a discarded
      // value, which fails the is_object test below.
      const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
      if (parsed.is_object() &&
          std::all_of(parsed.begin(), parsed.end(), [](const auto& v) { return v.is_string(); })) {
        // Every value was checked to be a text beforehand, so the table is never left half filled.
        for (const auto& [name, value] : parsed.items()) _table[name] = value.get<std::string>();
      } else {
        engine::Log::Warning("Failed to load progress: it is no table of texts");
      }
    } else if (mac) {
      engine::Log::Warning("Failed to load progress: its hash does not match");
    }
  }
  engine::Log::Info("Loading progress: " + TableJson(_table));
}

void SaveFile::Save() {
  const std::string text = TableJson(_table);
  engine::Log::Info("Saving progress... " + text);
  const std::string key = MacKey("save progress");
  if (key.empty()) return;
  const engine::CryptoResult<std::string> mac = engine::HmacSha1::Hex(key, text);
  if (!mac) {
    engine::Log::Warning("Failed to save progress: " + mac.error());
    return;
  }
  engine::StoredSettings& settings = engine::Settings();
  // Written only once the hash exists, so a failure above leaves the earlier stored progress as it
  // was. The text stored is the very string that was hashed, as Load hashes it again.
  settings.SetString(kDataKey, text);
  settings.SetString(kHashKey, mac.value());
  settings.SetInt(kVersionKey, kVersion);
}

void SaveFile::SetData(const std::string& key, const std::string& value) {
  // The new value stays in memory even when Save gives up.
  _table[key] = value;
  Save();
}

std::string SaveFile::GetData(std::string_view key, std::string def) const {
  const auto it = _table.find(key);
  return it == _table.end() ? def : it->second;
}

void SaveFile::SaveOnDisk() { engine::Settings().Save(); }

void SaveFile::Reset() {
  engine::Settings().DeleteAll();
  Destroy();
}
