// The shell's utilities: number texts under both decimal separators, time texts on a manual
// clock, log messages, list texts and argument reads.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "engine/core/Clock.h"
#include "engine/core/Object.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/framework/MasterConst.h"
#include "shell/framework/Util.h"

namespace {

// Runs the helpers against literal expected results, mostly in tables of cases. A row here stores
// its call as a function, so the call is made only after a test has set the number format;
// evaluated while the table is built, it would use whatever separators were current then. Other
// tests first set the shared state the helpers read, such as the current clock, the random source
// and the log switch. They then check the return value, the thrown exception or the captured log.
struct NumberCase {
  // Only labels the row in a failure message, so it has to be kept in step with run by hand.
  const char* what;
  std::function<std::string()> run;
  const char* point;  // with "." decimals and "," groups
  const char* comma;  // with "," decimals and "." groups
};

// clang-format off
const std::vector<NumberCase> kNumberCases = {
    {"ToThousandsString(0)", [] { return Util::ToThousandsString(0); }, "0", "0"},
    {"ToThousandsString(-5)", [] { return Util::ToThousandsString(-5); }, "0", "0"},
    {"ToThousandsString(1)", [] { return Util::ToThousandsString(1); }, "1", "1"},
    {"ToThousandsString(4321)", [] { return Util::ToThousandsString(4321); }, "4,321", "4.321"},
    {"ToThousandsString(1234567)", [] { return Util::ToThousandsString(1234567); }, "1,234,567", "1.234.567"},
    {"NumberToString(2.999, 2)", [] { return Util::NumberToString(2.999, 2, false); }, "2.99", "2,99"},
    {"NumberToString(2.5, 2, trim)", [] { return Util::NumberToString(2.5, 2, true); }, "2.5", "2,5"},
    {"NumberToString(2.5, 2)", [] { return Util::NumberToString(2.5, 2, false); }, "2.50", "2,50"},
    {"NumberToString(-1.25, 1)", [] { return Util::NumberToString(-1.25, 1, false); }, "-1.2", "-1,2"},
    {"NumberToString(3.0, 2, trim)", [] { return Util::NumberToString(3.0, 2, true); }, "3", "3"},
    {"NumberToString(5.7, 0)", [] { return Util::NumberToString(5.7, 0, false); }, "5", "5"},
    {"NumberToString(5.7, 0, trim)", [] { return Util::NumberToString(5.7, 0, true); }, "5", "5"},
    {"NumberToString(1.2345678, 6)", [] { return Util::NumberToString(1.2345678, 6, false); }, "1.234567", "1,234567"},
    {"NumberToString(1.5, 6, trim)", [] { return Util::NumberToString(1.5, 6, true); }, "1.5", "1,5"},
    {"ToThousandAtomString(0, 2)", [] { return Util::ToThousandAtomString(0, 2); }, "0", "0"},
    {"ToThousandAtomString(5000, 2)", [] { return Util::ToThousandAtomString(5000, 2); }, "0.5", "0,5"},
    {"ToThousandAtomString(98760000, 2)", [] { return Util::ToThousandAtomString(98760000, 2); }, "9,876", "9.876"},
    {"ToThousandAtomString(98765432, 2)", [] { return Util::ToThousandAtomString(98765432, 2); }, "9,876.54", "9.876,54"},
    {"ToThousandAtomString(-98765432, 2)", [] { return Util::ToThousandAtomString(-98765432, 2); }, "-9,876.54", "-9.876,54"},
    {"ToThousandAtomString(10001, 2)", [] { return Util::ToThousandAtomString(10001, 2); }, "1", "1"},
    {"ToThousandString(1234.5678)", [] { return Util::ToThousandString(1234.5678); }, "1,234.567", "1.234,567"},
    {"ToKMBTUnitString(999)", [] { return Util::ToKMBTUnitString(int64_t{999}); }, "999", "999"},
    {"ToKMBTUnitString(1000)", [] { return Util::ToKMBTUnitString(int64_t{1000}); }, "1.00k", "1,00k"},
    {"ToKMBTUnitString(4321)", [] { return Util::ToKMBTUnitString(int64_t{4321}); }, "4.32k", "4,32k"},
    {"ToKMBTUnitString(54321)", [] { return Util::ToKMBTUnitString(int64_t{54321}); }, "54.3k", "54,3k"},
    {"ToKMBTUnitString(999999)", [] { return Util::ToKMBTUnitString(int64_t{999999}); }, "999k", "999k"},
    {"ToKMBTUnitString(1000000)", [] { return Util::ToKMBTUnitString(int64_t{1000000}); }, "1.00m", "1,00m"},
    {"ToKMBTUnitString(7654321)", [] { return Util::ToKMBTUnitString(int64_t{7654321}); }, "7.65m", "7,65m"},
    {"ToKMBTUnitString(999999999)", [] { return Util::ToKMBTUnitString(int64_t{999999999}); }, "999m", "999m"},
    {"ToKMBTUnitString(1000000000)", [] { return Util::ToKMBTUnitString(int64_t{1000000000}); }, "1.00b", "1,00b"},
    {"ToKMBTUnitString(999999999999)", [] { return Util::ToKMBTUnitString(int64_t{999999999999}); }, "999b", "999b"},
    {"ToKMBTUnitString(1000000000000)", [] { return Util::ToKMBTUnitString(int64_t{1000000000000}); }, "1.00t", "1,00t"},
    {"ToKMBTUnitString(98765432109876)", [] { return Util::ToKMBTUnitString(int64_t{98765432109876}); }, "98.7t", "98,7t"},
    {"ToKMBTUnitString(999999999999999)", [] { return Util::ToKMBTUnitString(int64_t{999999999999999}); }, "999t", "999t"},
    {"ToKMBTUnitString(1000000000000000)", [] { return Util::ToKMBTUnitString(int64_t{1000000000000000}); }, "1000t", "1000t"},
    {"ToUsdStrAuto(4990)", [] { return Util::ToUsdStrAuto(4990); }, "4.99", "4,99"},
    {"ToUsdStrAuto(1234567)", [] { return Util::ToUsdStrAuto(1234567); }, "1234.567", "1234,567"},
    {"ToUsdStrAuto(1000)", [] { return Util::ToUsdStrAuto(1000); }, "1", "1"},
    {"ToUsdStrAuto(1)", [] { return Util::ToUsdStrAuto(1); }, "0.001", "0,001"},
};
// clang-format on

}  // namespace

TEST_F(ShellTest, NumberTextsFollowTheDevicesSeparators) {
  // Both formats run in one process, so a helper that remembered its first separator would fail on
  // the second pass.
  for (bool comma : {false, true}) {
    // The decimal separator comes first in the braces and the group separator second.
    engine::DeviceFacts::SetNumberFormat(comma ? engine::NumberFormat{",", "."}
                                               : engine::NumberFormat{".", ","});
    EXPECT_EQ(comma ? ',' : '.', Util::GetDotChar());
    // The rows share one check, so the message has to name the row and the separator that failed.
    for (const NumberCase& c : kNumberCases)
      EXPECT_EQ(comma ? c.comma : c.point, c.run()) << c.what << (comma ? " at ','" : " at '.'");
  }
}

// This is no inverse of ToKMBTUnitString: a text without a unit reads as 0, so "999" does not come
// back as 999. With a unit, the whole number before it is multiplied, as 12 * 1000 for "12k", and
// a sign is kept.
TEST_F(ShellTest, UnitTextsReadBackAsWholeNumbers) {
  struct Case {
    const char* text;
    int64_t value;
  };
  // clang-format off
  const Case cases[] = {
      {"", 0}, {"999", 0}, {"12k", 12000}, {"3m", 3000000}, {"2b", 2000000000},
      {"1t", 1000000000000}, {"+5k", 5000}, {"-5k", -5000},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(c.value, Util::KMBTStringToLong(c.text)) << c.text;
  // Three ways to have no whole number before the unit: a decimal part, nothing at all, and a
  // stray letter. Writing 4321 gives "4.32k", which therefore cannot be read back.
  for (const char* bad : {"4.32k", "k", "12xk"}) {
    try {
      Util::KMBTStringToLong(bad);
      ADD_FAILURE() << bad << " read";
    } catch (const std::invalid_argument& e) {
      // The message quotes the input with its unit, and the colon after "failed" is the full-width
      // character, so an ASCII colon would not match.
      EXPECT_EQ(std::string("format failed：") + bad + ", the input is not a whole number",
                e.what());
    }
  }
  // The digits alone fit in 64 bits, but times 10^12 they come to about 10^23, above the limit of
  // about 9.2 * 10^18. The multiplication itself has to be guarded.
  EXPECT_THROW(Util::KMBTStringToLong("99999999999t"), std::invalid_argument) << "overflow";
}

// maxCount limits the units shown, counted from the largest one that is not zero: 3700 s is 1h 1m
// 40s, and a limit of 2 drops the 40 s. Days, hours and minutes are followed by a space even at
// the end of the text. 86400 stops at "1d 0h " under a limit of 4, whereas 183605 shows its zero
// minutes because 5 seconds still follow.
TEST_F(ShellTest, DurationTexts) {
  struct Case {
    int64_t seconds;
    int maxCount;
    const char* text;
  };
  // clang-format off
  const Case cases[] = {
      {90061, 4, "1d 1h 1m 1s"},
      {3700, 2, "1h 1m "},
      {0, 4, "0s"},
      {59, 1, "59s"},
      {3600, 2, "1h 0m "},
      {183605, 4, "2d 3h 0m 5s"},  // 2 days, 3 hours, 5 seconds
      {183605, 2, "2d 3h "},
      {86400, 4, "1d 0h "},
      {61, 4, "1m 1s"},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(c.text, Util::FormatSeconds(c.seconds, c.maxCount))
        << c.seconds << " in " << c.maxCount;
  // The day part appears from one day on, and the hours then restart: 183605 is 2 * 86400 + 3 *
  // 3600 + 5. Below a day, as with 3661, it is left out.
  EXPECT_EQ("1D 01:01:01", Util::FormatSecondsWithDay(90061));
  EXPECT_EQ("2D 03:00:05", Util::FormatSecondsWithDay(183605));
  EXPECT_EQ("01:01:01", Util::FormatSecondsWithDay(3661));
  std::string h, m, s;
  // 90061 / 3600 is 25, so this overload lets the hours run past 24, unlike FormatSecondsWithDay.
  Util::FormatSeconds(90061, h, m, s);
  EXPECT_EQ((std::vector<std::string>{"25", "01", "01"}), (std::vector<std::string>{h, m, s}))
      << "hours not wrapped at a day";
  // Without an hour output, 125 s splits into 2 minutes and 5 seconds, both padded to two digits.
  Util::FormatSeconds(125, m, s);
  EXPECT_EQ((std::vector<std::string>{"02", "05"}), (std::vector<std::string>{m, s}));
}

TEST_F(ShellTest, TimeTextsReadTheDeviceClock) {
  // 1700000000 is 2023-11-14 22:13:20 UTC; local time is two hours ahead.
  engine::Clock::SetCurrent(std::make_unique<engine::ManualClock>(
      engine::Clock::TimePoint(std::chrono::milliseconds(1700000000123)), std::chrono::hours(2)));
  // The clock stands 123 ms past the second; the seconds reading drops them and the next one keeps
  // them.
  EXPECT_EQ(1700000000, Util::localTimeStamp());
  EXPECT_EQ(1700000000123, Util::localTimeStampMill());
  // -1500 ms is -1.5 s: cutting gives -1, where rounding down would give -2.
  EXPECT_EQ(-1, Util::DateToTimeStamp(engine::Clock::TimePoint(std::chrono::milliseconds(-1500))))
      << "towards zero";
  // ConvertTimestampToDateTime writes UTC, while the three formats after it add the clock's two
  // hours. That is why the same number falls on 14 November here and on 15 November there.
  EXPECT_EQ("1970/01/01 00:00:00", Util::ConvertTimestampToDateTime(0));
  EXPECT_EQ("2023/11/14 22:13:20", Util::ConvertTimestampToDateTime(1700000000));
  EXPECT_EQ("2023-11-15 00:13:20", Util::TimeStampFormat(1700000000));
  EXPECT_EQ("2023-11-15", Util::TimeStampFormatDate(1700000000));
  EXPECT_EQ("2023/11/15/00:13:20", Util::TimeLogStr(1700000000));
  // Zero is answered with a plain "0" and not with a date in 1970.
  EXPECT_EQ("0", Util::TimeLogStr(0));
  // TimeStampToDate shifts by the local offset and DateToTimeStamp does not take it back, so a
  // round trip gains 2 * 3600 = 7200 seconds.
  EXPECT_EQ(1700000000 + 7200, Util::DateToTimeStamp(Util::TimeStampToDate(1700000000)))
      << "a local date";
  // The current clock is shared by the process, so later tests must not inherit this one. A failed
  // EXPECT does not return, so this line is still reached after one.
  engine::Clock::SetCurrent(nullptr);
}

TEST_F(ShellTest, LogMessagesAndListTexts) {
  EXPECT_EQ("save->a, 1.5", Util::ToLogMessage("save", {"a", 1.5}));
  EXPECT_EQ("save->", Util::ToLogMessage("save", {}));
  // 0.25 is exact in binary, so the float prints without stray digits.
  EXPECT_EQ("t->null, True, 7, x, 0.25", Util::ToLogMessage("t", {nullptr, true, 7, 'x', 0.25f}));
  const std::vector<int> ints = {1, 2, 3};
  EXPECT_EQ("[1,2,3]", Util::ListToStr(ints));
  // The cast gives the null pointer an element type, which a bare nullptr does not carry.
  EXPECT_EQ("null", Util::ListToStr(static_cast<const std::vector<int>*>(nullptr)));
  const std::vector<std::vector<std::string>> rows = {{"a", "b"}, {"c", "d"}};
  // The index picks a column: entry 1 of each row gives b and d, where row 1 would have given c
  // and d. The separator has a space here, unlike in ListToStr.
  EXPECT_EQ("[b, d]", Util::List2ToStr(&rows, 1));
  // Both rows have two entries, so index 2 is one past the end and throws instead of being
  // skipped.
  EXPECT_THROW(Util::List2ToStr(&rows, 2), std::out_of_range);
  EXPECT_TRUE(Util::EqualsIgnoreCase("ab_OnSuccess", "AB_onsuccess"));
  EXPECT_FALSE(Util::EqualsIgnoreCase("ab", "abc"));
  const int keys[] = {3, 5};
  // The search is for a value and not a position: 5 is found although the array has just two
  // entries.
  EXPECT_TRUE(Util::HasArrayKey(keys, 5));
  EXPECT_FALSE(Util::HasArrayKey(keys, 4));
}

TEST_F(ShellTest, LogsGoToTheSdkLogOnlyWhileTheSwitchIsOn) {
  ShowSdkLog();
  Util::LogDebug("tag", {"a", 1});
  Util::LogWarning("tag", {"w"});
  // With the switch off even an error is withheld, so two of the three calls leave an entry.
  Util::SetIsLog(false);
  Util::LogError("tag", {"e"});
  // An ASSERT, because the lines below index into the entries.
  ASSERT_EQ(2u, log.entries().size()) << AllLines();
  EXPECT_EQ("Skelvan:tag->a, 1", log.entries()[0].text);
  EXPECT_EQ(engine::LogLevel::Warning, log.entries()[1].level);
}

// An argument that is absent gives the fallback and a log line, whereas one of the wrong type is
// logged and then throws.
TEST_F(ShellTest, ArgumentsReadByIndexAndType) {
  const std::vector<std::any> args = {std::any(5), std::any(std::string("x"))};
  EXPECT_EQ(5, Util::TryGetArgs<int>(&args, 0, -1));
  EXPECT_EQ(-1, Util::TryGetArgs<int>(nullptr, 0, -1));
  EXPECT_EQ(-1, Util::TryGetArgs<int>(&args, 2, -1));
  // Two lines after three reads: the successful one logs nothing. Index 2 equals the length and is
  // already past the end.
  EXPECT_EQ((std::vector<std::string>{"GetArgsException on getting index=0 >>>args is null!!! ",
                                      "GetArgsException on getting index=2 >>>error index!!! args "
                                      "Length=2"}),
            Lines());
  EXPECT_THROW(Util::TryGetArgs<int>(&args, 1, -1), std::bad_any_cast);
  ASSERT_EQ(3u, log.entries().size());
  // rfind from position 0 tests for a beginning. The text between the brackets is not compared,
  // only what stands around it.
  EXPECT_EQ(0u,
            log.entries()[2].text.rfind("GetArgsException on getting index=1 >>> args=x >>> [", 0))
      << log.entries()[2].text;
  EXPECT_NE(std::string::npos, log.entries()[2].text.find("] can not convert to [int]"));
}

// Starting from a, b, c, the first draw swaps places 2 and 0 to give c, b, a. The second swaps
// places 1 and 0 to give b, c, a.
TEST_F(ShellTest, ShuffleIsFisherYatesOnTheEnginesSource) {
  // i = 3 draws j in [0, 2], i = 2 draws j in [0, 1]: both 0.
  engine::Random::SetSource(std::make_unique<engine::ScriptedSource>(std::vector<uint32_t>{0}));
  std::vector<std::string> list = {"a", "b", "c"};
  Util::Shuffle(list);
  EXPECT_EQ((std::vector<std::string>{"b", "c", "a"}), list);
  // A single entry has no partner to swap with and must come back unchanged.
  std::vector<int> one = {1};
  Util::Shuffle(one);
  EXPECT_EQ(std::vector<int>{1}, one);
}

TEST_F(ShellTest, PlatformAndTaggedRenderers) {
  EXPECT_FALSE(Util::IsIOS());
  EXPECT_FALSE(Util::IsAndroid());
  engine::Object* boat = engine::Object::Create("boat");
  boat->SetTag("Boat");
  auto* renderer = boat->AddComponent<engine::SpriteRenderer>();
  // The renderer is switched off through its tagged object. A tag that no object carries ends in a
  // log line, not an exception.
  Util::HideMeshRenderByTag("Boat");
  EXPECT_FALSE(renderer->enabled());
  Util::HideMeshRenderByTag("Ship");
  EXPECT_TRUE(log.Contains("HideMeshRenderByTag, not found tag:Ship")) << AllLines();
}

TEST_F(ShellTest, TheSupportServiceIdentifiersComeFromTheSettingsFile) {
  UseOwnResources();
  // The empty answer must not stick: the same key is read again once the file exists, and then has
  // to give its value.
  EXPECT_EQ("", MasterConst::AI_HELPER_KEY()) << "no file";
  assets.Write(
      MasterConst::kSupportSettings,
      R"({"AI_HELPER_KEY": "k1", "AI_HELPER_DOMAIN": "help.test", "AI_HELPER_APP_ID": 5})");
  EXPECT_EQ("k1", MasterConst::AI_HELPER_KEY());
  EXPECT_EQ("help.test", MasterConst::AI_HELPER_DOMAIN());
  // The file holds the number 5 here, which is not turned into "5" but treated like an absent
  // text.
  EXPECT_EQ("", MasterConst::AI_HELPER_APP_ID()) << "not a text";
  EXPECT_TRUE(MasterConst::UseCurrency());
  // UseCurrency returns a reference, so assigning to the call changes the switch itself.
  MasterConst::UseCurrency() = false;
  EXPECT_FALSE(MasterConst::UseCurrency());
}

TEST(MasterConstRun, SwitchesStartOverWithEveryRun) {
  {
    // The inner block destroys the first engine before the second is built; the switch set in
    // between must not survive that.
    engine::Engine e;
    MasterConst::ValidPausePhysic3D() = true;
  }
  engine::Engine e;
  EXPECT_FALSE(MasterConst::ValidPausePhysic3D());
  EXPECT_FLOAT_EQ(98, MasterConst::FlyRewardCashSize());
}
