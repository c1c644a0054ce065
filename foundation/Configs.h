#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "foundation/CSVFile.h"
#include "foundation/ConfigType.h"
#include "foundation/MonoSingleton.h"
#include "foundation/TypeName.h"

// Base of every configuration table singleton. A table fills its built-in rows in Init() and
// may take an override from tab-separated text (LoadFromText -> LoadFromCSV), keyed by row id.
//
// Tables live under the scene object "Configs", which App creates before any table. A table's
// Init() starts with the base placement and stops when it fails:
//
//   void Init() override {
//     if (!AttachToConfigs()) return;
//     ... built-in rows ...
//   }
//
// Inside a table the member ConfigType() hides the enumeration's name: write ::ConfigType there.
template <class T>
class Configs : public MonoSingleton<T> {
 public:
  void Init() override { AttachToConfigs(); }
  virtual ::ConfigType ConfigType() const = 0;
  // The base ignores overrides.
  virtual void LoadFromCSV(const CSVFile& file);

  // Parses data and passes the table to LoadFromCSV; an empty text only gets the reader's warning.
  void LoadFromText(std::string_view data);

  // Reports a changed value; nothing when there was no old value or it is unchanged.
  static void LogDiff(const std::optional<std::string>& oldValue,
                      const std::optional<std::string>& newValue);

 protected:
  // Moves this table's object under "Configs". Without that object the table cannot be placed:
  // logs an error and returns false, and the table must leave its rows out.
  bool AttachToConfigs();
};

template <class T>
void Configs<T>::LoadFromCSV(const CSVFile& /*file*/) {
  engine::Log::Warning(ToString(ConfigType()) + " update ignored...");
}

template <class T>
void Configs<T>::LoadFromText(std::string_view data) {
  CSVFile file(data);
  if (file.IsValid()) LoadFromCSV(file);
}

template <class T>
void Configs<T>::LogDiff(const std::optional<std::string>& oldValue,
                         const std::optional<std::string>& newValue) {
  if (!oldValue || oldValue == newValue) return;
  engine::Log::Info("<color=blue>New Value detected! Old value = [" + *oldValue +
                    "], new value = [" + newValue.value_or("") + "]</color>");
}

template <class T>
bool Configs<T>::AttachToConfigs() {
  MonoSingleton<T>::Init();
  engine::Object* parent = engine::Object::FindActive("Configs");
  if (!parent) {
    engine::Log::Error("Failed to place '" + TypeName<T>() + "' under 'Configs': no such object");
    return false;
  }
  this->gameObject().SetParent(parent);
  return true;
}
