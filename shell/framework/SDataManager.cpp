/*
 * Keeps typed records in stored settings and writes changed ones after a delay. SetDirty marks a
 * record, Update counts its waiting time and hands it to SaveData, which encodes it and asks for a
 * flush; FlushIfNeeded then writes the pending settings in one go. SaveDataNow skips the wait but
 * not the flush, so a caller about to quit has to call FlushIfNeeded after it.
 */
#include "shell/framework/SDataManager.h"

#include <chrono>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/core/Time.h"
#include "engine/crypto/Base64.h"
#include "shell/framework/PlayerPrefsMgr.h"
#include "shell/framework/SPlayer.h"
#include "shell/framework/Util.h"

namespace {
struct SDataManagerSlot {
  std::unique_ptr<SDataManager> manager = std::make_unique<SDataManager>();
};
}  // namespace

void ISDataOption::SetDirty(bool saveOnUpdate) {
  isDirty = true;
  // Without saveOnUpdate the time already waited is kept, so later changes do not put the save
  // off: with an interval of 10, changes at 0 s and 9 s are both saved at about 10 s.
  if (saveOnUpdate) savePassTime = saveInterval;
}

void ISDataOption::SaveNow() { SDataManager::instance().SaveDataNow(*this); }

SDataManager& SDataManager::instance() { return *engine::RunState<SDataManagerSlot>().manager; }

std::string SDataManager::OptionKey(std::string_view optionName) {
  // The flag picks between two prefixes, so a record saved under one setting of it is not found
  // under the other.
  return std::string(SPlayer::IsEmptyPackage ? PlaceSaveKey : SaveKey) + std::string(optionName);
}

void SDataManager::SaveDataNow(ISDataOption& option) {
  if (!option.isDirty) return;
  option.isDirty = false;
  option.savePassTime = 0;
  SaveData(option);
}

void SDataManager::SaveAllDataNow() {
  for (const auto& option : _options) SaveDataNow(*option);
}

void SDataManager::SaveAllDataOnFrame() {
  for (const auto& option : _options)
    if (option->isDirty) option->savePassTime = option->saveInterval;
}

void SDataManager::LoadData(ISDataOption& option) {
  const std::string text = PlayerPrefsMgr::GetString(option.name);
  if (text.empty()) {
    option.ResetStoreObject();
    return;
  }
  const auto fail = [&option](const std::string& why) {
    engine::Log::Warning("Failed to read '" + option.name + "': " + why);
    option.ResetStoreObject();
  };
  const engine::CryptoResult<std::string> bytes = engine::Base64::Decode(text);
  if (!bytes) return fail(bytes.error());
  // Parse errors quote the text they stopped at: only their kind is reported.
  const nlohmann::json json = nlohmann::json::parse(bytes.value(), nullptr, false);
  // With exceptions turned off in the parse call, bad JSON comes back as a discarded value.
  if (json.is_discarded()) return fail("not JSON");
  try {
    option.SetStoreObject(json);
  } catch (const nlohmann::json::exception&) {
    fail("JSON of another shape");
  }
}

void SDataManager::LoadAllData() {
  for (const auto& option : _options) LoadData(*option);
}

// Does not clear isDirty: Update and SaveDataNow do that before calling.
void SDataManager::SaveData(ISDataOption& option) {
  // A text member that is not UTF-8 is written with replacement characters rather than not at all.
  const std::string json =
      option.storeObject().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  PlayerPrefsMgr::SetString(option.name, engine::Base64::Encode(json));
  NeedFlushData();
}

void SDataManager::FlushIfNeeded() {
  if (!_needFlushData) return;
  _needFlushData = false;
  PlayerPrefsMgr::Save();
}

void SDataManager::Update() {
  const float d = engine::Time::unscaledDeltaTime();
  for (const auto& option : _options) {
    if (!option->isDirty) continue;
    option->savePassTime += d;
    if (option->savePassTime < option->saveInterval) continue;
    option->savePassTime = 0;
    option->isDirty = false;
    if (!Util::IsLog()) {
      SaveData(*option);
      continue;
    }
    const auto start = engine::Clock::Current().UtcNow();
    SaveData(*option);
    // In ticks of 100 ns, divided by a million.
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10000000>>>(
            engine::Clock::Current().UtcNow() - start)
            .count();
    // The printed figure is in tenths of a second: 5 ms is 50000 ticks and shows as 0.05.
    Util::LogDebug("save", {option->name, static_cast<double>(ticks) / 1000000.0});
  }
  // Runs even when no option was due, as SDateManager also asks for flushes through NeedFlushData.
  FlushIfNeeded();
}
