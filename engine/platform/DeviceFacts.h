#pragma once

#include <string>

namespace engine {

// How the device writes numbers: the decimal separator and the separator between groups of
// three digits, each a UTF-8 text ("," and "." on a German phone).
struct NumberFormat {
  std::string decimalSeparator = ".";
  std::string groupSeparator = ",";
  bool operator==(const NumberFormat&) const = default;
};

// Facts of the device the engine runs on, beyond the window. The number format comes from the
// process locale (LC_ALL, LC_NUMERIC, LANG), read once per run; a test sets its own, which holds
// for the rest of the run.
class DeviceFacts final {
 public:
  static const NumberFormat& numberFormat();
  static void SetNumberFormat(NumberFormat format);

  // The separators of the environment's numeric locale. The C locale, a locale that cannot be
  // made and one without a group separator give the neutral "." and ",".
  static NumberFormat ReadProcessLocale();
};

}  // namespace engine
