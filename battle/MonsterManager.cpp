/*
 * Runs the monsters of a battle: it spawns them, counts their rounds and leads them through each
 * turn. PrepareMonsterTurn sorts the living into attackers and walkers. StartMonsterAttackingPhase
 * starts a single attack, and UpdateAttackingMonsters, called again and again, starts the next
 * when that one is over. StartMonsterMovingPhase sends the walkers off and UpdateMovingMonsters
 * strikes out those that have come to rest. Being ready to attack is a flag on the monster, set at
 * a round's end or on arrival at the first layer and read when the next turn is prepared.
 */
#include "battle/MonsterManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/Cell.h"
#include "battle/CharacterAttackingPhase.h"
#include "battle/CharacterEvents.h"
#include "battle/CharacterEyeAttackingPhase.h"
#include "battle/CharacterLeechAttackingPhase.h"
#include "battle/CharacterSpiderAttackingPhase.h"
#include "battle/GridCircle.h"
#include "battle/Monster.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "foundation/tables/MonsterConfig.h"
#include "foundation/tables/MonsterConfigs.h"
#include "foundation/utils/MonoExtensions.h"
#include "progression/GameEvents.h"
#include "progression/Reward.h"
#include "progression/RewardFactory.h"

namespace {
constexpr int kMonsterLayer = 10;

// Fisher-Yates on the engine's seeded source, so a battle replays the same.
template <class T>
void SeededShuffle(std::vector<T>& list) {
  // The partner may be the element itself, as k runs from 0 to n - 1; leaving that out would make
  // some orders impossible. Lists of one or none draw no random number.
  for (size_t n = list.size(); n > 1; --n) {
    const auto k = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(n)));
    std::swap(list[k], list[n - 1]);
  }
}

}  // namespace

MonsterManager::MonsterManager(const MonsterConfigs* monsterConfigs, RewardFactory* rewardFactory,
                               CharacterEvents& characterEvents, GameEvents& gameEvents,
                               Character& hero, GridCircle& grid, bool isChestUnlocked)
    : _monsterConfigs(monsterConfigs),
      _rewardFactory(rewardFactory),
      _characterEvents(characterEvents),
      _gameEvents(gameEvents),
      _hero(&hero),
      _grid(grid),
      _isChestUnlocked(isChestUnlocked) {
  // The returned handles are kept because the destructor needs them to take these handlers off
  // again.
  _roundEnded = _gameEvents.RoundEndedEvent.Add([this] { OnRoundEnded(); });
  _roundStarted = _gameEvents.RoundStartedEvent.Add([this](int round) { OnRoundStarted(round); });
  _waitingToAttack = _characterEvents.WaitingToAttackEvent.Add(
      [this](Character* figure) { OnWaitingToAttack(figure); });
}

MonsterManager::~MonsterManager() {
  // The hubs may outlive the manager: leave no handler pointing at it.
  _gameEvents.RoundEndedEvent.Remove(_roundEnded);
  _gameEvents.RoundStartedEvent.Remove(_roundStarted);
  _characterEvents.WaitingToAttackEvent.Remove(_waitingToAttack);
}

// Level 0 leaves the row's values as they are; level 3 gives 1.6.
float MonsterManager::StatBoostFor(int monsterLevel) {
  return 1.0f + 0.2f * static_cast<float>(monsterLevel);
}

// Levels 0 and 1 cost the weapon 1, levels 2 and 3 cost 2, and so on, one more for every two
// levels. Chests cost 1 at any level.
int MonsterManager::WeaponWearFor(const MonsterConfig& row, int monsterLevel) {
  if (row.IsChest()) return 1;
  return static_cast<int>(std::ceil(static_cast<float>(monsterLevel + 1) * 0.5f));
}

Monster* MonsterManager::SpawnMonster(float delay, Cell* cell, const MonsterConfig& monsterConfig,
                                      int monsterLevel, std::function<void()> after, int /*i*/) {
  std::vector<const Reward*> rewards;
  if (_rewardFactory) {
    for (const std::string& id : monsterConfig.RewardIdHit) {
      if (id.empty()) continue;
      if (std::unique_ptr<Reward> reward = _rewardFactory->Create(id)) {
        // The raw pointer is taken before ownership moves to _ownedRewards; the other way round it
        // would be null.
        rewards.push_back(reward.get());
        _ownedRewards.push_back(std::move(reward));
      }
    }
  }
  Monster* monster =
      Monster::Create(monsterConfig, rewards, _characterEvents, StatBoostFor(monsterLevel),
                      WeaponWearFor(monsterConfig, monsterLevel));
  // A failed spawn uses up no number and never calls after.
  if (!monster) return nullptr;
  if (engine::Object* shape = monster->gameObject().FindChild("WeaponShape"))
    shape->SetActive(false);
  if (cell) {
    const engine::Vec3 p = cell->ToMapPos();
    monster->SetPosition(p.x, p.y);
  }
  monster->SetTag("Monster");
  // Comes after the placing, since the direction to the hero depends on where the monster stands.
  if (Character* hero = _hero.get()) monster->LookAt(hero->GetPosition());
  monster->SetCollisionLayer(kMonsterLayer);
  monster->gameObject().SetName(monsterConfig.Id + "_" + std::to_string(_spawnCount));
  if (cell) monster->SetCurrentCell(cell);
  _monsters.emplace_back(monster);
  ++_spawnCount;

  engine::Object& object = monster->gameObject();
  // Grows from nothing once the delay is over, but is already listed and on its cell, so it counts
  // as alive from the start.
  object.SetLocalScale({0, 0, 0});
  // The callback holds the hub rather than the manager, so it does not touch a manager that is
  // gone when the tween ends.
  GameEvents* hub = &_gameEvents;
  engine::Tweens::Scale(object, 1.0f, AppearDuration)
      ->SetDelay(delay)
      .OnComplete([hub, after = std::move(after)] {
        hub->OnMonsterSpawned();
        if (after) after();
      });
  return monster;
}

Monster* MonsterManager::SpawnChest(int monsterLevel, float delay, Cell* cell,
                                    std::function<void()> after) {
  if (!_monsterConfigs) return nullptr;
  // The locked chest is a row of its own, so the choice here also decides its stats and rewards.
  const MonsterConfig* row = _monsterConfigs->GetConfig(
      _isChestUnlocked ? MonsterConfigs::MONSTER_CHEST : MonsterConfigs::MONSTER_CHEST_LOCKED);
  if (!row) return nullptr;
  return SpawnMonster(delay, cell, *row, monsterLevel, std::move(after));
}

void MonsterManager::OnRoundStarted(int /*round*/) {
  for (const engine::Ref<Monster>& m : _monsters)
    if (Monster* monster = m.get()) monster->OnRoundStarted();
}

void MonsterManager::OnRoundEnded() {
  const Character* hero = _hero.get();
  const bool heroPetrified = hero && hero->IsPetrified();
  // A copy: a monster that dies here stays listed until the next cleaning.
  const std::vector<engine::Ref<Monster>> monsters = _monsters;
  for (const engine::Ref<Monster>& ref : monsters) {
    Monster* m = ref.get();
    if (!m) continue;
    // Counted before the checks, so the round just ended is included. With an attack every 3
    // rounds the monster gets ready at turns 3, 6 and 9; with a life of 5 it goes at turn 5.
    m->IncreaseLifeTurn();
    const int t = m->TotalLifeTurn();
    const int n = m->AttackEachRoundCount();
    // An eye whose turn falls while the hero is petrified misses it and waits for the next
    // multiple. A count of 0 or less is ruled out first, which also avoids a division by zero.
    if (n > 0 && t % n == 0 && !(m->IsTheEye() && heroPetrified)) m->SetWaitingToAttack();
    const int life = m->LifeDurationRoundCount();
    if (life > 0 && !m->IsDead() && t >= life) m->ScaleToHideAndKill(0);
  }
}

void MonsterManager::OnWaitingToAttack(Character* figure) {
  Character* hero = _hero.get();
  // The event can concern any figure, so the hero is filtered out and only monsters turn.
  if (!figure || !hero || !figure->IsMonster()) return;
  figure->LookAt(hero->GetPosition());
}

void MonsterManager::CleanMonsters() {
  // A dead monster, or one without a cell, stays until its animation is over, so that its exit can
  // finish playing.
  auto gone = [](const engine::Ref<Monster>& ref) {
    Monster* m = ref.get();
    return !m || ((m->IsDead() || !m->CurrentCell) && !m->IsAnimating());
  };
  // Objects are destroyed while the list still refers to them; after the erase there would be no
  // way to reach them.
  for (const engine::Ref<Monster>& ref : _monsters)
    if (Monster* m = ref.get(); m && gone(ref)) engine::Object::Destroy(&m->gameObject());
  std::erase_if(_monsters, gone);
}

void MonsterManager::PrepareMonsterTurn() {
  _movingMonsters.clear();
  _attackingMonsters.clear();
  _waitingMonsters.clear();
  // Cleaning comes before the copy, so figures that have finished dying are not sorted into the
  // new turn.
  CleanMonsters();
  _waitingMonsters = _monsters;
  for (const engine::Ref<Monster>& ref : _waitingMonsters) {
    Monster* m = ref.get();
    if (!m || m->IsDead()) continue;
    if (m->IsWaitingToAttack()) {
      // Ready monsters attack from the first layer, or from any layer if ranged, and do not walk
      // this turn. Other ready ones keep walking to get there.
      const bool onFirstLayer = m->CurrentCell && m->CurrentCell->Layer == 0;
      if (onFirstLayer || m->IsRangedAttack()) {
        _attackingMonsters.push_back(ref);
        continue;
      }
      // Too many attempts turn the monster back, and the count restarts so that it can come
      // forward again later.
      if (m->HasReachedAttackAttemptMax()) {
        m->SetMovingBackward();
        m->ResetAttackAttemptCount();
      } else {
        m->SetMovingForward();
      }
    }
    _movingMonsters.push_back(ref);
  }
}

// Drops attackers that cannot act until one starts, then returns, so attacks play one after
// another. The rest are shuffled again on each pass, so their order is not fixed in advance.
void MonsterManager::StartMonsterAttackingPhase() {
  Character* hero = _hero.get();
  while (true) {
    SeededShuffle(_attackingMonsters);
    if (_attackingMonsters.empty()) return;
    Monster* m = _attackingMonsters.front().get();
    if (!m || m->IsDead() || !m->CurrentCell) {
      _attackingMonsters.erase(_attackingMonsters.begin());
      continue;
    }
    // An eye does not attack a petrified hero: it loses this attack and takes up its former
    // walking direction. It does not join the walkers, so it stays put this turn.
    if (m->IsTheEye() && hero && hero->IsPetrified()) {
      _attackingMonsters.erase(_attackingMonsters.begin());
      m->ResetAttackAttemptCount();
      if (m->WasGoingBackward())
        m->SetMovingBackward();
      else
        m->SetMovingForward();
      continue;
    }
    CharacterAttackingPhase* phase = nullptr;
    if (m->IsLeech())
      phase = &m->gameObject().AddComponent<CharacterLeechAttackingPhase>()->Init(*m);
    else if (m->IsTheEye())
      phase = &m->gameObject().AddComponent<CharacterEyeAttackingPhase>()->Init(*m);
    else if (m->IsSpider())
      phase = &m->gameObject().AddComponent<CharacterSpiderAttackingPhase>()->Init(*m);
    else
      phase = &m->gameObject().AddComponent<CharacterAttackingPhase>()->Init(*m);
    m->SetAttackingPhase(phase);
    std::vector<engine::Ref<Character>> targets{engine::Ref<Character>(hero)};
    // The hero is listed twice, giving the salamander two targets in one attack.
    if (m->IsSalamander()) targets.emplace_back(hero);
    m->SetAttackTargets(std::move(targets));
    m->StartAttack();
    return;
  }
}

void MonsterManager::UpdateAttackingMonsters() {
  if (_attackingMonsters.empty()) return;
  Monster* first = _attackingMonsters.front().get();
  // The attacker keeps its place at the front until it is idle with no target left. A destroyed
  // one reads as null and is passed, so the queue cannot get stuck on it.
  if (first && !(first->IsIdle && !first->CurrentAttackTarget)) return;
  _attackingMonsters.erase(_attackingMonsters.begin());
  StartMonsterAttackingPhase();
}

void MonsterManager::StartMonsterMovingPhase() {
  int k = 0;
  GameEvents* hub = &_gameEvents;
  auto announce = [&k, hub] {
    // The first walker is announced at once, the second after one interval, the third after two.
    // Only walks that really start take a number.
    const float delay = MoveNoticeInterval * static_cast<float>(k++);
    if (delay <= 0)
      hub->OnMonsterMoved();
    else
      MonoExtensions::Execute(delay, [hub] { hub->OnMonsterMoved(); });
  };
  // Backwards, so that an erase shifts only entries already handled.
  for (size_t i = _movingMonsters.size(); i-- > 0;) {
    Monster* m = _movingMonsters[i].get();
    if (!m || m->IsDead() || !m->CurrentCell) {
      _movingMonsters.erase(_movingMonsters.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // A walk interrupted earlier is taken up again; no new path is worked out for it.
    if (m->HasOngoingMovement()) {
      m->ResumeMovementPause();
      announce();
      continue;
    }
    const std::vector<MoveDirection> steps = m->CurrentMoveDirection();
    Cell* dest = _grid.FindCell(m->CurrentCell, steps);
    // Without a valid goal the monster stays where it is, and UpdateMovingMonsters removes it from
    // the list once it is idle.
    if (!dest) {
      engine::Log::Warning(m->Name() + " is trying to move on an invalid cell.");
    } else if (dest == m->CurrentCell) {
      // Pause and Skip end on the monster's own cell but are still carried out as a path; an empty
      // path or any other way back to the same cell is just a wait.
      if (!steps.empty() &&
          (steps.front() == MoveDirection::Pause || steps.front() == MoveDirection::Skip)) {
        dest->AddIncoming(*m);
        m->MoveToPath(steps);
        announce();
      } else if (!m->IsChest()) {
        engine::Log::Info(m->Name() + " is trying to move on the same cell, just wait here.");
      }
    } else if (!dest->IsOccupied()) {
      dest->AddIncoming(*m);
      m->MoveToPath(steps);
      announce();
    }
  }
}

void MonsterManager::UpdateMovingMonsters() {
  for (size_t i = _movingMonsters.size(); i-- > 0;) {
    Monster* m = _movingMonsters[i].get();
    const auto at = _movingMonsters.begin() + static_cast<std::ptrdiff_t>(i);
    if (!m || m->IsDead() || !m->CurrentCell) {
      _movingMonsters.erase(at);
      continue;
    }
    // Still on its way, so it stays listed and is looked at again on the next call.
    if (!m->IsIdle) continue;
    const int layer = m->CurrentCell->Layer;
    // At the outer edge there is no further way back, so the monster turns forward, unless it is
    // ready to attack.
    if (layer == GridCircle::LastLayer && m->MovePatternState() != MovePatternState::GoingForward &&
        !m->IsWaitingToAttack())
      m->SetMovingForward();
    // Monsters without an attack rhythm get ready on reaching the first layer; those with one are
    // left to OnRoundEnded.
    if (layer == GridCircle::FirstLayer && m->AttackEachRoundCount() <= 0 && m->CanAttack())
      m->SetWaitingToAttack();
    _movingMonsters.erase(at);
  }
}

void MonsterManager::HandleMonstersAttack() {
  // Loops over a copy, so the loop stays valid if handling an attack changes the list.
  for (const engine::Ref<Monster>& ref : std::vector<engine::Ref<Monster>>(_monsters)) {
    Monster* m = ref.get();
    if (m && !m->IsDead() && m->IsAttacking && !m->CurrentAttackTarget) m->HandleAttackState();
  }
}

bool MonsterManager::AreMonstersMoving() const {
  // Attacks come first: walkers waiting for them to finish do not count as moving yet.
  return !_movingMonsters.empty() && !AreMonstersAttacking();
}

bool MonsterManager::AreMonstersAllDead() const {
  for (const engine::Ref<Monster>& ref : _monsters) {
    const Monster* m = ref.get();
    // A locked chest does not keep the battle going, though GetAliveMonsterCount does count it.
    // With nothing listed the answer is true.
    if (m && !m->IsDead() && m->CurrentCell && !m->IsLockedChest()) return false;
  }
  return true;
}

int MonsterManager::GetAliveMonsterCount() const {
  int count = 0;
  for (const engine::Ref<Monster>& ref : _monsters)
    if (const Monster* m = ref.get(); m && !m->IsDead() && m->CurrentCell) ++count;
  return count;
}

bool MonsterManager::IsThereNonIdleMonsters() const {
  for (const engine::Ref<Monster>& ref : _monsters)
    if (const Monster* m = ref.get(); m && !m->IsDead() && !m->IsIdle) return true;
  return false;
}

bool MonsterManager::IsThereChest() const {
  for (const engine::Ref<Monster>& ref : _monsters)
    if (const Monster* m = ref.get(); m && m->IsChest() && m->CurrentCell && !m->IsDead())
      return true;
  return false;
}

void MonsterManager::HideAllTargetsOverMonsters() {
  for (const engine::Ref<Monster>& ref : _monsters)
    if (Monster* m = ref.get(); m && !m->IsDead() && m->CurrentCell) m->HideTarget();
}

void MonsterManager::PushAllMonstersBack(int layerCount) {
  for (const engine::Ref<Monster>& ref : std::vector<engine::Ref<Monster>>(_monsters))
    if (Monster* m = ref.get(); m && !m->IsDead()) m->OnDamageTaken(layerCount);
}

void MonsterManager::KillAndExpulseAllMonsters() {
  // Raised once for the whole sweep, before the first monster falls.
  _gameEvents.OnMonsterExpulsed();
  // Each one takes exactly its remaining hit points, with no attacker or weapon named. It stays
  // listed until CleanMonsters.
  for (const engine::Ref<Monster>& ref : std::vector<engine::Ref<Monster>>(_monsters))
    if (Monster* m = ref.get(); m && !m->IsDead()) m->TakeDamage(nullptr, nullptr, m->HP(), {});
}

void MonsterManager::HideChests() {
  // Acts on every living monster in the list, whatever its kind.
  for (const engine::Ref<Monster>& ref : std::vector<engine::Ref<Monster>>(_monsters))
    if (Monster* m = ref.get(); m && !m->IsDead()) m->ScaleToHideAndKill(0);
}

// Includes dead monsters not yet cleaned up. The plain pointers do not notice a later destruction,
// so they are for immediate use.
std::vector<Monster*> MonsterManager::GetMonsters() const {
  std::vector<Monster*> out;
  for (const engine::Ref<Monster>& ref : _monsters)
    if (Monster* m = ref.get()) out.push_back(m);
  return out;
}
