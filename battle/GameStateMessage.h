#pragma once

// The messages the game state machine hears through GameEvents::OnGameStateMessage: from the
// weapon selector (WeaponSelected, then WeaponConfirmed on a second tap of the same weapon), the
// battle input, the spawns' completion and the continue offer. A state reacts to the kinds it
// knows and drops the others.
class GameStateMessage {
 public:
  enum class Kind {
    WeaponSelected,
    WeaponConfirmed,
    UserTap,
    MonsterSpawned,
    GameOverContinueAccepted,
    GameOverContinueDeclined,
    HeroWeaponChange,
    StartGame,
    HeroAttackPhaseOver
  };

  virtual ~GameStateMessage() = default;
  Kind kind() const { return _kind; }

 protected:
  explicit GameStateMessage(Kind kind) : _kind(kind) {}

 private:
  Kind _kind;
};

// The player tapped a weapon; IsNewWeapon when it differs from the hero's current one.
class WeaponSelected final : public GameStateMessage {
 public:
  explicit WeaponSelected(bool isNewWeapon = false)
      : GameStateMessage(Kind::WeaponSelected), IsNewWeapon(isNewWeapon) {}
  bool IsNewWeapon;
};

// The tapped weapon is the one tapped just before; sent right after its WeaponSelected.
class WeaponConfirmed final : public GameStateMessage {
 public:
  WeaponConfirmed() : GameStateMessage(Kind::WeaponConfirmed) {}
};

// A tap on the board.
class UserTapMessage final : public GameStateMessage {
 public:
  UserTapMessage() : GameStateMessage(Kind::UserTap) {}
};

// The last monster, or the end chest, of a spawn has appeared.
class MonsterSpawnedMessage final : public GameStateMessage {
 public:
  MonsterSpawnedMessage() : GameStateMessage(Kind::MonsterSpawned) {}
};

class GameOverContinueAcceptedMessage final : public GameStateMessage {
 public:
  GameOverContinueAcceptedMessage() : GameStateMessage(Kind::GameOverContinueAccepted) {}
};

// Declined, or the offer ran out.
class GameOverContinueDeclinedMessage final : public GameStateMessage {
 public:
  GameOverContinueDeclinedMessage() : GameStateMessage(Kind::GameOverContinueDeclined) {}
};

// The hero's weapon changed; no state reacts.
class HeroWeaponChange final : public GameStateMessage {
 public:
  HeroWeaponChange() : GameStateMessage(Kind::HeroWeaponChange) {}
};

// Never sent.
class StartGameMessage final : public GameStateMessage {
 public:
  StartGameMessage() : GameStateMessage(Kind::StartGame) {}
};

// Never sent.
class HeroAttackPhaseOver final : public GameStateMessage {
 public:
  HeroAttackPhaseOver() : GameStateMessage(Kind::HeroAttackPhaseOver) {}
};
