/*
 * Plays music, effects and interface sounds through three audio sources on one object, and keeps
 * the global listener pause in step with the player loop. The static play calls look up the
 * instance and play nothing without one; the switches then decide whether a clip reaches its
 * source. Limited sounds pass through a counter per key, which Update lowers over time while it
 * also moves the music's pitch. Init has to run before this, as it makes the sources and reads the
 * switches.
 */
#include "shell/framework/SAudioManager.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/gui/Package.h"
#include "engine/gui/Root.h"
#include "shell/framework/LoadManager.h"
#include "shell/framework/PlayerPrefsMgr.h"
#include "shell/framework/SPlayer.h"
#include "shell/framework/Util.h"

namespace {

// The source stays silent until a Play or PlayOneShot call. ignorePause decides whether
// AudioListener::SetPause holds it: effects are made with false, music and interface sounds with
// true.
engine::AudioSource* MakePlayer(engine::Object& object, bool loop, bool ignorePause) {
  auto* player = object.AddComponent<engine::AudioSource>();
  player->SetPlayOnAwake(false);
  player->SetLoop(loop);
  player->SetPitch(1);
  player->SetIgnoreListenerPause(ignorePause);
  return player;
}

engine::AudioClipPtr LoadClip(const std::string& name) {
  return LoadManager::Load<engine::AudioClip>(name);
}

}  // namespace

void SAudioManager::Init() {
  // The engine's sources have no effect chains to keep or bypass, nor a mute of their own.
  _musicPlayer = MakePlayer(gameObject(), true, true);
  _soundPlayer = MakePlayer(gameObject(), false, false);
  _uiSoundPlayer = MakePlayer(gameObject(), false, true);
  _isMusicOpen = PlayerPrefsMgr::GetInt(S_PREF_MUSIC_OPEN, 1) == 1;
  _isSoundOpen = PlayerPrefsMgr::GetInt(S_PREF_SOUND_OPEN, 1) == 1;
}

void SAudioManager::Start() {
  if (!IsInstance()) return;
  ApplySoundState();
  SPlayer::listener().OnRunningChange(this, [this] { OnRunningChange(); });
}

void SAudioManager::OnDestroy() {
  if (!IsInstance()) return;
  SPlayer::listener().Remove(this);
  // The listener pause is global and outlasts this object, so one set for the loop has to be
  // lifted here, or the sources that follow it would stay held.
  if (_pausedForLoop) engine::AudioListener::SetPause(false);
}

void SAudioManager::ApplySoundState() {
  engine::gui::Root& root = engine::gui::Root::inst();
  if (_isSoundOpen) {
    root.EnableSound();
    // The UI root plays through a source of its own, which must also ignore the listener pause so
    // that interface sounds are still heard while the loop is halted.
    root.audioSource().SetIgnoreListenerPause(true);
  } else {
    root.DisableSound();
  }
}

void SAudioManager::OnRunningChange() {
  if (!SPlayer::isRunning()) {
    if (!_isSoundOpen) return;
    engine::AudioListener::SetPause(true);
    _pausedForLoop = true;
    return;
  }
  if (_isSoundOpen || _pausedForLoop) engine::AudioListener::SetPause(false);
  _pausedForLoop = false;
}

// --- music --------------------------------------------------------------------------------------

void SAudioManager::PlayMusic(const std::string& musicName) {
  engine::AudioClipPtr clip = LoadClip(musicName);
  if (!clip) {
    Util::LogError("AudioManager", {"PlayMusic not found audio:" + musicName});
    return;
  }
  PlayMusic(clip);
}

void SAudioManager::PlayMusic(const engine::AudioClipPtr& clip) {
  SAudioManager* self = instance();
  if (!self || !clip) return;
  self->_currentMusicName = clip->name();
  self->PlayMusicClip(clip);
}

void SAudioManager::PlayMusicClip(const engine::AudioClipPtr& clip) {
  // The clip is remembered before the checks, so music asked for while the switch is off starts
  // later, when SetIsMusicOpen(true) passes this clip back in.
  _currentMusicClip = clip;
  if (!_isMusicOpen || !_musicPlayer || !clip) return;
  _musicPlayer->Stop();
  _musicPlayer->SetClip(clip);
  _musicPlayer->Play();
  _isMusicPlaying = true;
}

void SAudioManager::StopMusic() {
  SAudioManager* self = instance();
  if (!self || !self->_isMusicPlaying) return;
  self->_musicPlayer->Stop();
  self->_isMusicPlaying = false;
}

const std::string& SAudioManager::currentMusicName() {
  static const std::string none;
  SAudioManager* self = instance();
  return self ? self->_currentMusicName : none;
}

void SAudioManager::MusicPitchTo(float value, float duration) {
  SAudioManager* self = instance();
  if (!self) return;
  TweenItem& t = self->_musicPitchTween;
  // A glide that cuts another short begins at the pitch reached so far, with no jump: one from 1
  // to 2 over 4 s, replaced after 1 s, hands over 1.25.
  t.startValue = t.curValue;
  t.endValue = value;
  t.duration = duration;
  t.passTime = 0;
  t.running = true;
}

// --- switches -----------------------------------------------------------------------------------

void SAudioManager::SetIsMusicOpen(bool open) {
  if (open == _isMusicOpen) return;
  _isMusicOpen = open;
  PlayerPrefsMgr::SetInt(S_PREF_MUSIC_OPEN, open ? 1 : 0);
  PlayerPrefsMgr::Save();
  if (open)
    PlayMusicClip(_currentMusicClip);
  else
    StopMusic();
}

void SAudioManager::SetIsSoundOpen(bool open) {
  if (open == _isSoundOpen) return;
  _isSoundOpen = open;
  PlayerPrefsMgr::SetInt(S_PREF_SOUND_OPEN, open ? 1 : 0);
  PlayerPrefsMgr::Save();
  ApplySoundState();
}

// --- sounds -------------------------------------------------------------------------------------

void SAudioManager::PlaySound(const std::string& soundName) { PlaySound(LoadClip(soundName)); }

void SAudioManager::PlaySound(const engine::AudioClipPtr& clip) {
  SAudioManager* self = instance();
  if (!self || !self->_isSoundOpen || !clip) return;
  self->_soundPlayer->PlayOneShot(clip);
}

void SAudioManager::PlayUISound(const std::string& soundName) { PlayUISound(LoadClip(soundName)); }

void SAudioManager::PlayUISound(const engine::AudioClipPtr& clip) {
  SAudioManager* self = instance();
  // _isPause is tested here but not in PlaySound: the effects source follows the listener pause
  // that Pause sets, while the interface source ignores it and would play on.
  if (!self || !self->_isSoundOpen || !clip || self->_isPause) return;
  self->_uiSoundPlayer->PlayOneShot(clip);
}

// Counts plays per key and reports whether the clip was started. With limit 2 and duration 1,
// plays at 0 s and 0.2 s bring the count to 2, one at 0.4 s is refused, and after 1 s Decay lowers
// the count to 1, so the next one plays.
bool SAudioManager::PlayLimited(std::map<std::string, LimitSoundItem>& table,
                                engine::AudioSource& player, const engine::AudioClipPtr& clip,
                                const std::string& key, float duration, int limit) {
  if (!_soundPlayer || !_isSoundOpen || _isPause || !clip) return false;
  auto it = table.find(key);
  if (it != table.end()) {
    LimitSoundItem& item = it->second;
    // The latest call's duration and limit replace the stored ones even if that call is then
    // refused, and Decay uses the new duration from then on.
    item.duration = duration;
    item.limit = limit;
    if (item.count >= item.limit) return false;
    ++item.count;
  } else {
    table.emplace(key, LimitSoundItem{0, 1, duration, limit});
  }
  player.PlayOneShot(clip);
  return true;
}

void SAudioManager::PlaySoundLimit(const engine::AudioClipPtr& clip, const std::string& key,
                                   float duration, int limit) {
  if (SAudioManager* self = instance())
    self->PlayLimited(self->_limitSounds, *self->_soundPlayer, clip, key, duration, limit);
}

void SAudioManager::PlaySoundLimit(const engine::AudioClipPtr& clip, float duration, int limit) {
  if (clip) PlaySoundLimit(clip, clip->name(), duration, limit);
}

void SAudioManager::PlaySoundLimit(const std::string& name, float duration, int limit) {
  engine::AudioClipPtr clip = LoadClip(name);
  if (!clip) {
    Util::LogError("AudioManager", {"not found audio:" + name});
    return;
  }
  // The count is kept under the name asked for, whereas the overload taking only a clip uses the
  // clip's own name; the two share a count only where these names are equal.
  PlaySoundLimit(clip, name, duration, limit);
}

void SAudioManager::PlayUISoundLimit(const engine::AudioClipPtr& clip, const std::string& key,
                                     float duration, int limit) {
  if (SAudioManager* self = instance())
    self->PlayLimited(self->_uiLimitSounds, *self->_uiSoundPlayer, clip, key, duration, limit);
}

void SAudioManager::PlayUISoundLimit(const engine::AudioClipPtr& clip, float duration, int limit) {
  if (clip) PlayUISoundLimit(clip, clip->name(), duration, limit);
}

void SAudioManager::PlayUISoundLimit(const std::string& name, float duration, int limit) {
  engine::AudioClipPtr clip = LoadClip(name);
  if (!clip) {
    Util::LogError("AudioManager", {"not found audio:" + name});
    return;
  }
  PlayUISoundLimit(clip, name, duration, limit);
}

// Only looks, without counting a play. A key not yet played is allowed; the switches and the pause
// are not considered.
bool SAudioManager::Allow(const std::map<std::string, LimitSoundItem>& table,
                          const std::string& key) {
  auto it = table.find(key);
  return it == table.end() || it->second.count < it->second.limit;
}

bool SAudioManager::AllowPlaySoundLimit(const std::string& key) {
  SAudioManager* self = instance();
  return !self || Allow(self->_limitSounds, key);
}

bool SAudioManager::AllowPlaySoundLimit(const engine::AudioClipPtr& clip) {
  return clip && AllowPlaySoundLimit(clip->name());
}

bool SAudioManager::AllowPlayUISoundLimit(const std::string& key) {
  SAudioManager* self = instance();
  return !self || Allow(self->_uiLimitSounds, key);
}

bool SAudioManager::AllowPlayUISoundLimit(const engine::AudioClipPtr& clip) {
  return clip && AllowPlayUISoundLimit(clip->name());
}

void SAudioManager::PlayUiPackageSound(const std::string& url) {
  SAudioManager* self = instance();
  if (!self || !self->_isSoundOpen || self->_isPause) return;
  const engine::gui::PackageItem* item = engine::gui::Package::GetItemByURL(url);
  if (item && item->type == engine::gui::PackageItem::Type::Sound)
    engine::gui::Root::inst().PlaySound(url);
}

void SAudioManager::Pause() {
  SAudioManager* self = instance();
  if (!self || self->_isPause) return;
  self->_isPause = true;
  // The music source ignores the listener pause, so it is paused by itself; SetPause alone would
  // leave it playing.
  self->_musicPlayer->Pause();
  engine::AudioListener::SetPause(true);
}

void SAudioManager::Resume() {
  SAudioManager* self = instance();
  if (!self || !self->_isPause) return;
  self->_isPause = false;
  self->_musicPlayer->UnPause();
  engine::AudioListener::SetPause(false);
}

// --- the frame ----------------------------------------------------------------------------------

void SAudioManager::Decay(std::map<std::string, LimitSoundItem>& table, float dt) {
  // Each call frees at most one play per key and then restarts the timer, dropping the excess:
  // with duration 0.5 and steps of 0.2 a play is freed at 0.6. Entries stay in the table at count
  // 0, which is why the count is kept from going negative.
  for (auto& [key, item] : table) {
    item.passTime += dt;
    if (item.passTime < item.duration) continue;
    item.count = std::max(0, item.count - 1);
    item.passTime = 0;
  }
}

void SAudioManager::Update() {
  if (!IsInstance()) return;
  const float dt = engine::Time::deltaTime();
  Decay(_limitSounds, dt);
  Decay(_uiLimitSounds, dt);
  TweenItem& t = _musicPitchTween;
  if (!t.running || !_musicPlayer) return;
  t.passTime += dt;
  if (t.passTime >= t.duration) {
    // Clamping makes the last step land on endValue, and a duration of 0 skips the division below.
    // From 1 to 0.5 over 2 s, the pitch after 0.5 s is 1 + 0.25 x -0.5 = 0.875.
    t.passTime = t.duration;
    t.running = false;
  }
  t.curValue = t.duration > 0
                   ? t.startValue + (t.passTime / t.duration) * (t.endValue - t.startValue)
                   : t.endValue;
  _musicPlayer->SetPitch(t.curValue);
}
