#include "engine/platform/DeviceFacts.h"

#include <langinfo.h>
#include <locale.h>

#include <optional>

#include "engine/core/RunState.h"

namespace engine {
namespace {
struct NumberFormatSlot {
  std::optional<NumberFormat> format;
};
}  // namespace

const NumberFormat& DeviceFacts::numberFormat() {
  std::optional<NumberFormat>& format = RunState<NumberFormatSlot>().format;
  if (!format) format = ReadProcessLocale();
  return *format;
}

void DeviceFacts::SetNumberFormat(NumberFormat format) {
  RunState<NumberFormatSlot>().format = std::move(format);
}

NumberFormat DeviceFacts::ReadProcessLocale() {
  NumberFormat format;
  // A locale object of our own: the process's global C locale stays as it is.
  locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (numeric == static_cast<locale_t>(nullptr)) return format;
  const char* decimal = nl_langinfo_l(RADIXCHAR, numeric);
  const char* group = nl_langinfo_l(THOUSEP, numeric);
  if (decimal && *decimal) format.decimalSeparator = decimal;
  if (group && *group) format.groupSeparator = group;
  // A locale whose two separators would read the same cannot be written unambiguously.
  if (format.decimalSeparator == format.groupSeparator) format = NumberFormat{};
  freelocale(numeric);
  return format;
}

}  // namespace engine
