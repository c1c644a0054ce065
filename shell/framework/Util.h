#pragma once

#include <any>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeName.h"
#include "shell/framework/shop/GeneralProductItemData.h"
#include "shell/framework/shop/ShopGoodItem.h"
#include "shell/framework/shop/ShopItemCfg.h"

// The shell's toolbox: tagged logging behind one switch, number texts for amounts, Unix-time
// texts and durations, and a few text and list helpers. Numbers are written the way the device
// writes them (engine::DeviceFacts), times come from engine::Clock.
class Util final {
 public:
  // One value of a log line: a text or a character as it is, a flag as "True" or "False", a number
  // as the shortest text that reads back, nullptr (or an empty optional) as "null". Texts are only
  // viewed: a log call's values live as long as the call.
  class LogValue final {
   public:
    // Implicit on purpose: values are written bare in calls.
    LogValue(std::nullptr_t) {}
    LogValue(const char* text) {
      if (text) value_ = std::string_view(text);
    }
    LogValue(std::string_view text) : value_(text) {}
    LogValue(const std::string& text) : value_(std::string_view(text)) {}
    LogValue(bool flag) : value_(flag) {}
    LogValue(char character) : value_(character) {}
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
        LogValue(T number) {
      if constexpr (std::is_signed_v<T>)
        value_ = static_cast<int64_t>(number);
      else
        value_ = static_cast<uint64_t>(number);
    }
    LogValue(float number) : value_(number) {}
    LogValue(double number) : value_(number) {}
    template <class T>
    LogValue(const std::optional<T>& value) {
      if (value) *this = LogValue(*value);
    }

    void AppendTo(std::string& out) const;

   private:
    std::variant<std::monostate, std::string_view, bool, char, int64_t, uint64_t, float, double>
        value_;
  };

  // --- switches ---
  // The shell's log switch (on at start; the SDK sets it once its bridge is up).
  static bool IsLog();
  static void SetIsLog(bool on);
  // The shell's test mode: the debug buttons of the text lookup and the currencies. Per run.
  static bool IsTestMode();
  static void SetIsTestMode(bool on);

  // --- logging ---
  // The tag, "->", then the values joined by ", ".
  static std::string ToLogMessage(std::string_view tag, std::span<const LogValue> values);
  static std::string ToLogMessage(std::string_view tag, std::initializer_list<LogValue> values) {
    return ToLogMessage(tag, std::span<const LogValue>(values.begin(), values.size()));
  }
  // Only while IsLog: the message to the SDK's log at that level.
  static void LogDebug(std::string_view tag, std::initializer_list<LogValue> values = {});
  static void LogWarning(std::string_view tag, std::initializer_list<LogValue> values = {});
  static void LogError(std::string_view tag, std::initializer_list<LogValue> values = {});

  // --- numbers ---
  // v with group separators when 1 or more; "0" below 1, negative values included.
  static std::string ToThousandsString(int64_t v);
  // The value cut (never rounded up) to keepCount decimals, shown with exactly that many, or
  // with trailing zeros and a trailing point dropped.
  static std::string NumberToString(double value, int keepCount, bool isTrimZero);
  // An atom value holds 10,000 atoms per unit.
  static std::string ToThousandAtomString(int64_t atomValue, int keepCount);
  static std::string ToThousandString(double v);
  // ',' when the device's decimal separator is a comma, else '.'.
  static char GetDotChar();
  // A text of digits shown with three significant digits and a unit letter (k, m, b, t);
  // digits beyond the third are dropped. Shorter than 4 characters it stays as it is.
  static std::string ToKMBTUnitString(std::string_view numberStr);
  static std::string ToKMBTUnitString(int64_t v) { return ToKMBTUnitString(std::to_string(v)); }
  // The inverse for whole numbers: "12k" is 12000; "" and a text without a unit letter are 0.
  // A text that does not read as a whole number (or overflows) throws std::invalid_argument
  // with "format failed：" + str + ", " + the reason.
  static int64_t KMBTStringToLong(std::string_view str);
  // The value counts thousandths: 4990 is "4.99".
  static std::string ToUsdStrAuto(int64_t value);
  // The local currency's symbol and the dollars in local money (trimmed unless told).
  static std::string CurrencyToRateMoneyString(double value, int keepCount);
  static std::string CurrencyToRateMoneyString(double value, int keepCount, bool trim);

  // --- time: Unix time in seconds unless named Mill ---
  static int64_t localTimeStamp();
  static int64_t localTimeStampMill();
  // Whole seconds (milliseconds) since the epoch, towards zero.
  static int64_t DateToTimeStamp(engine::Clock::TimePoint date);
  static int64_t DateToTimeStampMill(engine::Clock::TimePoint date);
  // The epoch plus the seconds as local wall time (the form of engine::Clock::LocalNow).
  static engine::Clock::TimePoint TimeStampToDate(int64_t secondTick);
  // UTC, "yyyy/MM/dd HH:mm:ss".
  static std::string ConvertTimestampToDateTime(int64_t timestamp);
  // Local, "yyyy-MM-dd HH:mm:ss" and "yyyy-MM-dd".
  static std::string TimeStampFormat(int64_t timeStamp);
  static std::string TimeStampFormatDate(int64_t timeStamp);
  // "0" for 0, else local "yyyy/MM/dd/HH:mm:ss".
  static std::string TimeLogStr(int64_t timeSecond);
  // Up to maxCount parts of days, hours, minutes and seconds ("1d 1h 1m 1s"); "0s" for 0.
  static std::string FormatSeconds(int64_t seconds, int maxCount);
  // "01:01:01" within the day, "1D 01:01:01" from a day on.
  static std::string FormatSecondsWithDay(int64_t seconds);
  // Whole hours (not wrapped at 24), minutes, seconds, each at least two digits.
  static void FormatSeconds(int64_t seconds, std::string& hourStr, std::string& minStr,
                            std::string& secStr);
  // Whole minutes and seconds, each at least two digits.
  static void FormatSeconds(int64_t seconds, std::string& minStr, std::string& secStr);

  // --- texts and lists ---
  // Ordinal, ignoring ASCII letter case.
  static bool EqualsIgnoreCase(std::string_view str1, std::string_view str2);
  static bool HasArrayKey(std::span<const int> arr, int cashIndex);
  // The text of a value as log lines and list texts show it (see LogValue); a class with a
  // ToString() member gives that, one that streams gives its stream text, else its type name.
  template <class T>
  static std::string Text(const T& value);
  // "[a,b,c]"; "null" for no list.
  template <class T>
  static std::string ListToStr(const std::vector<T>* values);
  template <class T>
  static std::string ListToStr(const std::vector<T>& values) {
    return ListToStr(&values);
  }
  // "[" + the element at index of every inner list, joined by ", " + "]"; "null" for none. An
  // inner list without that index throws std::out_of_range.
  template <class T>
  static std::string List2ToStr(const std::vector<std::vector<T>>* values, size_t index);
  // Fisher-Yates on the engine's random source.
  template <class T>
  static void Shuffle(std::vector<T>& list);
  // args[index] as T. No list or an index out of range logs why and gives the default; an
  // element that is not a T logs and throws std::bad_any_cast.
  template <class T>
  static T TryGetArgs(const std::vector<std::any>* args, int index, T defaultValue);

  // --- shop catalogue ---
  // The catalogue by product id, read from the resource "ShopItem" on first use; null when the
  // resource is missing or unreadable (with a warning). Kept for the run.
  static const std::map<int, ShopItemRow>* ShopItemCfg();
  static void ShopItemInit();
  // The store products and the web-shop goods in product-id order, built once per run; later
  // changes of the catalogue do not reach them.
  static const std::vector<GeneralProductItemData>& GetShopItemData();
  static const std::vector<ShopGoodItem>& GetShopGoodItem();

  // --- platform and scene ---
  static bool IsIOS();
  static bool IsAndroid();
  // Turns off the sprite renderer of the object with that tag.
  static void HideMeshRenderByTag(const std::string& tag);

 private:
  static void AppendShortest(std::string& out, double v);
  static void AppendShortest(std::string& out, float v);
  static std::string AnyText(const std::any& value);
  static void LogArgsFailure(const std::string& message);
};

template <class T>
std::string Util::Text(const T& value) {
  using D = std::decay_t<T>;
  if constexpr (std::is_convertible_v<const D&, std::string_view> || std::is_arithmetic_v<D> ||
                std::is_same_v<D, std::nullptr_t>) {
    std::string out;
    LogValue(value).AppendTo(out);
    return out;
  } else if constexpr (std::is_pointer_v<D>) {
    return value ? Text(*value) : std::string("null");
  } else if constexpr (requires { value.ToString(); }) {
    return std::string(value.ToString());
  } else if constexpr (requires(std::ostringstream & s) { s << value; }) {
    std::ostringstream s;
    s << value;
    return s.str();
  } else {
    return engine::TypeName<D>();
  }
}

template <class T>
std::string Util::ListToStr(const std::vector<T>* values) {
  if (!values) return "null";
  std::string out = "[";
  for (size_t i = 0; i < values->size(); ++i) {
    if (i > 0) out += ",";
    out += Text((*values)[i]);
  }
  return out + "]";
}

template <class T>
std::string Util::List2ToStr(const std::vector<std::vector<T>>* values, size_t index) {
  if (!values) return "null";
  std::string out = "[";
  for (size_t i = 0; i < values->size(); ++i) {
    if (i > 0) out += ", ";
    out += Text((*values)[i].at(index));
  }
  return out + "]";
}

template <class T>
void Util::Shuffle(std::vector<T>& list) {
  for (size_t i = list.size(); i > 1; --i) {
    const size_t j = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(i)));
    std::swap(list[i - 1], list[j]);
  }
}

template <class T>
T Util::TryGetArgs(const std::vector<std::any>* args, int index, T defaultValue) {
  const std::string at = "GetArgsException on getting index=" + std::to_string(index);
  if (!args) {
    LogArgsFailure(at + " >>>args is null!!! ");
    return defaultValue;
  }
  if (index < 0 || static_cast<size_t>(index) >= args->size()) {
    LogArgsFailure(at + " >>>error index!!! " + "args Length=" + std::to_string(args->size()));
    return defaultValue;
  }
  const std::any& element = (*args)[static_cast<size_t>(index)];
  if (const T* v = std::any_cast<T>(&element)) return *v;
  LogArgsFailure(at + " >>> args=" + AnyText(element) + " >>> [" +
                 (element.has_value() ? engine::TypeName(element.type()) : std::string("null")) +
                 "] can not convert to [" + engine::TypeName<T>() + "]");
  throw std::bad_any_cast();
}
