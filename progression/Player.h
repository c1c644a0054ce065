#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Object.h"

// The root of the player's progress, a component on the App object. What the start-up needs of
// it: the profile loaded from stored settings on creation, Init (which at its end lets the shell
// run its quiet re-login), the battery-saving setting, and the save points (pause: Save with a
// flush; quit: a write without one). The profile's record tree and the fourteen managers come
// with the progression work; until then the profile is kept as the JSON object it was read as.
class Player final : public engine::Component {
 public:
  static constexpr const char* kProfileKey = "profile-v12-00";

  // Loads the profile.
  void Awake() override;
  // Allows the shell's quiet re-login (the managers it builds first come with the progression
  // work); returns the player itself.
  Player& Init();

  // The profile's identifier, drawn anew at every start.
  const std::string& UID() const { return _uid; }
  // The settings record's battery-saving flag ("Settings"."bs").
  bool IsBatterySavingEnabled() const;

  // Called when the main menu loads. No-ops until the hero and weapon managers exist.
  void InstantHealAllHeroes() {}
  void FullInstantRepairAllWeapons() {}

  // Writes the profile and flushes stored settings.
  void Save();
  std::string ToJson() const;

  // Writes the profile without a flush; the store commits it when it is closed.
  void OnApplicationQuit() override;

 private:
  void Write();

  nlohmann::ordered_json _profile = nlohmann::ordered_json::object();
  std::string _uid;
};
