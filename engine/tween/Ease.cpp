/*
 * Turns a tween's progress into eased progress with closed-form formulas; no state is kept between
 * calls. EvaluateEase clamps the time, settles both ends itself and then picks one formula per
 * curve, handing the bounce and elastic families to the helpers above it. Its k argument changes
 * meaning with the curve: overshoot, amplitude or flash count. DefaultEaseParams supplies values
 * that fit that meaning, so the two switches must agree.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {
namespace {

constexpr float kPi = Mathf::PI;

// Four parabolas of equal steepness, for t in [0, 1]. Because n = d * d, each piece meets the next
// at height 1: the first ends at t = 1 / 2.75 with 7.5625 / 7.5625 = 1, and the second starts
// there with 0.25 + 0.75 = 1. Changing one constant alone opens a jump.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Decaying sine for the elastic family; a below 1 would not reach the end value.
struct Elastic {
  float a, p, s;
  // The shift s makes a * sin(s * 2 pi / p) equal 1, which brings Out(0) to 0 and In(1) to 1. For
  // a = 2, asin(0.5) is pi / 6, so s = p / 12; for a = 1 it is p / 4. An amplitude below 1 would
  // take asin outside its domain.
  Elastic(float amplitude, float period, float defaultPeriod) {
    p = period > 0 ? period : defaultPeriod;
    if (amplitude < 1) {
      a = 1;
      s = p / 4;
    } else {
      a = amplitude;
      s = p / (2 * kPi) * std::asin(1 / a);
    }
  }
  float In(float t) const {  // t in (0, 1)
    const float u = t - 1;
    return -(a * std::pow(2.0f, 10 * u) * std::sin((u - s) * (2 * kPi) / p));
  }
  float Out(float t) const {
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
  }
};

}  // namespace

EaseParams DefaultEaseParams(Ease ease) {
  switch (ease) {
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
      return {kDefaultElasticAmplitude, 0};
    case Ease::Flash:
      return {kDefaultFlashCount, 0};
    default:
      // Curves without parameters get the overshoot too, which their formulas never read.
      return {kDefaultOvershoot, 0};
  }
}

float EvaluateEase(Ease ease, float t, float k, float period) {
  t = Mathf::Clamp01(t);
  // Exact ends for every curve, whatever rounding the formulas do.
  if (t <= 0) return 0;
  // The formulas below can count on t lying strictly between 0 and 1. In particular, the elastic
  // In curve is only close to 0 at t = 0.
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      // The InOut curves switch formula at t = 0.5, where both halves give 0.5.
      return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart:
      return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
    case Ease::InBack:
      // Negative while t < k / (k + 1), about 0.63 with the default overshoot: that is the pull
      // back before the start.
      return t * t * ((k + 1) * t - k);
    case Ease::OutBack: {
      const float u = t - 1;
      return 1 + u * u * ((k + 1) * u + k);
    }
    case Ease::InOutBack: {
      // Each half is scaled down by 2, which would also shrink the overshoot. The larger s makes
      // up for it: with the default k the dip stays at about 10 %.
      const float s = k * 1.525f;
      if (t < 0.5f) {
        const float u = 2 * t;
        return u * u * ((s + 1) * u - s) / 2;
      }
      const float u = 2 * t - 2;
      return (u * u * ((s + 1) * u + s) + 2) / 2;
    }
    case Ease::InBounce:
      // OutBounce turned around in both time and value.
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::InElastic:
      return Elastic(k, period, kDefaultElasticPeriod).In(t);
    case Ease::OutElastic:
      return Elastic(k, period, kDefaultElasticPeriod).Out(t);
    case Ease::InOutElastic: {
      const Elastic e(k, period, kDefaultElasticPeriod * 1.5f);
      // Each half is the in or out curve on doubled time, squeezed into its half.
      return t < 0.5f ? e.In(2 * t) / 2 : 0.5f + (e.Out(2 * t - 1)) / 2;
    }
    case Ease::Flash: {
      // 2n - 1 half waves: up, down, ..., up; the peaks are the n flashes.
      const float n = std::max(1.0f, std::round(k));
      // With n = 2 there are three half waves: 1 at t = 1/3, 0 at t = 2/3 and 1 again at the end.
      // The odd count is what makes the curve finish at 1.
      return (1 - std::cos(kPi * t * (2 * n - 1))) / 2;
    }
  }
  // Reached only by a value outside the enum, which is treated as linear.
  return t;
}

// Returns string literals, so the caller never frees them; a value outside the enum gives "?", not
// null.
const char* EaseName(Ease ease) {
  switch (ease) {
    case Ease::Linear:
      return "Linear";
    case Ease::InSine:
      return "InSine";
    case Ease::OutSine:
      return "OutSine";
    case Ease::InOutSine:
      return "InOutSine";
    case Ease::InQuad:
      return "InQuad";
    case Ease::OutQuad:
      return "OutQuad";
    case Ease::InOutQuad:
      return "InOutQuad";
    case Ease::InCubic:
      return "InCubic";
    case Ease::OutCubic:
      return "OutCubic";
    case Ease::InOutCubic:
      return "InOutCubic";
    case Ease::InQuart:
      return "InQuart";
    case Ease::OutQuart:
      return "OutQuart";
    case Ease::InOutQuart:
      return "InOutQuart";
    case Ease::InCirc:
      return "InCirc";
    case Ease::OutCirc:
      return "OutCirc";
    case Ease::InOutCirc:
      return "InOutCirc";
    case Ease::InBack:
      return "InBack";
    case Ease::OutBack:
      return "OutBack";
    case Ease::InOutBack:
      return "InOutBack";
    case Ease::InBounce:
      return "InBounce";
    case Ease::OutBounce:
      return "OutBounce";
    case Ease::InOutBounce:
      return "InOutBounce";
    case Ease::InElastic:
      return "InElastic";
    case Ease::OutElastic:
      return "OutElastic";
    case Ease::InOutElastic:
      return "InOutElastic";
    case Ease::Flash:
      return "Flash";
  }
  return "?";
}

}  // namespace engine
