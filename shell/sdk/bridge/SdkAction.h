#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "shell/sdk/AnyValue.h"
#include "shell/sdk/bridge/Callback.h"

namespace sdk::bridge {

// The eleven kinds of callback by which a bridge reports its counterpart's events. For the answer
// kinds an empty optional (or a none value) means "no answer": the next registered callback is
// asked.
struct SdkAction final {
  using OnAction = Callback<struct OnTag, void(const std::string& key, int intValue,
                                               const std::string& strValue)>;
  using DoAction = Callback<struct DoTag, void(const std::string& key, int intValue, bool boolValue,
                                               const std::string& strValue)>;
  using IsAction = Callback<struct IsTag, std::optional<bool>(const std::string& key, int intValue,
                                                              const std::string& strValue)>;
  using JumpAction =
      Callback<struct JumpTag, std::optional<bool>(const std::string& key,
                                                   const std::string& strValue, int intValue)>;
  using SetAction =
      Callback<struct SetTag, void(const std::string& key, int intValue, bool boolValue,
                                   const std::string& strValue, const AnyValue& anyObject)>;
  using GetIntAction =
      Callback<struct GetIntTag, std::optional<int32_t>(const std::string& key, int intValue,
                                                        const std::string& strValue)>;
  using GetStringAction =
      Callback<struct GetStringTag, std::optional<std::string>(const std::string& key, int intValue,
                                                               const std::string& strValue)>;
  using GetLongAction =
      Callback<struct GetLongTag, std::optional<int64_t>(const std::string& key, int intValue,
                                                         const std::string& strValue)>;
  using GetFloatAction =
      Callback<struct GetFloatTag, std::optional<float>(const std::string& key, int intValue,
                                                        const std::string& strValue)>;
  // Answers a single float, widened by the bridge.
  using GetDoubleAction =
      Callback<struct GetDoubleTag, std::optional<float>(const std::string& key, int intValue,
                                                         const std::string& strValue)>;
  using GetObjectAction =
      Callback<struct GetObjectTag,
               AnyValue(const std::string& key, int intValue, const std::string& strValue)>;
};

}  // namespace sdk::bridge
