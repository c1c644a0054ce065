#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The shell's one door to the engine's stored settings. Besides passing calls through, it
// remembers every key written through it during the run (in the order first written, with the
// value of that first write), so the account flows can act on all of the shell's keys: deleting
// an account wipes them and then everything; a registration writes them again. The registries
// are per run and start empty.
class PlayerPrefsMgr final {
 public:
  template <class T>
  using Registry = std::vector<std::pair<std::string, T>>;

  static bool HasKey(std::string_view key);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string defaultValue = "");

  // Registers the key in its kind's registry on its first write, then writes; nothing is made
  // durable until Save.
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  // Forgets the key in every registry, deletes it and makes that durable at once.
  static void DeleteKey(std::string_view key);
  static void Save();
  // Deletes every stored setting (the game's profile too) and every stored credential, makes it
  // durable and quits.
  static void DeleteAll();
  // After the server confirmed the account's deletion: deletes every registered key followed
  // directly by em (the int keys, then the float, then the text keys), then DeleteAll().
  static void DeleteAccount(std::string_view em);
  // After a registration: every registered key is written again with the value it holds.
  // A key that holds another kind (it was written as an int and as a text) or none is left
  // as it is, so stored values never change.
  static void SignInSuccessUpdateKey();
  // Hooks around resetting the account; nothing to do here.
  static void LoginQuit() {}
  static void LoginQuitAfter() {}
  // The stored form of a key: the key itself.
  static std::string KeyHandle(std::string_view key) { return std::string(key); }

  static const Registry<int>& intKey();
  static const Registry<float>& fltKey();
  static const Registry<std::string>& strKey();
};
