/*
 * Turns the saved records into compact JSON text and reads such text back, with one table of
 * members per record type driving both directions. Write hands a record to Writer, which walks the
 * table and picks a format for each member by its type, going down through nested records, lists
 * and maps into one output string. Read parses the whole text first, then Reader walks the same
 * tables and looks each name up in the parsed object. A wrong member does not stop the reading: it
 * is logged with its path and makes the final result false. A new member therefore needs one row
 * in its table, and a Value overload in both classes if its type is new.
 */
#include "progression/ProfileJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/utils/Utils.h"
#include "progression/CloudUser.h"
#include "progression/FreeRubiesProfile.h"
#include "progression/PlayerProfile.h"

namespace {

using Json = nlohmann::ordered_json;

// Writer checks all three, but Reader acts on SkipZero only: Always and SkipNull differ in what is
// written, not in how a missing member is read.
enum class Rule { Always, SkipZero, SkipNull };

// A pointer to member instead of a getter, so the same row gives a const value to Writer and a
// changeable one to Reader. The name is a view, so it must be a literal or otherwise outlive the
// table.
template <class R, class T>
struct Member {
  std::string_view name;
  T R::*field;
  Rule rule;
};

template <class R, class T>
constexpr Member<R, T> M(std::string_view name, T R::*field, Rule rule) {
  return {name, field, rule};
}

constexpr Rule kAlways = Rule::Always;
constexpr Rule kSkipZero = Rule::SkipZero;
constexpr Rule kSkipNull = Rule::SkipNull;

// Each record's members, in the order they are written, with their JSON names and rules.
template <class R>
struct Members;

// clang-format off
template <> struct Members<PlayerProfile> {
  // "UID" has no row because Write adds it by hand after these. At least one row has to stay
  // Always, since Write puts a comma before "UID" without checking that something precedes it.
  static constexpr auto list = std::tuple{
      M("Heroes", &PlayerProfile::Heroes, kAlways),
      M("Keys", &PlayerProfile::Keys, kAlways),
      M("Weapons", &PlayerProfile::Weapons, kAlways),
      M("Worlds", &PlayerProfile::Worlds, kAlways),
      M("Chests", &PlayerProfile::Chests, kAlways),
      M("LootLimits", &PlayerProfile::LootLimits, kAlways),
      M("Loots", &PlayerProfile::Loots, kAlways),
      M("Settings", &PlayerProfile::Settings, kAlways),
      M("Museum", &PlayerProfile::Museum, kAlways),
      M("MonsterMissions", &PlayerProfile::MonsterMissions, kAlways),
      M("annon", &PlayerProfile::Announcement, kAlways),
      M("Stats", &PlayerProfile::Stats, kAlways),
      M("rew", &PlayerProfile::RemoteRewards, kAlways),
  };
};
template <> struct Members<HeroProfiles> {
  static constexpr auto list = std::tuple{
      M("Heroes", &HeroProfiles::Heroes, kAlways),
      M("curr", &HeroProfiles::CurrentHeroId, kSkipZero),
      M("eq", &HeroProfiles::EquippedWeaponIds, kSkipZero),
      M("free", &HeroProfiles::FreeHealAvailable, kSkipZero),
  };
};
template <> struct Members<HeroProfile> {
  // The key for IsNew is "iN" here but "in" in WeaponProfile. Keys match by exact case, so making
  // them alike would turn the flag false when an existing text is read.
  static constexpr auto list = std::tuple{
      M("Id", &HeroProfile::Id, kSkipZero),
      M("lvl", &HeroProfile::Level, kSkipZero),
      M("HP", &HeroProfile::HP, kSkipZero),
      M("cC", &HeroProfile::CardCollectedCount, kSkipZero),
      M("iN", &HeroProfile::IsNew, kSkipZero),
  };
};
template <> struct Members<KeyProfile> {
  // SkipNull and not SkipZero, so a text without "sd" leaves what the record already holds instead
  // of resetting it.
  static constexpr auto list = std::tuple{
      M("sd", &KeyProfile::NextKeyStartDate, kSkipNull),
  };
};
template <> struct Members<WeaponProfiles> {
  static constexpr auto list = std::tuple{
      M("Weapons", &WeaponProfiles::Weapons, kAlways),
  };
};
template <> struct Members<WeaponProfile> {
  static constexpr auto list = std::tuple{
      M("Id", &WeaponProfile::Id, kSkipZero),
      M("lvl", &WeaponProfile::Level, kSkipZero),
      M("HP", &WeaponProfile::HP, kSkipZero),
      M("cC", &WeaponProfile::CardCollectedCount, kSkipZero),
      M("in", &WeaponProfile::IsNew, kSkipZero),
  };
};
template <> struct Members<WorldProfiles> {
  static constexpr auto list = std::tuple{
      M("w", &WorldProfiles::Worlds, kSkipZero),
      M("lastS", &WorldProfiles::LastSelectedWorldId, kSkipZero),
      M("lastU", &WorldProfiles::LastUnlockedWorldId, kSkipZero),
  };
};
template <> struct Members<WorldProfile> {
  static constexpr auto list = std::tuple{
      M("Id", &WorldProfile::Id, kSkipZero),
      M("mi", &WorldProfile::Missions, kSkipZero),
      M("unIndex", &WorldProfile::LastUnlockedLevelIndex, kSkipZero),
      M("comIndex", &WorldProfile::LastCompletedLevelIndex, kSkipZero),
      M("gp", &WorldProfile::GamePlayed, kSkipZero),
      M("egcs", &WorldProfile::EndGameChestSpawned, kSkipZero),
      M("lgl", &WorldProfile::LastGameLost, kSkipZero),
  };
};
template <> struct Members<MissionProfile> {
  static constexpr auto list = std::tuple{
      M("id", &MissionProfile::Id, kSkipZero),
      M("ty", &MissionProfile::MissionType, kSkipZero),
      M("pr", &MissionProfile::Progress, kSkipZero),
      M("ob", &MissionProfile::Objective, kSkipZero),
      M("p1", &MissionProfile::Param1, kSkipZero),
      M("p2", &MissionProfile::Param2, kSkipZero),
  };
};
template <> struct Members<ChestProfiles> {
  static constexpr auto list = std::tuple{
      M("free", &ChestProfiles::ChestFree, kSkipZero),
      M("ads", &ChestProfiles::ChestAds, kSkipZero),
  };
};
template <> struct Members<ChestProfile> {
  static constexpr auto list = std::tuple{
      M("id", &ChestProfile::Id, kSkipZero),
      M("c", &ChestProfile::ChestOpenedCount, kSkipZero),
      M("dt", &ChestProfile::ChestStartedDate, kSkipZero),
  };
};
template <> struct Members<LootLimitProfiles> {
  static constexpr auto list = std::tuple{
      M("w", &LootLimitProfiles::Loots, kSkipZero),
  };
};
template <> struct Members<LootLimitProfile> {
  static constexpr auto list = std::tuple{
      M("id", &LootLimitProfile::Id, kSkipZero),
      M("a", &LootLimitProfile::Amount, kSkipZero),
      M("t", &LootLimitProfile::TimeStart, kSkipZero),
  };
};
template <> struct Members<LootProfiles> {
  static constexpr auto list = std::tuple{
      M("Loots", &LootProfiles::Loots, kSkipZero),
  };
};
template <> struct Members<LootProfile> {
  static constexpr auto list = std::tuple{
      M("LootId", &LootProfile::LootId, kSkipZero),
      M("q", &LootProfile::Amount, kSkipZero),
  };
};
template <> struct Members<SettingsProfile> {
  static constexpr auto list = std::tuple{
      M("bs", &SettingsProfile::BatterySavingEnabled, kSkipZero),
      M("mu", &SettingsProfile::MusicEnabled, kSkipZero),
      M("so", &SettingsProfile::SoundEnabled, kSkipZero),
      M("lang", &SettingsProfile::Language, kSkipZero),
  };
};
template <> struct Members<MuseumProfiles> {
  static constexpr auto list = std::tuple{
      M("mu", &MuseumProfiles::Museums, kSkipZero),
  };
};
template <> struct Members<MuseumProfile> {
  static constexpr auto list = std::tuple{
      M("wId", &MuseumProfile::WorldId, kSkipZero),
      M("m", &MuseumProfile::Monsters, kSkipZero),
  };
};
template <> struct Members<MuseumMonsterProfile> {
  static constexpr auto list = std::tuple{
      M("mId", &MuseumMonsterProfile::MonsterId, kSkipZero),
      M("mCC", &MuseumMonsterProfile::MonsterCollectedCount, kSkipZero),
      M("tt", &MuseumMonsterProfile::LastTickTime, kSkipZero),
      M("wt", &MuseumMonsterProfile::LastWakeUpTime, kSkipZero),
  };
};
template <> struct Members<MonsterMissionProfiles> {
  static constexpr auto list = std::tuple{
      M("mw", &MonsterMissionProfiles::Worlds, kSkipZero),
      M("wt", &MonsterMissionProfiles::LastReset, kSkipZero),
  };
};
template <> struct Members<MonsterMissionWorldProfile> {
  static constexpr auto list = std::tuple{
      M("wId", &MonsterMissionWorldProfile::WorldId, kSkipZero),
      M("ms", &MonsterMissionWorldProfile::Monsters, kSkipZero),
  };
};
template <> struct Members<MonsterMissionProfile> {
  static constexpr auto list = std::tuple{
      M("mId", &MonsterMissionProfile::MonsterId, kSkipZero),
      M("mCC", &MonsterMissionProfile::MissionsCompletedCount, kSkipZero),
      M("mi", &MonsterMissionProfile::CurrentMission, kSkipZero),
      M("crm", &MonsterMissionProfile::CanReplaceMission, kSkipZero),
  };
};
template <> struct Members<AnnouncementProfile> {
  static constexpr auto list = std::tuple{
      M("seen", &AnnouncementProfile::BetaWarningSeen, kSkipZero),
  };
};
template <> struct Members<StatsProfile> {
  // The two rules differ on reading: a text that lacks "played" sets it to zero, while one that
  // lacks "mkill" leaves that member as it stands.
  static constexpr auto list = std::tuple{
      M("played", &StatsProfile::TimePlayedSec, kSkipZero),
      M("mkill", &StatsProfile::MonsterKills, kSkipNull),
  };
};
template <> struct Members<RemoteRewardProfile> {
  static constexpr auto list = std::tuple{
      M("codes", &RemoteRewardProfile::RedeemedCode, kSkipZero),
  };
};
template <> struct Members<FreeRubiesProfile> {
  static constexpr auto list = std::tuple{
      M("c", &FreeRubiesProfile::Consumed, kSkipZero),
      M("cd", &FreeRubiesProfile::ConsumedDate, kSkipZero),
  };
};
template <> struct Members<CloudUser> {
  // Always, so an empty id is still written as an empty text and not dropped.
  static constexpr auto list = std::tuple{
      M("PlayfabId", &CloudUser::PlayfabId, kAlways),
  };
};
// clang-format on

template <class T>
concept Record = requires {
  Members<T>::list;
};

// Keeps the enum overloads of Value from competing for other types.
template <class T>
concept Enum = std::is_enum_v<T>;

// --- Zero and absent ------------------------------------------------------------------------

template <class T>
struct IsOwnedRecord : std::false_type {};
// An owning pointer is the one kind of member that can be absent, so IsZero and IsAbsent both test
// for it first.
template <class R>
struct IsOwnedRecord<std::unique_ptr<R>> : std::true_type {};

// Records, lists, maps and dates always exist, so they are never zero.
template <class T>
bool IsZero(const T& v) {
  // The branch is chosen at compile time, so records and containers need no operator==. A float of
  // -0.0 equals zero and is skipped, while NaN does not and is written.
  if constexpr (IsOwnedRecord<T>::value)
    return v == nullptr;
  else if constexpr (std::is_same_v<T, std::string>)
    return v.empty();
  else if constexpr (std::is_enum_v<T>)
    return static_cast<std::underlying_type_t<T>>(v) == 0;
  else if constexpr (std::is_arithmetic_v<T>)
    return v == T{};
  else
    return false;
}

// Much narrower than IsZero: under SkipNull a number 0 or an empty text is still written, and only
// a null owning pointer is left out.
template <class T>
bool IsAbsent(const T& v) {
  if constexpr (IsOwnedRecord<T>::value)
    return v == nullptr;
  else
    return false;
}

template <class T>
void SetZero(T& v) {
  // A record gets the values of a fresh T{}, which are its declared defaults and need not be zero.
  // An owning pointer takes the last branch and destroys its record, so references into that
  // record end here.
  if constexpr (Record<T>)
    v = T{};
  else if constexpr (requires { v.clear(); })
    v.clear();
  else
    v = T{};
}

// --- Writing --------------------------------------------------------------------------------

// One UTF-8 sequence at text[at], or 0 when the bytes there are not one (overlong forms and
// surrogates included).
size_t Utf8Length(std::string_view text, size_t at) {
  // char may be signed; without the cast a byte such as 0xC3 would be negative and pass the test
  // for plain ASCII below.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char b0 = byte(at);
  size_t n = 0;
  uint32_t cp = 0;
  if (b0 < 0x80) return 1;
  // The lead byte gives the length and the top bits of the code point. For C3 A9, n is 2 and cp
  // starts at 3; the loop then makes (3 << 6) | 0x29 = 0xE9.
  if ((b0 & 0xE0) == 0xC0) {
    n = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    n = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    n = 4;
    cp = b0 & 0x07;
  } else {
    // A continuation byte (80 to BF) or a byte from F8 up cannot start a sequence.
    return 0;
  }
  // Must come before the loop, which would otherwise read past the end of a text cut off in
  // mid-sequence.
  if (at + n > text.size()) return 0;
  for (size_t i = 1; i < n; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(at + i) & 0x3F);
  }
  // The smallest code point that needs n bytes, indexed by n; entries 0 and 1 are only padding. C0
  // AF decodes to 0x2F, which is below 0x80, so it is refused as overlong.
  static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

class Writer final {
 public:
  std::string out;

  // Writes s as a quoted JSON string, escaping what JSON does not allow in its raw form.
  void Text(std::string_view s) {
    out += '"';
    // The body advances i, because a multi-byte sequence is copied whole and moves it by 2 to 4.
    for (size_t i = 0; i < s.size();) {
      const char c = s[i];
      const auto u = static_cast<unsigned char>(c);
      if (u >= 0x80) {
        // A text from outside (a downloaded sheet) may carry bytes that are not UTF-8; JSON cannot,
        // and the whole profile would fail to read back. They become U+FFFD.
        const size_t n = Utf8Length(s, i);
        if (n == 0) {
          out += "\xEF\xBF\xBD";
          // Only one byte is given up, so the text after it is kept: C3 followed by '(' becomes
          // U+FFFD and then '('.
          ++i;
        } else {
          out.append(s.substr(i, n));
          i += n;
        }
        continue;
      }
      ++i;
      switch (c) {
        case '"':
          out += "\\\"";
          break;
        case '\\':
          out += "\\\\";
          break;
        case '\b':
          out += "\\b";
          break;
        case '\f':
          out += "\\f";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        default:
          if (u < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
          } else {
            out += c;
          }
      }
    }
    out += '"';
  }

  // Overload resolution picks the format, so a member's type has to match one of these closely. An
  // int64_t or a double would be ambiguous between int32_t, bool and float and would not compile.
  void Value(int32_t v) { Integer(v); }
  void Value(bool v) { out += v ? "true" : "false"; }
  void Value(float v) {
    // Shortest text that reads back as the same float, always with a decimal point.
    if (!std::isfinite(v)) {
      // JSON has no NaN or infinity, and writing one would make the whole text unreadable.
      out += "0.0";
      return;
    }
    // The shortest form of a float takes about 15 characters at most, so the conversion cannot run
    // out of room.
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    std::string_view s(buf, static_cast<size_t>(end - buf));
    // Three shapes can come back: 1.5 is kept, 3 becomes 3.0, and 1e+20 gets its point before the
    // exponent, as 1.0e+20.
    const size_t e = s.find('e');
    if (s.find('.') != std::string_view::npos) {
      out.append(s);
    } else if (e == std::string_view::npos) {
      out.append(s);
      out += ".0";
    } else {
      out.append(s.substr(0, e));
      out += ".0";
      out.append(s.substr(e));
    }
  }
  void Value(const std::string& v) { Text(v); }
  template <Enum E>
  void Value(E v) {
    // Reading goes through int32_t, so an enumerator outside that range would be written but
    // refused when read.
    Integer(static_cast<int64_t>(v));
  }
  void Value(const DateTimeJson& v) {
    out += "{\"ss\":";
    Text(v.Time.ToRoundTripString());
    out += '}';
  }
  void Value(const std::vector<std::string>& list) {
    out += '[';
    for (size_t i = 0; i < list.size(); ++i) {
      if (i) out += ',';
      Text(list[i]);
    }
    out += ']';
  }
  template <class T>
  void Value(const RecordList<T>& list) {
    out += '[';
    bool first = true;
    for (const T& item : list) {
      if (!first) out += ',';
      first = false;
      Value(item);
    }
    out += ']';
  }
  template <class V>
  void Value(const RecordMap<V>& map) {
    out += '{';
    bool first = true;
    for (const auto& [key, value] : map) {
      if (!first) out += ',';
      first = false;
      Text(key);
      out += ':';
      Value(value);
    }
    out += '}';
  }
  template <class R>
  void Value(const std::unique_ptr<R>& record) {
    // Among members only Always gets here with a null pointer, as the other rules skip it earlier.
    // Reader treats null as missing, so the member then keeps what it has.
    if (record)
      Value(*record);
    else
      out += "null";
  }
  template <Record R>
  void Value(const R& record) {
    out += '{';
    Members(record);
    out += '}';
  }
  // The members of a record without the braces, so the profile can add its "UID".
  template <Record R>
  void Members(const R& record) {
    // Shared by all the members, so a comma is written only after one that really was output. The
    // fold runs left to right, which gives the table's order. The :: is needed because Members
    // alone names this method.
    bool first = true;
    std::apply([&](const auto&... m) { (Member(record, m, first), ...); }, ::Members<R>::list);
  }

 private:
  void Integer(int64_t v) {
    // The longest int64_t takes 20 characters with its sign. to_chars adds no terminator, hence
    // the append by range.
    char buf[24];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, end);
  }

  template <class R, class T>
  void Member(const R& record, const ::Member<R, T>& m, bool& first) {
    const T& value = record.*m.field;
    // Both skips come before the comma, or a skipped member would leave a stray one. A LootProfile
    // whose LootId is zero and whose Amount is 3 gives {"q":3}.
    if (m.rule == Rule::SkipZero && IsZero(value)) return;
    if (m.rule == Rule::SkipNull && IsAbsent(value)) return;
    if (!first) out += ',';
    first = false;
    // Names are copied without escaping, so a table name must not contain quotes, backslashes or
    // control characters.
    out += '"';
    out.append(m.name);
    out += "\":";
    Value(value);
  }
};

// --- Reading --------------------------------------------------------------------------------

class Reader final {
 public:
  explicit Reader(std::string_view what) : _what(what) {}

  bool clean() const { return _clean; }

  // False when j has the wrong type for v (v is then left as it was).
  bool Value(const Json& j, int32_t& v) {
    // Tested first because is_number_integer is also true for unsigned numbers, and a value above
    // the int64_t range would wrap: 18446744073709551615 would be taken as -1.
    if (j.is_number_unsigned()) {
      if (j.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) return Fail("not a 32-bit integer");
      v = static_cast<int32_t>(j.get<uint64_t>());
      return true;
    }
    if (j.is_number_integer()) {
      const int64_t n = j.get<int64_t>();
      if (n < INT32_MIN || n > INT32_MAX) return Fail("not a 32-bit integer");
      v = static_cast<int32_t>(n);
      return true;
    }
    if (j.is_number_float()) {
      const double d = j.get<double>();
      // A whole number in float form is accepted, so 3.0 reads as 3 and 3.5 is refused. The range
      // is checked before the cast, which is undefined for a double that does not fit.
      if (d != std::trunc(d) || d < INT32_MIN || d > INT32_MAX) return Fail("not a 32-bit integer");
      v = static_cast<int32_t>(d);
      return true;
    }
    return Fail("not a 32-bit integer");
  }
  bool Value(const Json& j, float& v) {
    if (!j.is_number()) return Fail("not a number");
    v = j.get<float>();
    return true;
  }
  bool Value(const Json& j, bool& v) {
    if (!j.is_boolean()) return Fail("not true or false");
    v = j.get<bool>();
    return true;
  }
  bool Value(const Json& j, std::string& v) {
    if (!j.is_string()) return Fail("not a text");
    v = j.get<std::string>();
    return true;
  }
  template <Enum E>
  bool Value(const Json& j, E& v) {
    int32_t n = 0;
    if (!Value(j, n)) return false;
    v = static_cast<E>(n);
    return true;
  }
  bool Value(const Json& j, DateTimeJson& v) {
    if (!j.is_object()) return Fail("not a date record");
    const auto ss = j.find("ss");
    // Still counts as read, so the caller does not reset the date under SkipZero.
    if (ss == j.end() || ss->is_null()) return true;
    // Fail marks the text as not clean, yet the result is true: the date stays as it was instead
    // of being zeroed. The extra path segment makes the log line name "ss" and not just the date.
    if (!ss->is_string()) {
      _path.push_back({"ss", -1});
      Fail("not a text");
      _path.pop_back();
      return true;
    }
    // A text that does not read as a date leaves the date as it was.
    v.Time = Utils::Time::Parse(ss->get_ref<const std::string&>(), v.Time);
    return true;
  }
  bool Value(const Json& j, std::vector<std::string>& list) {
    if (!j.is_array()) return Fail("not a list");
    // A bad element is dropped and the rest still read: ["a", 5, "b"] adds a and b, logs index 1
    // and makes the read unclean. Returning true keeps SetZero from clearing what was added.
    for (size_t i = 0; i < j.size(); ++i) {
      if (j[i].is_string()) {
        list.push_back(j[i].get<std::string>());
      } else {
        _path.push_back({{}, static_cast<int>(i)});
        Fail("not a text");
        _path.pop_back();
      }
    }
    return true;
  }
  template <class T>
  bool Value(const Json& j, RecordList<T>& list) {
    if (!j.is_array()) return Fail("not a list");
    for (size_t i = 0; i < j.size(); ++i) {
      _path.push_back({{}, static_cast<int>(i)});
      if (j[i].is_object()) {
        // The element is added before it is read, so one with a wrong member stays in the list
        // with the members that could be read. An element that is not an object adds nothing.
        Value(j[i], list.emplace_back());
      } else {
        Fail("not a record");
      }
      _path.pop_back();
    }
    return true;
  }
  template <class V>
  bool Value(const Json& j, RecordMap<V>& map) {
    if (!j.is_object()) return Fail("not a map");
    for (const auto& [key, item] : j.items()) {
      _path.push_back({key, -1});
      // Read into a fresh value and stored only on success, so an entry already in the map is
      // replaced as a whole, not merged, and a failed item leaves it untouched. A null item is
      // passed over without making the text unclean.
      V value{};
      if (!item.is_null() && Value(item, value)) map.Set(key, std::move(value));
      _path.pop_back();
    }
    return true;
  }
  template <class R>
  bool Value(const Json& j, std::unique_ptr<R>& record) {
    if (!j.is_object()) return Fail("not a record");
    // An existing record is read into where it is, so references to it stay valid. The type check
    // above comes first, so a wrong value does not create an empty record.
    if (!record) record = std::make_unique<R>();
    return Value(j, *record);
  }
  template <Record R>
  bool Value(const Json& j, R& record) {
    if (!j.is_object()) return Fail("not a record");
    // Goes by the table, not by the text, so names without a row are never looked at. The result
    // is true even if a member failed; that failure shows only in _clean.
    std::apply([&](const auto&... m) { (Member(j, record, m), ...); }, ::Members<R>::list);
    return true;
  }

  // The whole text: false when it is no JSON object.
  template <Record R>
  bool Text(std::string_view text, R& record) {
    // With exceptions off, malformed text gives a discarded value, which is not an object either,
    // so the one check below covers bad syntax as well as a list or a bare number.
    const Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!j.is_object()) {
      engine::Log::Warning("Failed to read '" + std::string(_what) + "': not a JSON object");
      return false;
    }
    Value(j, record);
    // A false here does not mean the record is unchanged: the members that did read are already in
    // it. Only the return above leaves it untouched.
    return _clean;
  }

 private:
  // One step from the top of the text to the value being read: a list position when index is 0 or
  // more, a name when it is -1. Names a and b, index 2 and name c print as a.b[2].c.
  struct Segment {
    // Views a table's name or a key of the JSON being read; either lasts until the segment is
    // popped.
    std::string_view name;
    int index;
  };

  template <class R, class T>
  void Member(const Json& j, R& record, const ::Member<R, T>& m) {
    T& value = record.*m.field;
    const auto it = j.find(m.name);
    // Stays false for a missing member, a null and a wrong type alike. Under SkipZero all three
    // end in SetZero; under the other rules the old value stays.
    bool read = false;
    if (it != j.end() && !it->is_null()) {
      _path.push_back({m.name, -1});
      read = Value(*it, value);
      _path.pop_back();
    }
    if (!read && m.rule == Rule::SkipZero) SetZero(value);
  }

  // Logs the current path and always returns false, so a caller can report and give up in one
  // statement. Each push on _path must be popped again, or later messages would name the wrong
  // member.
  bool Fail(std::string_view reason) {
    _clean = false;
    std::string path;
    for (const Segment& s : _path) {
      if (s.index >= 0) {
        path += "[" + std::to_string(s.index) + "]";
      } else {
        if (!path.empty()) path += '.';
        path += engine::Printable(s.name);
      }
    }
    engine::Log::Warning("Failed to read '" + std::string(_what) + "' member '" + path +
                         "': " + std::string(reason));
    return false;
  }

  std::string_view _what;
  std::vector<Segment> _path;
  // Once false it stays false, so one wrong member anywhere decides the result of the whole read.
  bool _clean = true;
};

}  // namespace

namespace ProfileJson {

std::string Write(const PlayerProfile& profile) {
  Writer w;
  // Room for a typical start, so the string does not grow in many small steps; a longer profile
  // still fits.
  w.out.reserve(4096);
  w.out += '{';
  w.Members(profile);
  w.out += ",\"UID\":";
  w.Text(profile.UID());
  w.out += '}';
  // A member of a local object is not moved on return by itself, so without std::move the whole
  // text would be copied.
  return std::move(w.out);
}

std::string Write(const FreeRubiesProfile& record) {
  // Value, not Members, because this record needs its braces and nothing is added after its rows.
  Writer w;
  w.Value(record);
  return std::move(w.out);
}

std::string Write(const CloudUser& record) {
  Writer w;
  w.Value(record);
  return std::move(w.out);
}

bool Read(std::string_view text, std::string_view what, PlayerProfile& profile) {
  // A new Reader for each text, so neither the path nor the clean flag carries over from an
  // earlier read. The text's "UID" has no row and is ignored, so the profile's own is not changed
  // here.
  return Reader(what).Text(text, profile);
}

bool Read(std::string_view text, std::string_view what, FreeRubiesProfile& record) {
  return Reader(what).Text(text, record);
}

bool Read(std::string_view text, std::string_view what, CloudUser& record) {
  return Reader(what).Text(text, record);
}

}  // namespace ProfileJson
