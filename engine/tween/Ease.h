#pragma once

namespace engine {

// Easing curves: each maps a tween's progress t in [0, 1] to an eased progress with
// f(0) = 0 and f(1) = 1 (Back and Elastic overshoot in between).
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,  // parameter: overshoot
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
  InOutElastic,  // parameters: amplitude (>= 1) and period
  Flash,         // parameter: number of flashes
};

// The ease of a tween that sets none. Sequences default to Linear instead, so the timing of
// their parts stays as written.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Parameters of the parametric eases; the others ignore them.
inline constexpr float kDefaultOvershoot = 1.70158f;  // Back: about 10 % past the end
inline constexpr float kDefaultElasticAmplitude = 1.0f;
inline constexpr float kDefaultElasticPeriod = 0.3f;  // InOutElastic uses 1.5 x this when given 0
inline constexpr float kDefaultFlashCount = 1.0f;

struct EaseParams {
  float overshootOrAmplitude = kDefaultOvershoot;
  float period = 0;  // Elastic only; 0 picks the default
};

// The parameters SetEase(ease) gives: the overshoot for Back, amplitude and period for
// Elastic, one flash for Flash.
EaseParams DefaultEaseParams(Ease ease);

// Eased progress at t (clamped to [0, 1]).
//  - Back: overshoot s; InBack(t) = t^2 ((s + 1) t - s).
//  - Elastic: a decaying sine of the given period; amplitudes below 1 count as 1.
//  - Flash with n flashes: a smooth wave between 0 and 1 that reaches the end value n times,
//    the n-th time at t = 1 (n below 1 counts as 1; fractions are rounded).
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude, float period);
inline float EvaluateEase(Ease ease, float t) {
  const EaseParams p = DefaultEaseParams(ease);
  return EvaluateEase(ease, t, p.overshootOrAmplitude, p.period);
}

const char* EaseName(Ease ease);

}  // namespace engine
