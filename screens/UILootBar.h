#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "progression/CurrencyReason.h"

struct LootProfile;

// A currency counter of the menu HUD: it counts up (or down) to each new total of its loot, one
// change after another, and punches its icon and amount once per burst of changes.
class UILootBar final : public engine::Component {
 public:
  static constexpr float kCountDuration = 0.2f;
  static constexpr float kPunchDelay = 0.3f;
  static constexpr float kPunchDuration = 0.2f;
  static constexpr float kPunchScale = 0.3f;
  static constexpr int kPunchVibrato = 10;
  static constexpr float kPunchElasticity = 1;

  struct Fields {
    engine::Label* lootAmountText = nullptr;
    engine::Label* lootGenerationAmountText = nullptr;  // optional, kept hidden
    engine::Image* lootIcon = nullptr;
  };
  UILootBar() = default;
  explicit UILootBar(const Fields& fields)
      : _lootAmountText(fields.lootAmountText),
        _lootGenerationAmountText(fields.lootGenerationAmountText),
        _lootIcon(fields.lootIcon) {}

  // The counters' pattern "### ### ###" untrimmed: the pattern's two spaces are written even
  // where no digit precedes them ("  999", " 1 000", "1 234 567"); 0 is "0".
  static std::string FormatAmount(int64_t amount);

  void Init(const std::string& lootId);
  // Subscribes once to the player's loot changes.
  void RegisterEvents();
  // Unsubscribes; a running punch is killed.
  void UnRegisterEvents();
  void OnLootUpdated(const LootProfile& loot, int delta, CurrencyReason reason);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  const std::string& lootId() const { return _lootId; }
  int lastTargetAmount() const { return _lastTargetAmount; }
  bool isPunching() const { return _animationTween && _animationTween->IsActive(); }

 private:
  void ShowAmount(int amount);
  void Punch();

  engine::Ref<engine::Label> _lootAmountText;
  engine::Ref<engine::Label> _lootGenerationAmountText;
  engine::Ref<engine::Image> _lootIcon;
  std::string _lootId;
  engine::SequencePtr _animationTween;
  engine::SequencePtr _amountTextSequence;
  // Whether _amountTextSequence has started, after which it takes no more parts.
  bool _amountSequenceStarted = false;
  int _lastTargetAmount = 0;
};
