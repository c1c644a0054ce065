/*
 * Shows the amount of one loot and counts it up or down when it changes. Init picks the loot and
 * subscribes; OnLootUpdated then queues a count in _amountTextSequence and starts a punch of the
 * icon and text in _animationTween. The two run independently: disabling the bar stops the punch
 * and the subscription, while the count is killed only on destroy. _lastTargetAmount is the amount
 * the queued counts will end on, which can be ahead of the figure on screen.
 */
#include "screens/UILootBar.h"

#include "engine/tween/Tweens.h"
#include "foundation/App.h"
#include "foundation/tables/LootProfile.h"
#include "progression/LootData.h"
#include "progression/LootEvents.h"
#include "progression/Player.h"
#include "progression/PlayerLootManager.h"

namespace {

// Null before the app or its player exists, so callers check it; this also lets OnDisable and
// OnDestroy run when the app is gone.
PlayerLootManager* Loot() {
  if (!App::IsCreated()) return nullptr;
  Player* player = App::Instance().Player();
  return player ? &player->LootManager() : nullptr;
}

}  // namespace

std::string UILootBar::FormatAmount(int64_t amount) {
  if (amount == 0) return "0";
  const bool negative = amount < 0;
  const std::string digits = std::to_string(negative ? -amount : amount);
  const size_t n = digits.size();
  // The last two groups of three digits, each behind one of the pattern's spaces; whatever is
  // left goes before them.
  const std::string last = n > 3 ? digits.substr(n - 3) : digits;
  // 1234567 splits into "1", "234" and "567" and gives "1 234 567". Groups that have no digits
  // stay empty but keep their space, so 1234 gives " 1 234". Above nine digits the first group
  // just grows: 1234567890 gives "1234 567 890".
  const std::string middle = n > 6 ? digits.substr(n - 6, 3) : n > 3 ? digits.substr(0, n - 3) : "";
  const std::string first = n > 6 ? digits.substr(0, n - 6) : "";
  return (negative ? "-" : "") + first + " " + middle + " " + last;
}

void UILootBar::Init(const std::string& lootId) {
  _lootId = lootId;
  if (engine::Image* icon = _lootIcon.get()) icon->SetSprite("UI/" + lootId);
  if (PlayerLootManager* loot = Loot()) _lastTargetAmount = loot->GetLoot(lootId).Amount();
  ShowAmount(_lastTargetAmount);
  RegisterEvents();
  if (engine::Label* generation = _lootGenerationAmountText.get())
    generation->gameObject().SetActive(false);
}

void UILootBar::RegisterEvents() {
  // Init and OnEnable can both get here; removing first keeps the bar subscribed once, so a change
  // is not counted twice.
  UnRegisterEvents();
  if (PlayerLootManager* loot = Loot())
    loot->Events().LootUpdatedEvent.Add(this, &UILootBar::OnLootUpdated);
}

void UILootBar::UnRegisterEvents() {
  PlayerLootManager* loot = Loot();
  if (!loot) return;
  loot->Events().LootUpdatedEvent.Remove(this, &UILootBar::OnLootUpdated);
  if (_animationTween) _animationTween->Kill();
  _animationTween.reset();
}

void UILootBar::OnEnable() {
  // Before Init there is no loot to follow, and Init registers by itself.
  if (!_lootId.empty()) RegisterEvents();
}

void UILootBar::OnDisable() { UnRegisterEvents(); }

void UILootBar::OnDestroy() {
  UnRegisterEvents();
  if (_amountTextSequence) _amountTextSequence->Kill();
  _amountTextSequence.reset();
}

void UILootBar::ShowAmount(int amount) {
  if (engine::Label* text = _lootAmountText.get()) text->SetText(FormatAmount(amount));
}

void UILootBar::OnLootUpdated(const LootProfile& loot, int delta, CurrencyReason) {
  if (loot.LootId != _lootId || delta == 0) return;
  engine::Ref<UILootBar> self(this);
  engine::TweenPtr count =
      engine::Tweens::Int(_lastTargetAmount, loot.Amount, kCountDuration, [self](int value) {
        if (UILootBar* bar = self.get()) bar->ShowAmount(value);
      });
  count->SetTarget(*this);
  if (!_amountTextSequence || !_amountTextSequence->IsActive() || _amountSequenceStarted) {
    // A sequence takes parts only before it starts: a change that comes while the counter
    // runs waits in a sequence of its own for the one running to end.
    const float wait = _amountTextSequence && _amountTextSequence->IsActive()
                           ? _amountTextSequence->Duration() - _amountTextSequence->Elapsed()
                           : 0.0f;
    engine::SequencePtr sequence = engine::Sequence::Create();
    sequence->SetTarget(*this);
    if (wait > 0) sequence->AppendInterval(wait);
    // Weak, because a sequence whose own callbacks held it strongly would keep itself alive. The
    // comparison with the current sequence stops one that was replaced from marking or clearing
    // its successor.
    std::weak_ptr<engine::Sequence> weak = sequence;
    sequence->OnStart([self, weak] {
      UILootBar* bar = self.get();
      if (bar && bar->_amountTextSequence == weak.lock()) bar->_amountSequenceStarted = true;
    });
    sequence->OnComplete([self, weak] {
      UILootBar* bar = self.get();
      if (bar && bar->_amountTextSequence == weak.lock()) bar->_amountTextSequence.reset();
    });
    _amountTextSequence = sequence;
    _amountSequenceStarted = false;
  }
  _amountTextSequence->Append(count);
  _lastTargetAmount = loot.Amount;
  // One punch at a time: changes that come while it runs only add to the count.
  if (!_animationTween) Punch();
}

void UILootBar::Punch() {
  engine::Image* icon = _lootIcon.get();
  engine::Label* text = _lootAmountText.get();
  if (!icon || !text) return;
  const engine::Vec3 punch{kPunchScale, kPunchScale, kPunchScale};
  _animationTween = engine::Sequence::Create();
  _animationTween->SetTarget(*this);
  _animationTween->AppendInterval(kPunchDelay)
      .Append(engine::Tweens::PunchScale(icon->gameObject(), punch, kPunchDuration, kPunchVibrato,
                                         kPunchElasticity))
      .Join(engine::Tweens::PunchScale(text->gameObject(), punch, kPunchDuration, kPunchVibrato,
                                       kPunchElasticity));
  engine::Ref<UILootBar> self(this);
  _animationTween->OnComplete([self] {
    UILootBar* bar = self.get();
    if (!bar) return;
    // Puts the scale back to exactly 1, so the next punch starts from the normal size.
    if (engine::Image* i = bar->_lootIcon.get()) i->gameObject().SetLocalScale({1, 1, 1});
    if (engine::Label* t = bar->_lootAmountText.get()) t->gameObject().SetLocalScale({1, 1, 1});
    bar->_animationTween.reset();
  });
}
