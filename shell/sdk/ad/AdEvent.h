#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "shell/sdk/SdkTrack.h"

namespace sdk::ad {

// The attributes sent with an ad request: texts by key, in the order they were put.
class AdEvent final {
 public:
  static constexpr const char* ExtKey1 = "ext_key1";
  static constexpr const char* ExtKey2 = "ext_key2";
  // A whole number or a text that may be absent, as for tracking events.
  using Value = SdkTrack::Value;

  // An empty key is ignored; a key put before is an error (std::invalid_argument).
  AdEvent& Put(const std::string& key, const std::string& value);
  AdEvent& Put(const std::string& key, const char* value) { return Put(key, std::string(value)); }
  AdEvent& Put(const std::string& key, int value) { return Put(key, std::to_string(value)); }
  AdEvent& Put(const std::string& key, int64_t value) { return Put(key, std::to_string(value)); }
  AdEvent& Put(const std::string& key, bool value) { return Put(key, value ? "True" : "False"); }
  AdEvent& Put(const std::vector<std::pair<std::string, std::string>>& entries);
  // An absent text is skipped.
  AdEvent& Put1(const Value& value);
  AdEvent& Put2(const Value& value);
  AdEvent& Put12(const Value& value1, const Value& value2);

  // A JSON object with one string member per entry, in order.
  std::string ToJson() const;
  std::string ToString() const { return ToJson(); }
  // The JSON text of an event, "{}" for none.
  static std::string JsonOf(const AdEvent* event) { return event ? event->ToJson() : "{}"; }

  const std::vector<std::pair<std::string, std::string>>& entries() const { return _entries; }

 private:
  std::vector<std::pair<std::string, std::string>> _entries;
};

}  // namespace sdk::ad
