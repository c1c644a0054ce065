/*
 * Free functions shared by pages that show upgradable items. They keep no state of their own: the
 * running tween and the last slider value belong to the caller and are passed by reference. Widget
 * pointers may be null, in which case that part is skipped.
 */
#include "screens/UIPageKit.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "foundation/App.h"
#include "foundation/tables/LootProfile.h"
#include "progression/Player.h"
#include "progression/PlayerLootManager.h"
#include "screens/UIGameButton.h"

namespace UIPageKit {

Player* ThePlayer() { return App::IsCreated() ? App::Instance().Player() : nullptr; }

void SetText(engine::Label* label, std::string text) {
  if (label) label->SetText(std::move(text));
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string CoinPrice(int amount) { return LootProfile::Create("lootCoin", amount).ToString(); }

void ApplyUpgradeButton(UIGameButton* button, engine::Label* priceText, bool maxed,
                        bool cardObjectiveReached, int price) {
  // The checks run from the strongest refusal to the weakest: top level, then cards, then coins.
  // The price text is set before the button is tested, so a label without a button still gets its
  // price.
  if (maxed) {
    SetText(priceText, kMaxed);
    if (button) {
      button->SetInteractable(false);
      button->SetDisabledExplanation(kMaxLevelReached);
    }
    return;
  }
  SetText(priceText, CoinPrice(price));
  if (!button) return;
  if (!cardObjectiveReached) {
    button->SetInteractable(false);
    button->SetDisabledExplanation(kNeedMoreCards);
    return;
  }
  // Without a player the button is not interactable. The coins explanation is set in either case,
  // replacing one left by an earlier call.
  Player* player = ThePlayer();
  button->SetInteractable(player && player->LootManager().CanAfford("lootCoin", price));
  button->SetDisabledExplanation(kNotEnoughCoins);
}

void MoveCardSlider(engine::Slider* slider, engine::TweenPtr& tween, float& lastValue, float target,
                    float duration) {
  // The handle is moved to a local first, which keeps the tween alive while Complete runs, since
  // its completion callback resets the caller's handle.
  if (engine::TweenPtr running = std::move(tween); running && running->IsActive())
    running->Complete();
  if (slider) {
    // -1 marks "no value shown yet", so the caller must start lastValue at exactly -1 to get the
    // first value without a move.
    if (lastValue == -1) {
      slider->SetValue(target);
    } else {
      engine::TweenPtr move = engine::UiTweens::Value(*slider, target, duration);
      // The handle lives in the component that owns the slider; the tween outlives neither.
      engine::TweenPtr* handle = &tween;
      move->OnComplete([handle] { handle->reset(); });
      tween = move;
    }
  }
  // Stored at once and not when the move ends, and even without a slider, so the next call counts
  // as a change.
  lastValue = target;
}

void InsertArrow(engine::Sequence& sequence, float at, engine::Object* arrow, float rise,
                 float duration) {
  if (!arrow) return;
  engine::Ref<engine::Object> target(arrow);
  const engine::Vec3 start = arrow->position();
  engine::TweenPtr move = engine::Tweens::MoveY(*arrow, start.y + rise, duration);
  // With a start height of 10 and a rise of 5 the arrow climbs to 15 and is then put back at 10,
  // so the next level-up starts from the same place.
  move->OnComplete([target, start] {
    if (engine::Object* o = target.get()) o->SetPosition(start);
  });
  sequence.Insert(at, move);
  if (engine::Image* image = arrow->GetComponent<engine::Image>())
    sequence.Insert(at, engine::UiTweens::Fade(*image, 0, duration));
}

}  // namespace UIPageKit
