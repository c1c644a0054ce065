/*
 * Turns a clip's path into repeatable mono samples and packs samples into WAV bytes. Words in the
 * lower-cased path pick one of four waveforms, while the hash of the path as written supplies
 * pitch, tune and noise seed. SynthesizeClip settles the kind first, since default length and
 * length cap depend on it, then fills the buffer in one pass through Put. EncodeWav needs the
 * sample rate used for synthesis, or the clip plays at another speed and pitch.
 */
#include "engine/backend/sdl/SoundSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/backend/sdl/SpriteCatalogue.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;

bool Has(const std::string& lower, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (lower.find(w) != std::string::npos) return true;
  return false;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Noise from the path's own generator: the game's engine::Random must not lose draws to sound.
struct Noise {
  uint32_t state;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

void Put(std::vector<int16_t>& out, size_t i, float v) {
  // Clamping first bounds the product to -32000..32000, so the narrowing cast cannot overflow.
  out[i] = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32000));
}

}  // namespace

// Words match anywhere in the path and the first group that matches wins: "sfx/CoinHit" is Noise
// through "hit", although it also holds "coin".
SynthKind SynthKindFor(std::string_view path) {
  const std::string p = Lower(path);
  if (p.rfind("music/", 0) == 0 || Has(p, {"music", "theme", "loop"})) return SynthKind::Tune;
  if (Has(p, {"hit", "bomb", "explo", "crash", "hurt", "break", "noise"})) return SynthKind::Noise;
  if (Has(p, {"click", "tap", "button", "coin", "pick", "collect", "ui"})) return SynthKind::Blip;
  return SynthKind::Tone;
}

std::vector<int16_t> SynthesizeClip(std::string_view path, int sampleRate, float seconds) {
  const SynthKind kind = SynthKindFor(path);
  if (seconds <= 0) {
    switch (kind) {
      case SynthKind::Tune:
        seconds = 4.0f;
        break;
      case SynthKind::Noise:
        seconds = 0.35f;
        break;
      case SynthKind::Blip:
        seconds = 0.12f;
        break;
      case SynthKind::Tone:
        seconds = 0.4f;
        break;
    }
  }
  seconds = std::min(seconds, kind == SynthKind::Tune ? 16.0f : 5.0f);
  const size_t n =
      std::max<size_t>(1, static_cast<size_t>(seconds * static_cast<float>(sampleRate)));
  std::vector<int16_t> out(n);
  const uint32_t h = SpriteCatalogue::Hash(path);
  const float rate = static_cast<float>(sampleRate);
  // A pentatonic degree from the hash keeps every placeholder in tune with the others.
  constexpr float kDegrees[] = {0, 2, 4, 7, 9};
  auto note = [&](int step) {
    const int octave = step / 5, degree = step % 5;
    // Five steps make an octave, counted up from 220 Hz: step 7 is octave 1, degree 2, so 4 + 12 =
    // 16 semitones, about 554 Hz.
    return 220.0f * std::exp2((kDegrees[degree] + 12.0f * static_cast<float>(octave)) / 12.0f);
  };
  const float base = note(static_cast<int>(h % 10));

  switch (kind) {
    case SynthKind::Tune: {
      // Eight notes per two seconds from the hash; each note rings and fades, so a loop is
      // seamless.
      const size_t noteLength = static_cast<size_t>(rate / 4);
      double phase = 0;
      for (size_t i = 0; i < n; ++i) {
        const size_t k = i / noteLength;
        // A note takes the low three bits of its own hash nibble, giving steps 2 to 9; the pattern
        // repeats after eight notes.
        const int step = static_cast<int>((h >> ((k % 8) * 4)) & 7u) + 2;
        const float t = static_cast<float>(i % noteLength) / rate;
        // Accumulating phase keeps the wave continuous where the pitch changes; time multiplied by
        // the new pitch would jump.
        phase += 2 * kPi * note(step) / rate;
        const float env = std::exp(-t * 6) * std::min(1.0f, t * 200);
        Put(out, i,
            0.25f * env *
                (std::sin(static_cast<float>(phase)) +
                 0.3f * std::sin(2 * static_cast<float>(phase))));
      }
      break;
    }
    case SynthKind::Noise: {
      // The low bit keeps the seed nonzero, because xorshift never leaves zero.
      Noise noise{h | 1u};
      float low = 0;
      for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        low += 0.25f * (noise.Next() - low);  // a little low-pass makes it a thud, not a hiss
        Put(out, i, 0.8f * low * std::exp(-t * 12));
      }
      break;
    }
    case SynthKind::Blip: {
      double phase = 0;
      for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        // Starts an octave above base and climbs: after 0.12 s the factor 1 + t * 4 is 1.48.
        phase += 2 * kPi * base * 2 * (1 + t * 4) / rate;
        Put(out, i,
            0.4f * std::exp(-t * 30) * (std::sin(static_cast<float>(phase)) > 0 ? 1.0f : -1.0f));
      }
      break;
    }
    case SynthKind::Tone: {
      double phase = 0;
      for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        // Dividing by seconds fits the slide to the clip's length, so it ends near 70% of base at
        // any duration.
        phase += 2 * kPi * base * (1 - 0.3f * t / seconds) / rate;
        Put(out, i,
            0.45f * std::exp(-t * 5) * std::min(1.0f, t * 400) *
                std::sin(static_cast<float>(phase)));
      }
      break;
    }
  }
  return out;
}

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int sampleRate) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  // The header is 12 bytes of RIFF, 24 of format chunk and 8 of data chunk header. The writers
  // share one cursor and never grow the buffer, so their sizes must add up to this.
  std::vector<uint8_t> out(44 + dataBytes);
  size_t at = 0;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(v >> (8 * i));
  };
  auto u16 = [&](uint16_t v) {
    out[at++] = static_cast<uint8_t>(v);
    out[at++] = static_cast<uint8_t>(v >> 8);
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(t[i]);
  };
  tag("RIFF");
  // Counts what follows this field: 44 - 8 header bytes plus the samples.
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<uint32_t>(sampleRate));
  u32(static_cast<uint32_t>(sampleRate) * 2);
  u16(2);
  u16(16);
  tag("data");
  u32(dataBytes);
  for (int16_t v : samples) u16(static_cast<uint16_t>(v));
  return out;
}

}  // namespace engine
