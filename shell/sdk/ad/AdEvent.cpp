/*
 * Keeps the attributes in a vector, so the order of the Put calls survives into the JSON text. The
 * overloads all end in the two-string Put, which alone handles empty and repeated keys, so ToJson
 * can assign members without one overwriting another.
 */
#include "shell/sdk/ad/AdEvent.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace sdk::ad {

AdEvent& AdEvent::Put(const std::string& key, const std::string& value) {
  if (key.empty()) return *this;
  if (std::any_of(_entries.begin(), _entries.end(),
                  [&key](const auto& entry) { return entry.first == key; }))
    throw std::invalid_argument("Failed to put the ad event attribute '" + key +
                                "': the event holds it already");
  _entries.emplace_back(key, value);
  return *this;
}

AdEvent& AdEvent::Put(const std::vector<std::pair<std::string, std::string>>& entries) {
  // When a key repeats, the entries before it have already been added and stay in the event.
  for (const auto& [key, value] : entries) Put(key, value);
  return *this;
}

AdEvent& AdEvent::Put1(const Value& value) {
  return value.text ? Put(ExtKey1, *value.text) : *this;
}
AdEvent& AdEvent::Put2(const Value& value) {
  return value.text ? Put(ExtKey2, *value.text) : *this;
}
AdEvent& AdEvent::Put12(const Value& value1, const Value& value2) {
  return Put1(value1).Put2(value2);
}

std::string AdEvent::ToJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const auto& [key, value] : _entries) json[key] = value;
  // Bytes that are not valid UTF-8 become U+FFFD; the default handler would throw.
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace sdk::ad
