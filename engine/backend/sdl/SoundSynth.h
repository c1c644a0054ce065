#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// Placeholder sounds made from a clip's path, for clips with no sound file: the same path always
// gives the same samples. The kind comes from words in the path: music ("Music/" or "music")
// loops a short tune; hits, bombs and explosions are noise bursts; clicks, taps, buttons, coins
// and pickups are short blips; anything else is a falling tone. Mono, signed 16 bit.
enum class SynthKind : uint8_t { Tune, Noise, Blip, Tone };

SynthKind SynthKindFor(std::string_view path);
// seconds <= 0 picks the kind's own length.
std::vector<int16_t> SynthesizeClip(std::string_view path, int sampleRate, float seconds = 0);
// The samples as a RIFF WAVE file, which SDL_mixer converts to the device's format.
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int sampleRate);

}  // namespace engine
