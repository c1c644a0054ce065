/*
 * Builds an event as an ordered attribute list, turns it into JSON and hands it to Sdk::Do. The
 * static helpers go through Make and differ in source number and in whether they send at once.
 * Commit clears nothing, so calling it twice sends the same event twice.
 */
#include "shell/sdk/SdkTrack.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "shell/sdk/Sdk.h"
#include "shell/sdk/SdkConst.h"

namespace sdk {

SdkTrack& SdkTrack::Put(const std::string& key, const std::optional<std::string>& value) {
  if (key.empty()) return *this;
  auto it = std::find_if(_dictionary.begin(), _dictionary.end(),
                         [&key](const auto& entry) { return entry.first == key; });
  if (!value) {
    if (it != _dictionary.end()) _dictionary.erase(it);
    return *this;
  }
  // Replacing a value takes two steps: put an absent value to remove the key, then put the new
  // one.
  if (it != _dictionary.end())
    throw std::invalid_argument("Failed to put the attribute '" + key +
                                "': the event holds it already");
  _dictionary.emplace_back(key, *value);
  return *this;
}

SdkTrack& SdkTrack::Put(const KeyValues& keyValues) {
  // If an entry throws, those before it stay in the event.
  for (const auto& [key, value] : keyValues) Put(key, value);
  return *this;
}

SdkTrack& SdkTrack::Put12(const Value& value1, const Value& value2) {
  // Without this check an absent text would reach Put and remove an eb_key1 set earlier.
  if (value1.text) Put(EbKey1, value1.text);
  if (value2.text) Put(EbKey2, value2.text);
  return *this;
}

std::string SdkTrack::ToJson() const {
  nlohmann::ordered_json json;
  // Written first so that the name leads the object; ordered_json keeps insertion order.
  json[EVENT_NAME] = _name;
  for (const auto& [key, value] : _dictionary) json[key] = value;
  // Text that is not UTF-8 is sent with replacement characters rather than not at all.
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void SdkTrack::Commit() const { Sdk::Do(SdkConst::TRACK, _src, false, ToJson()); }

SdkTrack SdkTrack::Make(int src, const std::string& name, const Value& value1, const Value& value2,
                        const KeyValues& keyValues) {
  SdkTrack track(src, name);
  // The two values go in before the list, so a list entry "eb_key1" throws if value1 was present,
  // while an absent one removes it.
  track.Put12(value1, value2).Put(keyValues);
  return track;
}

SdkTrack SdkTrack::Track512(const std::string& name, const Value& value1, const Value& value2,
                            const KeyValues& keyValues) {
  return Make(512, name, value1, value2, keyValues);
}
SdkTrack SdkTrack::Track513(const std::string& name, const Value& value1, const Value& value2,
                            const KeyValues& keyValues) {
  return Make(513, name, value1, value2, keyValues);
}
void SdkTrack::Track512Commit(const std::string& name, const Value& value1, const Value& value2,
                              const KeyValues& keyValues) {
  Track512(name, value1, value2, keyValues).Commit();
}
void SdkTrack::Track513Commit(const std::string& name, const Value& value1, const Value& value2,
                              const KeyValues& keyValues) {
  Track513(name, value1, value2, keyValues).Commit();
}

}  // namespace sdk
