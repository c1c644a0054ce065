#pragma once

#include <cstdint>
#include <string>

#include "shell/framework/TWAction.h"
#include "shell/framework/tw.h"

// A counting text: a 64-bit count from _fromV to _toV, rounded half to even, written into a
// widget's text at every step, formatted by _numberMode with _prefix and _suffix around a text
// that is not empty. Counting starts at _fromV whatever the text showed. Not supported on an
// object; a body only waits.
class TWTextIntFromTo final : public TWAction {
 public:
  TWTextIntFromTo(float duration, int64_t fromV, int64_t toV, tw::NumberMode numberMode,
                  std::string prefix, std::string suffix)
      : TWAction(duration),
        _fromV(fromV),
        _toV(toV),
        _prefix(std::move(prefix)),
        _suffix(std::move(suffix)),
        _numberMode(numberMode) {}

  using TWAction::ApplyTween;
  engine::TweenPtr ApplyTween(engine::gui::Widget& target) override;
  engine::TweenPtr ApplyTween(engine::Object& target) override;

  // Normal: the digits; KMBT: a unit form; Currency: the count in ten-thousandths of a dollar as
  // local money (trimmed or not); Thousand: with thousands separators; ThousandAtom: an atom
  // value with 3 decimals.
  static std::string Format(int64_t v, tw::NumberMode mode, bool trimCurrency);
  // The text a step writes.
  static std::string Text(int64_t v, tw::NumberMode mode, bool trimCurrency,
                          const std::string& prefix, const std::string& suffix);
  // A count's value at a step: rounded half to even, held within 64 bits.
  static int64_t Count(double v);

 private:
  int64_t _fromV, _toV;
  std::string _prefix, _suffix;
  tw::NumberMode _numberMode;
};
