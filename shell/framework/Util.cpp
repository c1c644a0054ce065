/*
 * Turns amounts, times and loose values into the texts the shell shows and logs, and reads unit
 * texts back into numbers. Decimal texts are built with a '.' point, trimmed if asked, and given
 * the device's separator last, since the trimming looks for the '.'. Date texts pass through
 * DateText, which applies no time zone: the callers add the local offset beforehand or leave it
 * out for UTC. Log calls test the switch first and then join their values into one line. The
 * switches live outside the class, which holds no data of its own here.
 */
#include "shell/framework/Util.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/RunState.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/framework/currency/Currency.h"
#include "shell/sdk/SdkLog.h"
#include "shell/sdk/ShellLogSwitch.h"

namespace {

// Kept in engine::RunState, so the getter and the setter below reach the same flag.
struct TestModeSlot {
  bool on = false;
};

// clang-format off
constexpr const char* kUnitList[] = {"", "k", "m", "b", "t"};
// The order is fixed: FormatSeconds picks its letters by index, 0 for days up to 3 for seconds.
constexpr const char* kTimeFormatStrList[] = {"d", "h", "m", "s"};
// One tenth of the last kept unit: added after the cut so fixed-decimal formatting shows
// exactly the cut digits.
constexpr double kTenthOfLastUnit[] = {0.1, 0.01, 0.001, 0.0001, 0.00001};
// Indexed by the number of decimals, as is the table above. Both end at 4, the limit
// NumberToString tests before using them.
constexpr double kPowersOfTen[] = {1, 10, 100, 1000, 10000};
// clang-format on

const engine::NumberFormat& Format() { return engine::DeviceFacts::numberFormat(); }

// v with exactly decimals digits after a '.' point, correctly rounded.
std::string Fixed(double v, int decimals) {
  // The first call only measures. A failure returns a negative size, which becomes an empty text.
  const int size = std::snprintf(nullptr, 0, "%.*f", decimals, v);
  std::string out(static_cast<size_t>(std::max(size, 0)), '\0');
  // The extra byte is for the terminator, which falls on the string's own closing null.
  std::snprintf(out.data(), out.size() + 1, "%.*f", decimals, v);
  return out;
}

// Drops trailing zeros after a '.' point, and the point when nothing follows it.
void TrimZeros(std::string& text) {
  // Without this test a whole number would lose its zeros, and 100 would become 1.
  if (text.find('.') == std::string::npos) return;
  while (!text.empty() && text.back() == '0') text.pop_back();
  // For 5.000 the loop leaves "5.", so the bare point has to go too.
  if (!text.empty() && text.back() == '.') text.pop_back();
}

// The '.' point replaced by the device's decimal separator.
std::string Localized(std::string text) {
  const size_t point = text.find('.');
  // Replaces one character by a whole string, as the device's separator is a text and not a single
  // char.
  if (point != std::string::npos) text.replace(point, 1, Format().decimalSeparator);
  return text;
}

// A whole number with the device's group separator between groups of three digits.
std::string Grouped(int64_t v) {
  // Negating the lowest int64_t directly would overflow, so 1 is added before the negation and
  // again afterwards in unsigned arithmetic. For -5 that is 4 + 1 = 5.
  const uint64_t magnitude = v < 0 ? static_cast<uint64_t>(-(v + 1)) + 1 : static_cast<uint64_t>(v);
  const std::string digits = std::to_string(magnitude);
  std::string out = v < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in where the digits still to come are a multiple of three. For 1234567 that
    // happens before the 2 (six left) and before the 5 (three left).
    if (i > 0 && (digits.size() - i) % 3 == 0) out += Format().groupSeparator;
    out += digits[i];
  }
  return out;
}

// Pads but never cuts: 7 gives "07" and 120 stays "120".
std::string TwoDigits(int64_t n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

struct Civil {
  int year;
  unsigned month, day;
  int64_t hour, minute, second;
};

// Splits a time point into calendar fields as it stands, without a time zone. Rounding down keeps
// times before 1970 right: one second before the epoch falls on 31 December 1969 with 86399
// seconds into the day, so 23:59:59.
Civil ToCivil(engine::Clock::TimePoint t) {
  using namespace std::chrono;
  const auto secs = floor<seconds>(t);
  const auto day = floor<days>(secs);
  const year_month_day ymd{day};
  const int64_t inDay = (secs - day).count();
  return {static_cast<int>(ymd.year()),
          static_cast<unsigned>(ymd.month()),
          static_cast<unsigned>(ymd.day()),
          inDay / 3600,
          inDay / 60 % 60,
          inDay % 60};
}

// The text in between is used only when the time is shown too, which is why the date-only caller
// passes an empty one.
std::string DateText(engine::Clock::TimePoint t, char dateSep, const char* between, bool withTime) {
  const Civil c = ToCivil(t);
  char buf[64];
  if (withTime)
    std::snprintf(buf, sizeof buf, "%04d%c%02u%c%02u%s%02lld:%02lld:%02lld", c.year, dateSep,
                  c.month, dateSep, c.day, between, static_cast<long long>(c.hour),
                  static_cast<long long>(c.minute), static_cast<long long>(c.second));
  else
    std::snprintf(buf, sizeof buf, "%04d%c%02u%c%02u", c.year, dateSep, c.month, dateSep, c.day);
  return buf;
}

engine::Clock::TimePoint FromUnix(int64_t seconds) {
  return engine::Clock::TimePoint(std::chrono::seconds(seconds));
}

}  // namespace

// --- LogValue ----------------------------------------------------------------------------------

void Util::LogValue::AppendTo(std::string& out) const {
  std::visit(
      [&out](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        // The order of the branches matters: bool and char are integral types as well, so they
        // must be caught before the general integer branch, or a flag would print as 1 and a
        // character as its code.
        if constexpr (std::is_same_v<V, std::monostate>)
          out += "null";
        else if constexpr (std::is_same_v<V, std::string_view>)
          out += v;
        else if constexpr (std::is_same_v<V, bool>)
          out += v ? "True" : "False";
        else if constexpr (std::is_same_v<V, char>)
          out += v;
        else if constexpr (std::is_integral_v<V>)
          out += std::to_string(v);
        else
          AppendShortest(out, v);
      },
      value_);
}

// std::to_chars without a precision writes the shortest text that reads back to the same value. If
// it fails, nothing is appended.
void Util::AppendShortest(std::string& out, double v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec == std::errc()) out.append(buf, end);
}

// A separate overload, because widening to double would expose the float's rounding: 0.1f prints
// as 0.1 here but as 0.10000000149011612 when widened.
void Util::AppendShortest(std::string& out, float v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec == std::errc()) out.append(buf, end);
}

// --- switches and logging ----------------------------------------------------------------------

bool Util::IsLog() { return sdk::ShellLogSwitch::IsLog(); }
void Util::SetIsLog(bool on) { sdk::ShellLogSwitch::SetIsLog(on); }
bool Util::IsTestMode() { return engine::RunState<TestModeSlot>().on; }
void Util::SetIsTestMode(bool on) { engine::RunState<TestModeSlot>().on = on; }

// Tag "Shop" with the values 3 and true gives "Shop->3, True". With no values the arrow still
// follows the tag.
std::string Util::ToLogMessage(std::string_view tag, std::span<const LogValue> values) {
  std::string out(tag);
  out += "->";
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += ", ";
    values[i].AppendTo(out);
  }
  return out;
}

// While the switch is off no text is built, but the caller's arguments have been evaluated by
// then, so costly ones still cost.
void Util::LogDebug(std::string_view tag, std::initializer_list<LogValue> values) {
  if (IsLog()) sdk::SdkLog::Log(ToLogMessage(tag, values));
}

void Util::LogWarning(std::string_view tag, std::initializer_list<LogValue> values) {
  if (IsLog()) sdk::SdkLog::LogWarning(ToLogMessage(tag, values));
}

void Util::LogError(std::string_view tag, std::initializer_list<LogValue> values) {
  if (IsLog()) sdk::SdkLog::LogError(ToLogMessage(tag, values));
}

// --- numbers -----------------------------------------------------------------------------------

std::string Util::ToThousandsString(int64_t v) { return v < 1 ? "0" : Grouped(v); }

// Cuts to k decimals, then adds a tenth of the last unit so that the formatting cannot fall to the
// digit below. 1.239 with two decimals becomes 123 / 100 + 0.001 = 1.231 and prints as 1.23. A
// negative keepCount counts as 0.
std::string Util::NumberToString(double value, int keepCount, bool isTrimZero) {
  const int k = std::max(keepCount, 0);
  double cut;
  if (k <= 4) {
    cut = std::trunc(value * kPowersOfTen[k]) / kPowersOfTen[k] + kTenthOfLastUnit[k];
  } else {
    // The tables end at four decimals, so the power is computed for larger counts.
    const double p = std::pow(10.0, k);
    cut = std::floor(value * p) / p + 0.1 / p;
  }
  std::string text = Fixed(cut, k);
  // Has to come before Localized, since TrimZeros recognises only a '.' point.
  if (isTrimZero) TrimZeros(text);
  return Localized(std::move(text));
}

// Whole units and the rest are formatted separately, so the whole part stays exact integer
// arithmetic. 12345678 atoms with two decimals give "1,234" from 1234 units and ".56" from 0.5678,
// where the separators are a comma and a point.
std::string Util::ToThousandAtomString(int64_t atomValue, int keepCount) {
  if (atomValue == 0) return "0";
  // Below one unit the integer division would give 0 and lose the sign of a negative amount, so
  // the value is formatted in one piece.
  if (atomValue >= -9999 && atomValue <= 9999)
    return NumberToString(static_cast<double>(atomValue) * 0.0001, keepCount, true);
  std::string out = Grouped(atomValue / 10000);
  // For a negative amount the remainder is negative too. Taking the part from the separator
  // onwards drops its "-0", and the sign comes from the grouped whole part.
  if (const int64_t remaining = atomValue % 10000; remaining != 0) {
    const std::string part =
        NumberToString(static_cast<double>(remaining) * 0.0001, keepCount, true);
    // Cut to nothing ("0"), the part has no point and adds nothing.
    if (const size_t point = part.find(Format().decimalSeparator); point != std::string::npos)
      out += part.substr(point);
  }
  return out;
}

std::string Util::ToThousandString(double v) {
  const double atoms = std::trunc(v * 10000);
  constexpr double kLimit = 9.2e18;  // inside int64 either way
  // Converting a double outside the int64_t range is undefined, so the atoms are clamped first and
  // NaN counts as 0. 1234.5 becomes 12345000 atoms.
  return ToThousandAtomString(
      static_cast<int64_t>(std::clamp(std::isnan(atoms) ? 0.0 : atoms, -kLimit, kLimit)), 3);
}

char Util::GetDotChar() {
  return Format().decimalSeparator.find(',') != std::string::npos ? ',' : '.';
}

// Works on the length of the text and does not check its characters, so a sign or separator would
// be counted as a digit.
std::string Util::ToKMBTUnitString(std::string_view numberStr) {
  const size_t n = numberStr.size();
  if (n < 4) return std::string(numberStr);
  // There is no unit above t, so longer texts keep every digit in front of the last twelve: 16
  // digits show four and the letter.
  if (n >= 15) return std::string(numberStr.substr(0, n - 12)) + "t";
  // The full groups of three choose the unit and the rest places the point. "1234" has one group
  // and one digit over, giving 1.23k, and "12345" gives 12.3k, shown here with a '.' point.
  const size_t u = n / 3;
  const char dot = GetDotChar();
  std::string out;
  switch (n - 3 * u) {
    case 1:
      out = std::string(1, numberStr[0]) + dot + std::string(numberStr.substr(1, 2)) + kUnitList[u];
      break;
    case 2:
      out = std::string(numberStr.substr(0, 2)) + dot + numberStr[2] + kUnitList[u];
      break;
    // A length divisible by three still belongs to the unit below: "123456" has two groups but
    // reads 123k, hence u - 1.
    default:
      out = std::string(numberStr.substr(0, 3)) + kUnitList[u - 1];
      break;
  }
  return out;
}

// The last character must be a lower-case unit letter. Other endings return 0 without an error,
// whereas a bad number in front of a valid letter throws.
int64_t Util::KMBTStringToLong(std::string_view str) {
  if (str.empty()) return 0;
  static constexpr std::string_view kUnits = "kmbt";
  const size_t unit = kUnits.find(str.back());
  if (unit == std::string_view::npos) return 0;
  const auto fail = [&str](const char* reason) {
    return std::invalid_argument("format failed：" + std::string(str) + ", " + reason);
  };
  std::string_view digits = str.substr(0, str.size() - 1);
  while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t'))
    digits.remove_prefix(1);
  while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t'))
    digits.remove_suffix(1);
  // std::from_chars accepts a minus sign but not a plus, so the plus is removed by hand.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  if (ec == std::errc::result_out_of_range) throw fail("the number is out of range");
  // The parse must use up the whole text. For "1.5k" it stops at the point, which is reported as
  // not a whole number.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
    throw fail("the input is not a whole number");
  // The unit's index is one less than its power of 1000, hence <=. For "3m" the index is 1, so two
  // rounds give 3000000. The multiplication is checked for overflow in each round.
  for (size_t step = 0; step <= unit; ++step)
    if (__builtin_mul_overflow(v, int64_t{1000}, &v)) throw fail("the number is out of range");
  return v;
}

std::string Util::ToUsdStrAuto(int64_t value) {
  // Three decimals lose nothing, as the value counts thousandths.
  std::string text = Fixed(static_cast<double>(value) * 0.001, 3);
  TrimZeros(text);
  return Localized(std::move(text));
}

std::string Util::CurrencyToRateMoneyString(double value, int keepCount) {
  return CurrencyToRateMoneyString(value, keepCount, true);
}

std::string Util::CurrencyToRateMoneyString(double value, int /*keepCount*/, bool trim) {
  // The currency's own decimals apply; keepCount is the callers' habit, not a setting here.
  return currency::Currency::GetSymbol() + currency::Currency::ToRateMoneyString(value, trim);
}

// --- time --------------------------------------------------------------------------------------

int64_t Util::localTimeStamp() { return DateToTimeStamp(engine::Clock::Current().UtcNow()); }

int64_t Util::localTimeStampMill() {
  return DateToTimeStampMill(engine::Clock::Current().UtcNow());
}

int64_t Util::DateToTimeStamp(engine::Clock::TimePoint date) {
  return std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count();
}

int64_t Util::DateToTimeStampMill(engine::Clock::TimePoint date) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count();
}

// The result is shifted wall time and no longer a UTC instant. With an offset of two hours, 0
// becomes 02:00:00, and DateToTimeStamp would turn that into 7200.
engine::Clock::TimePoint Util::TimeStampToDate(int64_t secondTick) {
  return FromUnix(secondTick) + engine::Clock::Current().LocalOffset();
}

std::string Util::ConvertTimestampToDateTime(int64_t timestamp) {
  return DateText(FromUnix(timestamp), '/', " ", true);
}

std::string Util::TimeStampFormat(int64_t timeStamp) {
  return DateText(TimeStampToDate(timeStamp), '-', " ", true);
}

std::string Util::TimeStampFormatDate(int64_t timeStamp) {
  return DateText(TimeStampToDate(timeStamp), '-', "", false);
}

std::string Util::TimeLogStr(int64_t timeSecond) {
  return timeSecond == 0 ? "0" : DateText(TimeStampToDate(timeSecond), '/', "/", true);
}

// A zero part appears only when the next larger unit is not zero: 3600 gives hours and "0m" but no
// seconds, and 86405 gives "1d 0h 5s". The limit counts written parts, so it drops the smallest
// units first.
std::string Util::FormatSeconds(int64_t seconds, int maxCount) {
  const int64_t days = seconds / 86400;
  const int64_t hours = seconds % 86400 / 3600;
  const int64_t minutes = seconds % 3600 / 60;
  const int64_t secs = seconds % 60;
  std::string out;
  int count = 0;
  auto part = [&](int64_t n, int unit, bool space) {
    out += std::to_string(n) + kTimeFormatStrList[unit];
    if (space) out += " ";
    ++count;
  };
  if (seconds >= 86400 && count < maxCount) part(days, 0, true);
  if (count < maxCount && (hours > 0 || days >= 1)) part(hours, 1, true);
  if (count < maxCount && (minutes > 0 || hours >= 1)) part(minutes, 2, true);
  if (count < maxCount && (secs > 0 || minutes >= 1)) part(secs, 3, false);
  if (count == 0 && secs == 0) out = "0s";
  return out;
}

std::string Util::FormatSecondsWithDay(int64_t seconds) {
  // The clock part holds just the seconds within the day; full days go into the prefix.
  const int64_t inDay = seconds % 86400;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(inDay / 3600),
                static_cast<long long>(inDay / 60 % 60), static_cast<long long>(inDay % 60));
  return seconds >= 86400 ? std::to_string(seconds / 86400) + "D " + buf : std::string(buf);
}

void Util::FormatSeconds(int64_t seconds, std::string& hourStr, std::string& minStr,
                         std::string& secStr) {
  hourStr = TwoDigits(seconds / 3600);
  minStr = TwoDigits(seconds % 3600 / 60);
  secStr = TwoDigits(seconds % 60);
}

// Minutes run past 59 because there is no hour field: 3725 seconds give "62" and "05".
void Util::FormatSeconds(int64_t seconds, std::string& minStr, std::string& secStr) {
  minStr = TwoDigits(seconds / 60);
  secStr = TwoDigits(seconds % 60);
}

// --- texts and lists ---------------------------------------------------------------------------

bool Util::EqualsIgnoreCase(std::string_view str1, std::string_view str2) {
  // Equal lengths are also what lets the loop index both texts with one counter.
  if (str1.size() != str2.size()) return false;
  // Maps A to Z alone, so bytes outside ASCII must match exactly.
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (size_t i = 0; i < str1.size(); ++i)
    if (lower(str1[i]) != lower(str2[i])) return false;
  return true;
}

bool Util::HasArrayKey(std::span<const int> arr, int cashIndex) {
  return std::find(arr.begin(), arr.end(), cashIndex) != arr.end();
}

// std::any_cast matches the stored type exactly and converts nothing, so each supported type needs
// its own line. Other types, such as an unsigned integer, are shown by their type name.
std::string Util::AnyText(const std::any& value) {
  if (!value.has_value()) return "null";
  if (const auto* s = std::any_cast<std::string>(&value)) return *s;
  // A null pointer is fine here: LogValue leaves it unset and it reads "null".
  if (const auto* c = std::any_cast<const char*>(&value)) return Text(*c);
  if (const auto* b = std::any_cast<bool>(&value)) return Text(*b);
  if (const auto* i = std::any_cast<int>(&value)) return Text(*i);
  if (const auto* l = std::any_cast<int64_t>(&value)) return Text(*l);
  if (const auto* f = std::any_cast<float>(&value)) return Text(*f);
  if (const auto* d = std::any_cast<double>(&value)) return Text(*d);
  return engine::TypeName(value.type());
}

// Goes straight to the engine's log, so failures in TryGetArgs are reported even while the shell's
// switch is off.
void Util::LogArgsFailure(const std::string& message) { engine::Log::Error(message); }

// --- platform and scene ------------------------------------------------------------------------

bool Util::IsIOS() { return engine::Application::platform() == "IPhonePlayer"; }
bool Util::IsAndroid() { return engine::Application::platform() == "Android"; }

void Util::HideMeshRenderByTag(const std::string& tag) {
  engine::Object* object = engine::Object::FindWithTag(tag);
  if (!object) {
    engine::Log::Warning("HideMeshRenderByTag, not found tag:" + tag);
    return;
  }
  // An object without a SpriteRenderer is left as it is, with no warning.
  if (auto* renderer = object->GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(false);
}
