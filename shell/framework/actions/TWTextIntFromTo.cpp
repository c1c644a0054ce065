/*
 * Counts in double and turns each step into text: Count rounds to an integer, Format renders it
 * and Text adds the prefix and suffix. Count and the formatters are static, so they work without
 * an action; TWTextTemplateValueFromTo uses Count too.
 */
#include "shell/framework/actions/TWTextIntFromTo.h"

#include <cmath>
#include <limits>

#include "engine/tween/Tweens.h"
#include "shell/framework/Util.h"
#include "shell/framework/actions/ActionTargets.h"
#include "shell/framework/currency/Currency.h"

using engine::TweenPtr;
using engine::Tweens;

// 2.5 gives 2 and 3.5 gives 4.
int64_t TWTextIntFromTo::Count(double v) {
  const double r = std::nearbyint(v);  // the default rounding: half to even
  // The bounds are 2^63 either way. The negated tests come before the cast because casting a
  // double outside the range is undefined; NaN fails the first comparison and gives the minimum.
  if (!(r > -9.2233720368547758e18)) return std::numeric_limits<int64_t>::min();
  if (!(r < 9.2233720368547758e18)) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(r);
}

std::string TWTextIntFromTo::Format(int64_t v, tw::NumberMode mode, bool trimCurrency) {
  switch (mode) {
    case tw::NumberMode::KMBT:
      return Util::ToKMBTUnitString(v);
    case tw::NumberMode::Currency:
      // With the dollar current, 12345 is 1.2345 dollars, cut to three decimals: "1.234".
      return currency::Currency::ToRateMoneyString(static_cast<double>(v) * 0.0001, trimCurrency);
    case tw::NumberMode::Thousand:
      return Util::ToThousandsString(v);
    case tw::NumberMode::ThousandAtom:
      return Util::ToThousandAtomString(v, 3);
    case tw::NumberMode::Normal:
      break;
  }
  return std::to_string(v);
}

std::string TWTextIntFromTo::Text(int64_t v, tw::NumberMode mode, bool trimCurrency,
                                  const std::string& prefix, const std::string& suffix) {
  std::string text = Format(v, mode, trimCurrency);
  return text.empty() ? text : prefix + text + suffix;
}

TweenPtr TWTextIntFromTo::ApplyTween(engine::gui::Widget& target) {
  const tw::NumberMode mode = _numberMode;
  // Copied into the setter, which then does not need the action while the tween runs.
  const std::string prefix = _prefix, suffix = _suffix;
  const double from = static_cast<double>(_fromV);
  TweenPtr t = Tweens::To<double>(
      [from] { return from; },
      tw_targets::Setter(target,
                         [mode, prefix, suffix](engine::gui::Widget& w, double v) {
                           w.SetText(Text(Count(v), mode, false, prefix, suffix));
                         }),
      static_cast<double>(_toV), _duration);
  Tweens::BindTarget(*t, target);
  Configure(*t);
  return t;
}

TweenPtr TWTextIntFromTo::ApplyTween(engine::Object& /*target*/) { return NotSupported("Object"); }
