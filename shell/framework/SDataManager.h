#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

// One typed record ("option") kept in stored settings under its name: the Base64 text of the
// UTF-8 JSON of the record. A change is saved lazily, saveInterval seconds of unscaled time after
// it (or on the next step when asked), by the saved-data manager's per-frame step.
class ISDataOption {
 public:
  virtual ~ISDataOption() = default;
  ISDataOption(const ISDataOption&) = delete;
  ISDataOption& operator=(const ISDataOption&) = delete;

  bool isDirty = false;
  float saveInterval = 10;
  float savePassTime = 0;
  const std::string name;
  const std::type_index dataType;

  // Marks the record changed; with saveOnUpdate it is saved on the manager's next step.
  void SetDirty(bool saveOnUpdate);
  void SaveNow();

  // The record as JSON, and back. SetStoreObject throws nlohmann's errors for JSON of another
  // shape and leaves the record as it was.
  virtual nlohmann::json storeObject() const = 0;
  virtual void SetStoreObject(const nlohmann::json& value) = 0;
  // A fresh record, as its type makes one.
  virtual void ResetStoreObject() = 0;

 protected:
  ISDataOption(std::string key, std::type_index type) : name(std::move(key)), dataType(type) {}
};

// An option holding a T, which nlohmann reads and writes (to_json / from_json).
template <class T>
class SDataOption final : public ISDataOption {
 public:
  explicit SDataOption(std::string key) : ISDataOption(std::move(key), typeid(T)) {}

  T data{};

  nlohmann::json storeObject() const override { return data; }
  void SetStoreObject(const nlohmann::json& value) override { data = value.get<T>(); }
  void ResetStoreObject() override { data = T{}; }
};

// Keeps the options and saves them lazily, and batches flushes of stored settings to disk into
// at most one per frame: a flush asked for (by an option's save, by the game clock) waits for the
// next step. One per run; the player loop marks it initialised, steps it each frame, saves
// everything changed on the next frame when the application comes back and at once when it
// quits. No option is registered by the shell itself.
class SDataManager final {
 public:
  static constexpr std::string_view SaveKey = "__Option_";
  static constexpr std::string_view PlaceSaveKey = "__PlaceOption_";

  static SDataManager& instance();

  void CheckInit() { _isInit = true; }
  bool isInit() const { return _isInit; }

  // Registers an option under this stored-settings key and loads it at once.
  template <class T>
  SDataOption<T>& AddOption(std::string name);
  // The option of type T, registered on first use under SaveKey + T::kOptionName, a name of
  // the record type's own that stays the same across builds.
  template <class T>
  SDataOption<T>& GetOption();
  static std::string OptionKey(std::string_view optionName);

  // Saves the option now when it is changed.
  void SaveDataNow(ISDataOption& option);
  void SaveAllDataNow();
  // Every changed option is saved on the next step.
  void SaveAllDataOnFrame();
  // Reads the option; an empty key gives a fresh record, and so does a stored text that is not
  // Base64 or not JSON of the record's shape (with a warning "Failed to read '<key>': <why>").
  void LoadData(ISDataOption& option);
  void LoadAllData();
  // Writes the option and asks for a flush.
  void SaveData(ISDataOption& option);
  void NeedFlushData() { _needFlushData = true; }
  bool needFlushData() const { return _needFlushData; }
  // Flushes at once when a flush is pending (the application quits: there is no next step).
  void FlushIfNeeded();

  // The per-frame step, on the frame's unscaled delta.
  void Update();

  const std::vector<std::unique_ptr<ISDataOption>>& options() const { return _options; }

 private:
  std::vector<std::unique_ptr<ISDataOption>> _options;
  bool _needFlushData = false;
  bool _isInit = false;
};

template <class T>
SDataOption<T>& SDataManager::AddOption(std::string name) {
  auto option = std::make_unique<SDataOption<T>>(std::move(name));
  SDataOption<T>& ref = *option;
  _options.push_back(std::move(option));
  LoadData(ref);
  return ref;
}

template <class T>
SDataOption<T>& SDataManager::GetOption() {
  for (const auto& option : _options)
    if (option->dataType == typeid(T)) return static_cast<SDataOption<T>&>(*option);
  return AddOption<T>(OptionKey(T::kOptionName));
}
