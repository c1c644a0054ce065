/*
 * Plays looping music and one-off jingles from a table of clips that Init fills by name. Requests
 * for battle music pass through PlayGameMusic, which drops repeats by comparing with the
 * remembered state, then reach PlayMusic or PlayJingle, where the player's setting is checked. The
 * id of the last music started links those two, since a jingle has to silence it.
 */
#include "screens/GameMusicManager.h"

#include <vector>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Music.h"
#include "engine/core/Log.h"
#include "foundation/App.h"
#include "foundation/utils/Extensions.h"
#include "progression/Player.h"
#include "progression/PlayerSettingsManager.h"

// Of two clips with the same name, the later one loaded is kept.
void GameMusicManager::Init() {
  for (const engine::AudioClipPtr& clip : engine::ClipLibrary::Get().LoadAll("Music"))
    _musics.insert_or_assign(clip->name(), clip);
}

bool GameMusicManager::IsMusicOn() const {
  // Tested first so that asking about music does not touch the App instance before it exists.
  if (!App::IsCreated()) return false;
  const Player* player = App::Instance().Player();
  return player && player->SettingsManager().MusicEnabled();
}

void GameMusicManager::PlayMusicMenu() {
  // Cleared so that the next battle request is not taken for a repeat and dropped.
  _currentGameMusic = GameMusic::None;
  static const std::vector<std::string> kMenuMusics = {"musicMenu"};
  PlayMusic(Extensions::Pick(kMenuMusics), true);
}

void GameMusicManager::PlayGameMusic(GameMusic music) {
  // Keeps a track that is already playing from starting again at its beginning.
  if (music == _currentGameMusic) return;
  switch (music) {
    case GameMusic::None:
      engine::Music::StopAll();
      break;
    case GameMusic::Battle:
      PlayMusic("musicBattle", true);
      break;
    case GameMusic::BattleBoss:
      PlayMusic("musicBattleBoss", true);
      break;
    case GameMusic::BattleWin:
      PlayJingle("musicWinBattle");
      break;
    case GameMusic::BattleLost:
      PlayJingle("musicBattleLost");
      break;
  }
  // Remembering a battle music that did not play would stop it from ever starting once music
  // is switched on again (the pause panel asks for the battle music then).
  if (music == GameMusic::None || IsMusicOn()) _currentGameMusic = music;
}

void GameMusicManager::PlayMusic(std::string_view assetName, bool looping) {
  if (!IsMusicOn()) return;
  auto it = _musics.find(assetName);
  if (it == _musics.end()) {
    engine::Log::Warning("Can't play music with filename of: " + std::string(assetName));
    return;
  }
  _lastAudioIdPlayed = engine::Music::Play(it->second, 1, looping, kFade, kFade);
}

void GameMusicManager::PlayJingle(std::string_view assetName) {
  if (!IsMusicOn()) return;
  auto it = _musics.find(assetName);
  if (it == _musics.end()) return;
  // The id may belong to music that is no longer there, so it is looked up before being stopped.
  if (engine::Music::Has(_lastAudioIdPlayed)) engine::Music::Stop(_lastAudioIdPlayed);
  engine::Music::PlaySound(it->second);
}

void GameMusicManager::StopMusic() {
  _currentGameMusic = GameMusic::None;
  engine::Music::StopAll();
}

void GameMusicManager::PauseMusic() { engine::Music::PauseAll(); }

void GameMusicManager::ResumeMusic() { engine::Music::ResumeAll(); }

void GameMusicManager::OnApplicationPause(bool paused) {
  if (paused)
    PauseMusic();
  else
    ResumeMusic();
}
