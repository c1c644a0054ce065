#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

class Player;
class UIGameButton;

// What the collection pages (heroes, weapons) and their details popups share: the player
// while the application root lives, the upgrade button's rules, the card slider's move and the
// rising arrows of a level-up.
namespace UIPageKit {

inline constexpr const char* kMaxed = "MAXED";
inline constexpr const char* kMaxLevelReached = "Max level reached!";
inline constexpr const char* kNeedMoreCards = "You need more cards";
inline constexpr const char* kNotEnoughCoins = "You don't have enough coins!";

// Null once the application root is gone (the scene outlives it during a reset).
Player* ThePlayer();
void SetText(engine::Label* label, std::string text);
// ASCII upper case; the tables' titles are ASCII.
std::string Upper(std::string_view text);
// The coin price as shown on an upgrade button: "1 500<sprite=3>"; 0 shows the sprite alone.
std::string CoinPrice(int amount);

// At the top level "MAXED" and not interactable; otherwise the coin price, interactable only
// with the cards collected and the coins held, each refusal with its own explanation.
void ApplyUpgradeButton(UIGameButton* button, engine::Label* priceText, bool maxed,
                        bool cardObjectiveReached, int price);

// Completes a running move first; with no previous value (-1) the slider is set at once,
// otherwise it moves there over duration (the handle is dropped at the end).
void MoveCardSlider(engine::Slider* slider, engine::TweenPtr& tween, float& lastValue, float target,
                    float duration);

// An upgrade arrow at `at` in the sequence: up by rise over duration, back to its start at the
// end, its image fading out meanwhile.
void InsertArrow(engine::Sequence& sequence, float at, engine::Object* arrow, float rise,
                 float duration);

}  // namespace UIPageKit
