#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

// One analytics event: a name, a source (512 or 513) and text attributes in the order they were
// put, sent to the bridge as JSON under the action key "track" with the source as its integer.
class SdkTrack final {
 public:
  static constexpr const char* EbKey1 = "eb_key1";
  static constexpr const char* EbKey2 = "eb_key2";
  static constexpr const char* EVENT_NAME = "eventName";

  // Attributes handed in at once; an absent value removes its key.
  using KeyValues = std::vector<std::pair<std::string, std::optional<std::string>>>;

  // A value1 or value2 argument: a whole number (sent as its decimal text) or a text that may be
  // absent (a null pointer or std::nullopt).
  struct Value {
    Value(int v) : text(std::to_string(v)) {}  // NOLINT(google-explicit-constructor)
    Value(std::string v) : text(std::move(v)) {}
    Value(const char* v) {
      if (v != nullptr) text = v;
    }
    Value(std::nullopt_t) {}
    std::optional<std::string> text;
  };

  SdkTrack(int src, std::string name) : _src(src), _name(std::move(name)) {}

  // An empty key is ignored. A present value is added (a key put before is an error,
  // std::invalid_argument); an absent one removes the key.
  SdkTrack& Put(const std::string& key, const std::optional<std::string>& value);
  SdkTrack& Put(const std::string& key, const std::string& value) {
    return Put(key, std::optional<std::string>(value));
  }
  SdkTrack& Put(const std::string& key, const char* value) { return Put(key, Value(value).text); }
  SdkTrack& Put(const std::string& key, int value) { return Put(key, std::to_string(value)); }
  SdkTrack& Put(const std::string& key, int64_t value) { return Put(key, std::to_string(value)); }
  SdkTrack& Put(const std::string& key, bool value) { return Put(key, value ? "True" : "False"); }
  // Every entry in order.
  SdkTrack& Put(const KeyValues& keyValues);
  SdkTrack& Put1(const Value& value) { return Put(EbKey1, value.text); }
  SdkTrack& Put2(const Value& value) { return Put(EbKey2, value.text); }
  // An absent text is skipped; numbers never are.
  SdkTrack& Put12(const Value& value1, const Value& value2);

  // {"eventName": name, then one string member per attribute} (an attribute "eventName" takes
  // the name's place), through Sdk::Do("track", src, false, json).
  void Commit() const;
  std::string ToJson() const;

  static SdkTrack Track512(const std::string& name, const Value& value1, const Value& value2,
                           const KeyValues& keyValues = {});
  static SdkTrack Track513(const std::string& name, const Value& value1, const Value& value2,
                           const KeyValues& keyValues = {});
  static void Track512Commit(const std::string& name, const Value& value1, const Value& value2,
                             const KeyValues& keyValues = {});
  static void Track513Commit(const std::string& name, const Value& value1, const Value& value2,
                             const KeyValues& keyValues = {});

  int src() const { return _src; }
  const std::string& name() const { return _name; }
  const std::vector<std::pair<std::string, std::string>>& attributes() const { return _dictionary; }

 private:
  static SdkTrack Make(int src, const std::string& name, const Value& value1, const Value& value2,
                       const KeyValues& keyValues);

  int _src;
  std::string _name;
  std::vector<std::pair<std::string, std::string>> _dictionary;
};

}  // namespace sdk
