/*
 * Each variable has its own slot in saved_: Set records the old value there before it touches the
 * environment, and the destructor replays the slots.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// Sets LC_ALL, LC_MESSAGES and LANG for the scope (null unsets one) and restores them after.
class ScopedLocale final {
 public:
  ScopedLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    Set(0, "LC_ALL", lcAll);
    Set(1, "LC_MESSAGES", lcMessages);
    Set(2, "LANG", lang);
  }
  // LANG alone.
  explicit ScopedLocale(const char* lang) : ScopedLocale(nullptr, nullptr, lang) {}
  ~ScopedLocale() {
    for (const Saved& s : saved_) {
      if (s.value)
        ::setenv(s.name, s.value->c_str(), 1);
      else
        ::unsetenv(s.name);
    }
  }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  struct Saved {
    const char* name = nullptr;
    std::optional<std::string> value;
  };
  void Set(int slot, const char* name, const char* value) {
    saved_[slot].name = name;
    // Copied into a string because the setenv below may invalidate what getenv returned. A
    // variable that was unset leaves value empty, so the destructor unsets it again, while one set
    // to "" comes back as "".
    if (const char* old = std::getenv(name)) saved_[slot].value = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  Saved saved_[3];
};
