/*
 * Pins down how loosely written text and JSON become enum values, numbers, lists and dates, and
 * what comes back when they cannot be read. The readers under test take a fallback or yield zeros
 * or empty lists, and report some failures through the log, so most tests capture the log and
 * compare its exact messages along with the result. The date tests also replace the process-wide
 * clock, because texts with an offset are converted to the device's own zone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "foundation/utils/DateTime.h"
#include "foundation/utils/MonoExtensions.h"
#include "foundation/utils/Utils.h"

namespace {

// Joins the captured messages into one string with each in brackets, so one comparison checks
// their text, number and order. An empty log gives an empty string.
std::string Lines(const engine::CapturingLogSink& sink) {
  std::string out;
  for (const auto& e : sink.entries()) out += "[" + e.text + "]";
  return out;
}

}  // namespace

// Names match without regard to case or outer spaces, and numbers are accepted too. A comma list
// combines its members, and the result counts only if it is itself a defined value: Melee with
// Ranged makes Bomb. Anything else returns the fallback, which is why Fireball, a value no
// readable row expects, is passed in.
TEST(UtilsEnum, ReadsNamesNumbersAndCombinationsOfDefinedValuesOnly) {
  engine::ScopedLogCapture log;
  struct WeaponCase {
    const char* text;
    WeaponType expected;
  };
  const WeaponCase weapons[] = {
      {"MELEE", WeaponType::Melee},    {"  ranged\t", WeaponType::Ranged},
      {"2", WeaponType::Ranged},       {"Melee, Ranged", WeaponType::Bomb},
      {"", WeaponType::Fireball},      {"   ", WeaponType::Fireball},
      {"Sword", WeaponType::Fireball}, {"-1", WeaponType::Fireball},
      {"5", WeaponType::Fireball},     {"Melee,", WeaponType::Fireball},
      {"1x", WeaponType::Fireball},
  };
  for (const WeaponCase& c : weapons)
    EXPECT_EQ(Utils::Enum::TryParse(c.text, WeaponType::Fireball), c.expected)
        << "'" << c.text << "'";

  struct ElementCase {
    const char* text;
    Element expected;
  };
  const ElementCase elements[] = {
      {"7", Element::B},       {"6", Element::F}, {"a, b", Element::C},
      {"none", Element::None}, {"G", Element::B},
  };
  for (const ElementCase& c : elements)
    EXPECT_EQ(Utils::Enum::TryParse(c.text, Element::B), c.expected) << "'" << c.text << "'";
  EXPECT_EQ(Utils::Enum::TryParse("back", MoveDirection::None), MoveDirection::Back);
  EXPECT_EQ(log->entries().size(), 0u) << Lines(log.sink());  // enumerations never complain

  // With a fallback that is no enumeration, the text is not read at all: "5" with fallback 3 gives
  // 3. This is the case that logs, unlike the enum reads above.
  EXPECT_EQ(Utils::Enum::TryParse("5", 3), 3);
  EXPECT_EQ(Utils::Enum::TryParse("", 4.5f), 4.5f);
  EXPECT_EQ(Lines(log.sink()), "[Invalid Enum: 5][Invalid Enum: ]");
}

// GoogleTest builds a new fixture for each test, so every test starts with its own capture and the
// same unchanged object.
class UtilsJson : public ::testing::Test {
 protected:
  // The large numbers sit on either side of the type limits. 3000000000 exceeds a 32-bit int but
  // fits int64_t, 18446744073709551615 fits only an unsigned 64-bit integer or a float, 1e40 is
  // beyond float, and 1e300 is still a valid double.
  const nlohmann::json object = nlohmann::json::parse(R"({
    "s": "text", "i": 7, "neg": -3, "f": 2.5, "f35": 3.5, "fneg": -2.5, "trunc": -2.7,
    "bigf": 1e40, "huge": 1e300, "i3e9": 3000000000, "u64": 18446744073709551615,
    "b": true, "o": {"x": 1}, "l": [1, 2.5, "x", true, null], "e": []
  })");
  engine::ScopedLogCapture log;
};

TEST_F(UtilsJson, NumbersReadAsTheirTypeWithTheDefaultAndAWarningOtherwise) {
  using namespace Utils::Json;
  struct Case {
    const char* key;
    float asFloat;
    int64_t asLong;
    int asInt;
    // Messages of the three getters run together in call order: float, long, int.
    const char* warnings;
  };
  // GetLong cuts the fraction off, while GetInt rounds to the nearest integer with halves going to
  // the even one: 2.5 gives 2, 3.5 gives 4 and -2.7 gives -3, where GetLong gives -2. A wrong type
  // passed to GetInt is reported under GetFloat's name. A missing key gives the default without a
  // message.
  const Case cases[] = {
      {"f", 2.5f, 2, 2, ""},
      {"f35", 3.5f, 3, 4, ""},
      {"fneg", -2.5f, -2, -2, ""},
      {"trunc", -2.7f, -2, -3, ""},
      {"i", 7, 7, 7, ""},  // an integer is a number for all three
      {"neg", -3, -3, -3, ""},
      {"i3e9", 3e9f, 3000000000, -1, "[Failed to read 'i3e9': the value is out of range]"},
      {"u64", 1.8446744e19f, -1, -1,
       "[Failed to read 'u64': the value is out of range][Failed to read 'u64': the value is out "
       "of range]"},
      {"bigf", -1, -1, -1,
       "[Failed to read 'bigf': the value is out of range][Failed to read 'bigf': the value is out "
       "of range]"
       "[Failed to read 'bigf': the value is out of range]"},
      {"s", -1, -1, -1,
       "[Json.GetFloat() unexpected type.][Json.GetLong() unexpected type.][Json.GetFloat() "
       "unexpected type.]"},
      {"b", -1, -1, -1,
       "[Json.GetFloat() unexpected type.][Json.GetLong() unexpected type.][Json.GetFloat() "
       "unexpected type.]"},
      {"missing", -1, -1, -1, ""},
  };
  for (const Case& c : cases) {
    // Each row must see only its own messages, since the log is compared as a whole.
    log->Clear();
    EXPECT_EQ(GetFloat(&object, c.key, -1), c.asFloat) << c.key;
    EXPECT_EQ(GetLong(&object, c.key, -1), c.asLong) << c.key;
    EXPECT_EQ(GetInt(&object, c.key, -1), c.asInt) << c.key;
    EXPECT_EQ(Lines(log.sink()), c.warnings) << c.key;
  }
  log->Clear();
  EXPECT_EQ(GetLong(&object, "huge", -1), -1);
  EXPECT_EQ(GetFloat(nullptr, "f", -1), -1);
  // The object is const, so operator[] cannot add a key, and the key named here has to exist.
  EXPECT_EQ(GetInt(&object["o"], "x", -1), 1);
  EXPECT_EQ(GetInt(&object["l"], "x", -1), -1);  // a list is no object
  // Only the 1e300 read logs. A null object and a list in place of an object give the default
  // silently.
  EXPECT_EQ(Lines(log.sink()), "[Failed to read 'huge': the value is out of range]");
}

TEST_F(UtilsJson, TextsBoolsObjectsAndListsGiveTheDefaultForOtherTypes) {
  using namespace Utils::Json;
  EXPECT_EQ(GetString(&object, "s", "d"), "text");
  // There is no conversion between types: 7 does not become "7", nor does it count as true below.
  // Unlike the number getters, these stay silent on a wrong type.
  EXPECT_EQ(GetString(&object, "i", "d"), "d");
  EXPECT_EQ(GetString(nullptr, "s", "d"), "d");
  EXPECT_TRUE(GetBool(&object, "b", false));
  EXPECT_FALSE(GetBool(&object, "i", false));
  EXPECT_EQ(GetHashtable(&object, "o", nullptr), nlohmann::json({{"x", 1}}));
  EXPECT_EQ(GetHashtable(&object, "l", {{"d", 0}}), nlohmann::json({{"d", 0}}));
  EXPECT_EQ(Lines(log.sink()), "");

  // The last argument asks for warnings, but only a missing key or an empty list triggers them. A
  // value of another type and a null object stay silent even with true, as the empty log before
  // the last two calls shows.
  EXPECT_EQ(GetArrayList(&object, "l", false).size(), 5u);
  EXPECT_EQ(GetArrayList(&object, "missing", false), nlohmann::json::array());
  EXPECT_EQ(GetArrayList(&object, "s", true), nlohmann::json::array());
  EXPECT_EQ(GetArrayList(nullptr, "l", true), nlohmann::json::array());
  EXPECT_EQ(GetArrayList(&object, "e", false), nlohmann::json::array());
  EXPECT_EQ(Lines(log.sink()), "");
  EXPECT_EQ(GetArrayList(&object, "missing", true), nlohmann::json::array());
  EXPECT_EQ(GetArrayList(&object, "e", true), nlohmann::json::array());
  EXPECT_EQ(Lines(log.sink()),
            "[JSON: GetArrayList can't find: missing][JSON: GetArrayList is EMPTY]");

  log->Clear();
  // Elements that are not numbers are dropped here, so five elements give two floats. A missing
  // key warns although no flag is passed.
  EXPECT_EQ(GetFloatList(&object, "l"), (std::vector<float>{1, 2.5f}));
  EXPECT_EQ(GetFloatList(&object, "missing"), std::vector<float>{});
  EXPECT_EQ(Lines(log.sink()), "[JSON: GetArrayList can't find: missing]");
}

// Positions are kept: nine elements in, nine out, with zero for what cannot be read. Integers are
// cut toward zero, so -2.7 gives -2, and 3000000000 fits a float but becomes 0 as an int.
TEST(MonoExtensionsLists, ElementsOfOtherTypesOrBeyondRangeBecomeZero) {
  const auto list = nlohmann::json::parse(
      R"([3, -2.7, 2.9, "x", null, true, 1e40, 3000000000, 18446744073709551615])");
  EXPECT_EQ(MonoExtensions::ToFloatList(&list),
            (std::vector<float>{3, -2.7f, 2.9f, 0, 0, 0, 0, 3e9f, 1.8446744e19f}));
  EXPECT_EQ(MonoExtensions::ToIntList(&list), (std::vector<int>{3, -2, 2, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(MonoExtensions::ToFloatList(nullptr).empty());
  EXPECT_TRUE(MonoExtensions::ToIntList(nullptr).empty());
  // nlohmann reads a braced list of string-first pairs as an object, so this is {"a": 1} and not a
  // nested array.
  const nlohmann::json notAList = {{"a", 1}};
  EXPECT_TRUE(MonoExtensions::ToIntList(&notAList).empty());
}

class UtilsTimeParse : public ::testing::Test {
 protected:
  // A fixed offset keeps the Local results independent of the machine's time zone. The expected
  // values below rely on this one hour.
  UtilsTimeParse() {
    // The device sits at UTC+1.
    engine::Clock::SetCurrent(
        std::make_unique<engine::ManualClock>(engine::Clock::TimePoint{}, std::chrono::hours(1)));
  }
  // The clock is global, so it is taken back after each test to keep the fixed offset from
  // reaching later ones.
  ~UtilsTimeParse() override { engine::Clock::SetCurrent(nullptr); }

  // Ticks count from 0001-01-01 at ten million a second, and this is 738945 days of 864000000000
  // ticks.
  static constexpr int64_t kMarch1 = 638448480000000000;  // 2024-03-01T00:00:00
  static constexpr int64_t kHour = 3600 * DateTime::TicksPerSecond;
  // No readable text below yields this value, so getting it back proves that the text was
  // rejected.
  const DateTime fallback{12345, DateTimeKind::Utc};
};

// The suffix decides the kind: Z gives Utc, an offset gives Local after conversion to device time,
// and none leaves the constructor's default kind. A fraction has one to seven digits and is filled
// up on the right, so .5 is 5000000 ticks, while eight digits or a bare dot reject the whole text.
TEST_F(UtilsTimeParse, ReadsRoundTripTextsWithTheirKind) {
  struct Case {
    const char* text;
    DateTime expected;
  };
  const Case cases[] = {
      {"2024-03-01T08:30:00.1234567Z",
       DateTime(kMarch1 + 8 * kHour + kHour / 2 + 1234567, DateTimeKind::Utc)},
      {"2024-03-01T08:30:00.5Z",
       DateTime(kMarch1 + 8 * kHour + kHour / 2 + 5000000, DateTimeKind::Utc)},
      {"2024-03-01T08:30:00", DateTime(kMarch1 + 8 * kHour + kHour / 2)},
      {" 2024-03-01T08:30 ", DateTime(kMarch1 + 8 * kHour + kHour / 2)},
      {"2024-03-01", DateTime(kMarch1)},
      // 08:30 at +02:00 is 06:30 UTC, 07:30 on this device.
      {"2024-03-01T08:30:00.0000000+02:00",
       DateTime(kMarch1 + 7 * kHour + kHour / 2, DateTimeKind::Local)},
      {"2024-03-01T00:30:00-01:00", DateTime(kMarch1 + 2 * kHour + kHour / 2, DateTimeKind::Local)},
      {"", fallback},
      {"not a date", fallback},
      {"2024-02-30T00:00:00Z", fallback},
      {"2023-02-29", fallback},
      {"2024-03-01T24:00:00", fallback},
      {"2024-03-01T08:60:00", fallback},
      {"2024-03-01T08:30:00.12345678Z", fallback},
      {"2024-03-01T08:30:00.Z", fallback},
      {"2024-03-01T08:30:00+2:00", fallback},
      {"2024-03-01T08:30:00+15:00", fallback},
      {"2024-03-01T08:30:00Zx", fallback},
      {"0000-12-31T00:00:00", fallback},
      {"24-03-01", fallback},
      // An offset that leaves the range does not read.
      {"9999-12-31T23:30:00-01:00", fallback},
  };
  for (const Case& c : cases) {
    const DateTime got = Utils::Time::Parse(c.text, fallback);
    EXPECT_EQ(got, c.expected) << "'" << c.text << "' gave " << got.ToRoundTripString() << " kind "
                               << static_cast<int>(got.Kind());
  }
}

// A value no more than one second from either end snaps to that end, the full second included.
// 23:59:58.9999999 is exactly 10000000 ticks below the maximum and becomes it, while one tick less
// stays as written. At the low end 00:00:01 becomes 0 and one tick more is kept.
TEST_F(UtilsTimeParse, EndsOfTheRangeWithinASecondBecomeTheEnds) {
  struct Case {
    const char* text;
    int64_t ticks;
  };
  const Case cases[] = {
      {"9999-12-31T23:59:59.9999999", DateTime::MaxTicks},
      {"9999-12-31T23:59:59", DateTime::MaxTicks},
      {"9999-12-31T23:59:58.9999999Z", DateTime::MaxTicks},
      {"9999-12-31T23:59:58.9999998Z", DateTime::MaxTicks - DateTime::TicksPerSecond - 1},
      {"0001-01-01T00:00:00.0000000", 0},
      {"0001-01-01T00:00:00.5Z", 0},
      {"0001-01-01T00:00:01", 0},
      {"0001-01-01T00:00:01.0000001", DateTime::TicksPerSecond + 1},
  };
  for (const Case& c : cases) {
    const DateTime got = Utils::Time::Parse(c.text, fallback);
    EXPECT_EQ(got.Ticks(), c.ticks) << c.text << " gave " << got.ToRoundTripString();
  }
  // Snapping changes the ticks but keeps the kind.
  EXPECT_EQ(Utils::Time::Parse("9999-12-31T23:59:59Z", fallback),
            DateTime(DateTime::MaxTicks, DateTimeKind::Utc));
}

TEST_F(UtilsTimeParse, WrittenDatesReadBackAsThemselves) {
  EXPECT_EQ(DateTime::MinValue().ToRoundTripString(), "0001-01-01T00:00:00.0000000");
  EXPECT_EQ(DateTime::MaxValue().ToRoundTripString(), "9999-12-31T23:59:59.9999999");
  EXPECT_EQ(DateTime::FromTimePoint(engine::Clock::TimePoint{}).ToRoundTripString(),
            "1970-01-01T00:00:00.0000000Z");
  // The offset written for a Local date comes from the device clock set in the fixture.
  EXPECT_EQ(DateTime(kMarch1 + 7 * kHour, DateTimeKind::Local).ToRoundTripString(),
            "2024-03-01T07:00:00.0000000+01:00");
  // Covers both ends, all three kinds and a leap day. The value one tick before March 1 needs all
  // seven fraction digits to survive, as 2024-02-29T23:59:59.9999999.
  const DateTime dates[] = {
      DateTime::MinValue(),
      DateTime::MaxValue(),
      DateTime(kMarch1 + 1234567, DateTimeKind::Utc),
      DateTime(kMarch1 + 23 * kHour + 9999999, DateTimeKind::Local),
      DateTime(kMarch1 - 1, DateTimeKind::Unspecified),
      *DateTime::FromCivil(2000, 2, 29, 12, 0, 0, 1, DateTimeKind::Utc),
  };
  for (const DateTime& d : dates)
    EXPECT_EQ(Utils::Time::Parse(d.ToRoundTripString(), fallback), d) << d.ToRoundTripString();
  // A day or year outside the calendar gives an empty optional, so the dereference above is valid
  // only because 2000 was a leap year.
  EXPECT_FALSE(DateTime::FromCivil(2001, 2, 29, 0, 0, 0).has_value());
  EXPECT_FALSE(DateTime::FromCivil(10000, 1, 1, 0, 0, 0).has_value());
}
