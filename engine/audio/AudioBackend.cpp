/*
 * Turns back-end requests into Call entries appended to one list, without making a sound, so that
 * what the engine asked for can be read back in order. Apart from the pitch of music, fields an
 * operation has no argument for are stored as zero, false or an empty path, so op tells which of
 * them mean something. Of and Describe read the list without changing it.
 */
#include "engine/audio/AudioBackend.h"

namespace engine {

void RecordingAudioBackend::PlayVoice(int voice, const AudioClip& clip, float volume, float pitch,
                                      bool loop) {
  calls_.push_back({"PlayVoice", voice, clip.path(), volume, pitch, loop, 0});
}
void RecordingAudioBackend::StopVoice(int voice) {
  calls_.push_back({"StopVoice", voice, {}, 0, 0, false, 0});
}
void RecordingAudioBackend::PauseVoice(int voice) {
  calls_.push_back({"PauseVoice", voice, {}, 0, 0, false, 0});
}
void RecordingAudioBackend::ResumeVoice(int voice) {
  calls_.push_back({"ResumeVoice", voice, {}, 0, 0, false, 0});
}
void RecordingAudioBackend::SetVoiceVolume(int voice, float volume) {
  calls_.push_back({"SetVoiceVolume", voice, {}, volume, 0, false, 0});
}
void RecordingAudioBackend::SetVoicePitch(int voice, float pitch) {
  calls_.push_back({"SetVoicePitch", voice, {}, 0, pitch, false, 0});
}
void RecordingAudioBackend::PlayMusic(int music, const AudioClip& clip, float volume, bool loop,
                                      float fadeIn) {
  // Music has no pitch argument and is logged at normal speed, 1.
  calls_.push_back({"PlayMusic", music, clip.path(), volume, 1, loop, fadeIn});
}
void RecordingAudioBackend::StopMusic(int music, float fadeOut) {
  calls_.push_back({"StopMusic", music, {}, 0, 0, false, fadeOut});
}
void RecordingAudioBackend::PauseMusic() {
  calls_.push_back({"PauseMusic", 0, {}, 0, 0, false, 0});
}
void RecordingAudioBackend::ResumeMusic() {
  calls_.push_back({"ResumeMusic", 0, {}, 0, 0, false, 0});
}
void RecordingAudioBackend::SetMasterVolume(float volume) {
  calls_.push_back({"SetMasterVolume", 0, {}, volume, 0, false, 0});
}

std::vector<RecordingAudioBackend::Call> RecordingAudioBackend::Of(const std::string& op) const {
  // Matches are copied in call order, so the result outlives a later Clear; an op not recorded
  // gives an empty vector.
  std::vector<Call> out;
  for (const auto& c : calls_)
    if (c.op == op) out.push_back(c);
  return out;
}

std::string RecordingAudioBackend::Describe() const {
  std::string s;
  for (const auto& c : calls_) {
    s += c.op + " " + std::to_string(c.id);
    // An entry without a path ends after its id, as in "StopVoice 3".
    if (!c.clip.empty()) s += " " + c.clip;
    s += "\n";
  }
  return s;
}

}  // namespace engine
