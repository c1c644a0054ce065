#pragma once

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/crypto/Base64.h"
#include "shell/framework/PlayerPrefsMgr.h"
#include "shell/framework/Util.h"

// A game-core record: a configuration generation, the revision within it, and the lowest
// built-in revision that may take the record.
class ISGameCoreVersion {
 public:
  virtual ~ISGameCoreVersion() = default;
  virtual int GetVersion() const = 0;
  virtual int GetSubVersion() const = 0;
  virtual int GetMinSubVersion() const = 0;
};

// Lets a remotely delivered game-core record (Base64 of its JSON text) replace the built-in one
// while the player stays on the generation they started with ("PlayCoreDataVersion", recorded
// once), storing accepted records under "AbGameCoreData". T is an ISGameCoreVersion that
// nlohmann::json reads (from_json). A stored or offered text that does not read is logged as an
// error and the record in use stays.
template <class T>
class SGameCoreAbManager final {
  static_assert(std::is_base_of_v<ISGameCoreVersion, T>, "a game-core record has its versions");

 public:
  static constexpr const char* TAG = "GameCoreAbManager";
  static constexpr const char* kDataKey = "AbGameCoreData";
  static constexpr const char* kVersionKey = "PlayCoreDataVersion";

  static int GetGameCoreVersion() { return PlayerPrefsMgr::GetInt(kVersionKey, 0); }

  // Records the player's starting generation once.
  static void SaveGameCoreVersion(const T& coreConfig) {
    if (GetGameCoreVersion() == 0) {
      PlayerPrefsMgr::SetInt(kVersionKey, coreConfig.GetVersion());
      PlayerPrefsMgr::Save();
    }
    Log("TagGameCoreVersion, PlayCoreDataVersion:" + std::to_string(GetGameCoreVersion()));
  }

  // The record to start with: the stored remote one or init. originData gets the stored JSON
  // text when the stored record is chosen, none otherwise.
  static T LoadFromAbGameCoreData(const T& init, std::optional<std::string>& originData) {
    originData.reset();
    const int play = GetGameCoreVersion();
    Log("load start========");
    Log("PlayCoreDataVersion:" + std::to_string(play));
    LogVersions("init", init);
    T chosen = init;
    const std::string stored = PlayerPrefsMgr::GetString(kDataKey);
    Log("load player pref AbGameCoreData str:" + stored);
    std::string json;
    if (stored.empty()) {
      Log("sp AbGameCoreData is empty");
    } else if (std::optional<T> sp = Read(stored, json)) {
      LogVersions("sp", *sp);
      if (play != 0 && init.GetVersion() != play) {
        Log("use sp data, initVersion:" + std::to_string(init.GetVersion()) +
            "!= playVersion:" + std::to_string(play));
        chosen = *sp;
        originData = json;
      } else {
        Log("playVersion:" + std::to_string(play));
        const bool otherGeneration =
            play != 0 && sp->GetVersion() != play && sp->GetVersion() != init.GetVersion();
        if (otherGeneration || init.GetSubVersion() < sp->GetMinSubVersion() ||
            init.GetSubVersion() >= sp->GetSubVersion()) {
          Log("not use sp data:version is wrong");
        } else {
          chosen = *sp;
          originData = json;
        }
      }
    }
    Log("load finish, version:" + std::to_string(chosen.GetVersion()));
    Log("subVersion:" + std::to_string(chosen.GetSubVersion()));
    Log("minSubVersion:" + std::to_string(chosen.GetMinSubVersion()));
    Log("load ended========");
    return chosen;
  }

  // Offers a newly delivered record against the one in use: taken (and stored as given, not
  // flushed) when it is of the player's generation (its own when none is recorded) and cur's
  // revision is at least its minimum and below its own. originData gets its JSON text then.
  static T UpdateAbGameCoreData(const T& cur, const std::string& adGameCoreStr,
                                std::optional<std::string>& originData) {
    originData.reset();
    Log("ab start========");
    Log("adGameCoreStr:" + adGameCoreStr);
    T chosen = cur;
    std::string json;
    if (adGameCoreStr.empty()) {
      Log("ab game_core_data is empty");
    } else if (std::optional<T> ab = Read(adGameCoreStr, json)) {
      Log("decode base64 jsonStr:" + json);
      LogVersions("cur", cur);
      LogVersions("ab", *ab);
      int play = GetGameCoreVersion();
      if (play == 0) {
        play = ab->GetVersion();
        Log("playVersion is 0 force set to ab version:" + std::to_string(play));
      }
      if (ab->GetVersion() == play && cur.GetSubVersion() >= ab->GetMinSubVersion() &&
          cur.GetSubVersion() < ab->GetSubVersion()) {
        PlayerPrefsMgr::SetString(kDataKey, adGameCoreStr);
        Log("set ok player pref AbGameCoreData");
        chosen = *ab;
        originData = json;
      } else {
        Log("not update to player pref:version is wrong");
      }
    }
    Log("update finish, version:" + std::to_string(chosen.GetVersion()));
    Log("subVersion:" + std::to_string(chosen.GetSubVersion()));
    Log("minSubVersion:" + std::to_string(chosen.GetMinSubVersion()));
    Log("ab ended========");
    return chosen;
  }

 private:
  static void Log(const std::string& text) { Util::LogDebug(TAG, {text}); }
  static void LogVersions(const std::string& who, const T& record) {
    Log(who + "Version:" + std::to_string(record.GetVersion()));
    Log(who + "SubVersion:" + std::to_string(record.GetSubVersion()));
    Log(who + "MinSubVersion:" + std::to_string(record.GetMinSubVersion()));
  }
  // The record in Base64 JSON text, none (with an error logged) when it does not read or is
  // null; json gets the decoded text.
  static std::optional<T> Read(const std::string& base64, std::string& json) {
    auto decoded = engine::Base64::Decode(base64);
    if (!decoded) {
      engine::Log::Error(std::string("Failed to read the game core '") + kDataKey +
                         "': " + decoded.error());
      return std::nullopt;
    }
    json = decoded.value();
    try {
      const nlohmann::json parsed = nlohmann::json::parse(json);
      if (parsed.is_null()) return std::nullopt;
      return parsed.get<T>();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("Failed to read the game core '") + kDataKey +
                         "': " + e.what());
      return std::nullopt;
    }
  }
};
