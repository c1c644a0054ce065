#pragma once

#include <exception>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "shell/framework/LoadManager.h"

// Built-in JSON tables read into typed records (any T nlohmann can read; objects keep their
// member order). A missing table logs "Not Found Json File:" + its name; text that does not
// parse or does not fit T logs "Failed to read JSON table '<name>': <reason>". Both give T's
// default, never an error.
class SJsonMeta final {
 public:
  template <class T>
  static T Load(const std::string& value) {
    std::string originData;
    return LoadOrigin<T>(value, originData);
  }
  // As Load, and hands back the raw text ("" when the table is missing).
  template <class T>
  static T LoadOrigin(const std::string& value, std::string& originData) {
    originData.clear();
    TextAssetPtr asset = LoadManager::LoadJsonMetaText(value);
    if (!asset) {
      engine::Log::Warning("Not Found Json File:" + value);
      return T{};
    }
    originData = asset->text();
    return LoadData<T>(originData, value);
  }
  // Parses the text; tableName names it in the failure line.
  template <class T>
  static T LoadData(const std::string& value, std::string_view tableName = "text") {
    try {
      return nlohmann::ordered_json::parse(value).get<T>();
    } catch (const std::exception& e) {
      engine::Log::Warning("Failed to read JSON table '" + engine::Printable(tableName) +
                           "': " + e.what());
      return T{};
    }
  }
};
