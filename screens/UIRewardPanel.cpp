/*
 * Fills a full-screen panel from one reward and plays its opening as a chain of tweens. Show
 * resets whatever the last reward left behind, picks texts, picture and colours by the reward's
 * concrete type, pushes the panel if needed and starts the first box tween. That tween's
 * completion starts the second, whose completion calls Reveal, the step that turns on the title,
 * picture, rays and particles. A tap either completes the pending box tweens or, once revealed,
 * stops the effects and hides the panel. One panel serves many rewards, so _onStack, the tween
 * handles and the tap label's active state must stay in step.
 */
#include "screens/UIRewardPanel.h"

#include <cctype>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "foundation/App.h"
#include "foundation/tables/HeroConfig.h"
#include "foundation/tables/HeroConfigs.h"
#include "foundation/tables/LootConfig.h"
#include "foundation/tables/LootConfigs.h"
#include "foundation/tables/WeaponConfig.h"
#include "foundation/tables/WeaponConfigs.h"
#include "foundation/tables/WeaponRangeType.h"
#include "foundation/utils/Extensions.h"
#include "progression/Reward.h"
#include "progression/RewardFreeCoins.h"
#include "progression/RewardHero.h"
#include "progression/RewardLoot.h"
#include "progression/RewardWeapon.h"
#include "screens/MenuEvents.h"
#include "screens/UIAppCanvas.h"
#include "screens/UIGameButton.h"
#include "screens/UIMenuStack.h"

namespace {

using engine::Color;

// Hex colours parsed each time a card is coloured: from and to are the ends of the card's
// gradient, shade tints the labels below the title.
struct CardColors {
  const char* from;
  const char* to;
  const char* shade;
};

// clang-format off
constexpr CardColors kDefaultColors{"#c38f6d", "#f4d4b1", "#c38e6c"};
constexpr CardColors kShortColors  {"#de742d", "#f7c740", "#df762d"};
constexpr CardColors kMediumColors {"#df335c", "#f0865a", "#df345c"};
constexpr CardColors kLongColors   {"#499a7f", "#6fc3ce", "#499a7f"};
constexpr CardColors kHeroColors   {"#be5d88", "#ef91ad", "#be5d88"};
// clang-format on

CardColors RangeColors(WeaponRangeType range) {
  switch (range) {
    case WeaponRangeType::Short:
      return kShortColors;
    case WeaponRangeType::Medium:
      return kMediumColors;
    case WeaponRangeType::Long:
      return kLongColors;
    default:
      return kDefaultColors;
  }
}

// The name table is offset by one, so a range of -1 reads entry 0 and a range of 0 reads entry 1.
// Anything below -1 wraps to a huge index and, like a value past the end, gives "Invalid".
std::string RangeName(WeaponRangeType range) {
  const size_t index = static_cast<size_t>(static_cast<int>(range) + 1);
  if (index >= kWeaponRangeTypeNames.size()) return "Invalid";
  return std::string(kWeaponRangeTypeNames[index]);
}

// Works byte by byte; the unsigned char cast is needed because toupper is undefined for negative
// values other than EOF.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

void SetActive(engine::Component* c, bool active) {
  if (c) c->gameObject().SetActive(active);
}

// Null until the App exists, so each caller checks the result before raising an event.
MenuEvents* Events() { return App::IsCreated() ? App::Instance().MenuEvents() : nullptr; }

}  // namespace

UIRewardPanel::UIRewardPanel(const Fields& fields)
    : _titleText(fields.titleText),
      _itemText(fields.itemText),
      _amountText(fields.amountText),
      _itemImage(fields.itemImage),
      _buttonClose(fields.buttonClose),
      _tapToContinueLabel(fields.tapToContinueLabel),
      _rayImage(fields.rayImage),
      _fxPivot(fields.fxPivot),
      _particles(fields.particles),
      _rewardBoxTransform(fields.rewardBoxTransform),
      _rewardBoxHiddenTransform(fields.rewardBoxHiddenTransform),
      _cardBackgroundGradient(fields.cardBackgroundGradient),
      _backgroundGradient(fields.backgroundGradient) {}

// Returns null when the template cannot be instantiated or has no UIRewardPanel on it. Without a
// canvas the object is created with no parent.
UIRewardPanel* UIRewardPanel::Create() {
  UIAppCanvas* canvas = engine::Object::FindObjectOfType<UIAppCanvas>();
  engine::Object* o =
      engine::Resources::Instantiate(kTemplate, canvas ? &canvas->gameObject() : nullptr);
  if (!o) return nullptr;
  o->SetActive(false);
  return o->GetComponent<UIRewardPanel>();
}

void UIRewardPanel::Awake() {
  UIMenu::Awake();
  if (UIGameButton* close = _buttonClose.get()) {
    Extensions::OnClick(*close, this, &UIRewardPanel::OnCloseButtonClicked);
    close->ActivateOnBackKey();
  }
  // Looked up once here; if no active object of that name exists at this point, Reveal skips the
  // flash.
  if (engine::Object* effects = engine::Object::FindActive(kFullScreenEffects))
    _fullScreenImage = effects->GetComponent<engine::Image>();
}

// Clearing the flag makes the next Show push the panel again instead of refilling it in place.
void UIRewardPanel::OnPop() { _onStack = false; }

// The tap label doubles as the revealed flag: Show turns it off and Reveal turns it on.
bool UIRewardPanel::isRevealed() const {
  engine::Object* label = _tapToContinueLabel.get();
  return label && label->activeSelf();
}

// The shade is only stored here, so this must run before Show recolours the labels under the
// title.
void UIRewardPanel::SetCardColors(const char* from, const char* to, const char* shade) {
  if (engine::Image* card = _cardBackgroundGradient.get())
    card->SetGradient(Extensions::ToColor(from), Extensions::ToColor(to));
  _titleShade = Extensions::ToColor(shade);
}

bool UIRewardPanel::Show(const Reward& reward, std::function<void(Color, Color)> setColor) {
  if (reward.RewardType() == RewardType::list)
    engine::Log::Warning("RewardList should has been handled before we try to display them!");

  const bool unlocked = reward.HasUnlockedSomething;
  const Color from = Extensions::ToColor(unlocked ? kUnlockedFrom : kRegularFrom);
  const Color to = Extensions::ToColor(unlocked ? kUnlockedTo : kRegularTo);
  if (engine::Image* background = _backgroundGradient.get()) background->SetGradient(from, to);
  // Called before the reward's kind is known, so the listener gets the colours even for a reward
  // that is not pushed.
  if (setColor) setColor(from, to);

  std::string kind;
  std::string title;
  // Reset for every reward, because only weapons and heroes set a count; for the others it stays 0
  // and Reveal leaves the amount blank.
  _cardCountTarget = 0;
  if (engine::Label* amount = _amountText.get()) amount->SetText("");
  SetCardColors(kDefaultColors.from, kDefaultColors.to, kDefaultColors.shade);
  std::string picture;

  if (const auto* loot = dynamic_cast<const RewardLoot*>(&reward)) {
    picture = kPicturePrefix + loot->LootId();
    kind = loot->ToString();
    // A missing row only leaves the title empty; whether the panel is pushed depends on kind, not
    // on title.
    const LootConfig* row = LootConfigs::Instance().GetConfig(loot->LootId());
    title = row ? row->Title : std::string();
  }
  if (const auto* coins = dynamic_cast<const RewardFreeCoins*>(&reward)) {
    picture = std::string(kPicturePrefix) + "lootCoin";
    kind = coins->ToString();
    const LootConfig* row = LootConfigs::Instance().GetConfig("lootCoin");
    title = row ? row->Title : std::string();
  }
  if (const auto* weapon = dynamic_cast<const RewardWeapon*>(&reward)) {
    picture = kPicturePrefix + weapon->WeaponId;
    // A weapon without a row has nothing to show; it is reported below like an unknown kind.
    if (const WeaponConfig* row = WeaponConfigs::Instance().GetConfig(weapon->WeaponId)) {
      kind = RangeName(row->RangeType) + " Range";
      title = row->Title;
      const CardColors colors = RangeColors(row->RangeType);
      SetCardColors(colors.from, colors.to, colors.shade);
    }
    _cardCountTarget = weapon->CardCount;
  }
  if (const auto* hero = dynamic_cast<const RewardHero*>(&reward)) {
    SetCardColors(kHeroColors.from, kHeroColors.to, kHeroColors.shade);
    picture = kPicturePrefix + hero->HeroId;
    kind = "Hero";
    const HeroConfig* row = HeroConfigs::Instance().GetConfig(hero->HeroId);
    title = row ? row->Name : std::string();
    _cardCountTarget = hero->CardCount;
  }
  if (engine::Image* image = _itemImage.get(); image && !picture.empty()) image->SetSprite(picture);
  if (engine::Label* item = _itemText.get()) item->SetText(kind);

  if (engine::Label* titleLabel = _titleText.get()) {
    titleLabel->SetText(Upper(title));
    // The search returns the title label too, hence the comparison that lets it keep its own
    // colour while the labels below it take the shade.
    for (engine::Label* label :
         titleLabel->gameObject().GetComponentsInChildren<engine::Label>(true)) {
      label->SetText(Upper(label->text()));
      if (label != titleLabel) label->SetColor(_titleShade);
    }
  }

  // An empty kind means no branch above could describe the reward. It is logged and not pushed,
  // but a panel already on the stack stays there and Show still returns true.
  if (kind.empty()) {
    engine::Log::Warning("Can't handle reward type: " + reward.ToString());
  } else if (!_onStack) {
    _onStack = true;
    UIMenu::Show();
  }

  // Back to the closed state: everything Reveal turns on for the reward must be off while the box
  // plays, and the label must be off so that a tap skips ahead instead of closing.
  if (engine::ParticleSystem* particles = _particles.get()) {
    particles->Stop();
    particles->Clear();
    particles->gameObject().SetActive(false);
  }
  SetActive(_titleText.get(), false);
  SetActive(_rewardBoxTransform.get(), false);
  if (engine::Object* label = _tapToContinueLabel.get()) label->SetActive(false);
  // A refill in place drops the box animation of the reward before.
  for (engine::TweenPtr* t : {&_rewardHiddenBoxTweenPart1, &_rewardHiddenBoxTweenPart2})
    if (*t) {
      engine::TweenPtr tween = std::move(*t);
      tween->Kill();
    }

  if (MenuEvents* events = Events()) events->OnWeaponUnlockTranslated();
  StartHiddenBoxPart1();
  return _onStack;
}

// Both box tweens together take 1.65 seconds: 0.25 of delay and 0.4 of growing here, then 0.5 of
// delay and 0.5 of shrinking in part 2. Reveal is called only from the end of part 2, so the chain
// depends on the hidden box being set.
void UIRewardPanel::StartHiddenBoxPart1() {
  engine::RectTransform* box = _rewardBoxHiddenTransform.get();
  if (!box) return;
  engine::Object& o = box->gameObject();
  o.SetActive(false);
  o.SetLocalScale({0.05f, 0.05f, 0.05f});
  // The callbacks hold Refs and test them when they run, since the box or the panel may be gone by
  // then.
  engine::Ref<engine::Object> ref(&o);
  _rewardHiddenBoxTweenPart1 = engine::Tweens::Scale(o, 1.25f, 0.4f);
  _rewardHiddenBoxTweenPart1->SetEase(engine::Ease::OutElastic, 1.7f, 0.5f)
      .SetDelay(0.25f)
      .OnStart([ref] {
        // The box stays inactive through the delay, so its tiny starting scale is not seen.
        if (engine::Object* b = ref.get()) b->SetActive(true);
      })
      .OnComplete([self = engine::Ref<UIRewardPanel>(this)] {
        if (UIRewardPanel* panel = self.get()) panel->StartHiddenBoxPart2();
      });
}

void UIRewardPanel::StartHiddenBoxPart2() {
  engine::RectTransform* box = _rewardBoxHiddenTransform.get();
  if (!box) return;
  engine::Object& o = box->gameObject();
  engine::Ref<engine::Object> ref(&o);
  _rewardHiddenBoxTweenPart2 = engine::Tweens::Scale(o, 0.2f, 0.5f);
  _rewardHiddenBoxTweenPart2->SetDelay(0.5f)
      .OnStart([] {
        if (MenuEvents* events = Events()) events->OnWeaponUnlockTranslated();
      })
      .OnComplete([self = engine::Ref<UIRewardPanel>(this), ref] {
        // The contents are revealed first and the shrunken box is switched off after; the box has
        // its own Ref, so it is hidden even if the panel is gone.
        if (UIRewardPanel* panel = self.get()) panel->Reveal();
        if (engine::Object* b = ref.get()) b->SetActive(false);
      });
}

void UIRewardPanel::Reveal() {
  SetActive(_titleText.get(), true);

  if (engine::Image* flash = _fullScreenImage.get()) {
    flash->SetEnabled(true);
    engine::Ref<engine::Image> ref(flash);
    // The flash holds for 0.05 seconds and fades out over 0.08. The fade leaves the image
    // transparent, so its colour goes back to white for the next flash.
    engine::UiTweens::Fade(*flash, 0, 0.08f)->SetDelay(0.05f).OnComplete([ref] {
      if (engine::Image* image = ref.get()) {
        image->SetEnabled(false);
        image->SetColor(Color::white());
      }
    });
  }

  if (engine::RectTransform* box = _rewardBoxTransform.get()) {
    engine::Object& o = box->gameObject();
    // Starts oversized at 2 and springs down to its resting scale of 1.5.
    o.SetLocalScale({2, 2, 2});
    o.SetActive(true);
    engine::Tweens::Scale(o, 1.5f, 0.32f)->SetEase(engine::Ease::OutElastic);
  }

  // From here on isRevealed is true and the next tap closes the panel.
  if (engine::Object* label = _tapToContinueLabel.get()) label->SetActive(true);
  if (MenuEvents* events = Events())
    events->OnWeaponUnlockRevealed(_fxPivot ? &_fxPivot->gameObject() : nullptr);

  SetActive(_rayImage.get(), true);
  if (engine::ParticleSystem* particles = _particles.get()) {
    particles->gameObject().SetActive(true);
    particles->Play();
  }

  if (_cardCountTarget > 0) {
    if (engine::Label* amount = _amountText.get()) {
      amount->SetText("");
      engine::Ref<engine::Label> ref(amount);
      // Counts from 1 to the target between 0.25 and 0.55 seconds after the reveal; a target of 5
      // ends on ×5. The escaped bytes are the multiplication sign in UTF-8.
      engine::Tweens::Int(1, _cardCountTarget, 0.3f,
                          [ref](int n) {
                            if (engine::Label* label = ref.get())
                              label->SetText("\xC3\x97" + std::to_string(n));
                          })
          ->SetDelay(0.25f)
          .SetTarget(*amount);
      engine::Object& o = amount->gameObject();
      engine::Ref<engine::Object> oref(&o);
      // The punch begins at 0.5 seconds, as the count is about to end, and the scale is set back
      // to exactly 1 afterwards.
      engine::Tweens::PunchScale(o, {0.6f, 0.6f, 0.6f}, 0.2f, 10, 1)
          ->SetDelay(0.5f)
          .OnComplete([oref] {
            if (engine::Object* label = oref.get()) label->SetLocalScale({1, 1, 1});
          });
    }
  }

  // The rays turn without end, one full turn every 3 seconds, so a reveal after a refill in place
  // keeps the running tween. OnKill empties the handle, which lets a later reveal start a new one.
  if (!_rayTweener) {
    if (engine::RectTransform* rays = _rayImage.get()) {
      _rayTweener =
          engine::Tweens::LocalRotate(rays->gameObject(), -360, 3, engine::RotateMode::Beyond360);
      _rayTweener->SetEase(engine::Ease::Linear)
          .SetLoops(-1, engine::LoopType::Incremental)
          .OnKill([self = engine::Ref<UIRewardPanel>(this)] {
            if (UIRewardPanel* panel = self.get()) panel->_rayTweener.reset();
          });
    }
  }
}

void UIRewardPanel::OnCloseButtonClicked() {
  if (isRevealed()) {
    if (_rayTweener) {
      // The local copy keeps a handle on the tween while Kill runs, because the OnKill callback
      // resets the member.
      engine::TweenPtr rays = _rayTweener;
      rays->Kill(true);
      _rayTweener.reset();
    }
    SetActive(_rayImage.get(), false);
    if (engine::ParticleSystem* particles = _particles.get()) {
      particles->Stop();
      particles->gameObject().SetActive(false);
    }
    Hide();
    return;
  }
  // The order matters: completing part 1 runs its callback, which creates part 2, and the next
  // block then completes that one too, so a single tap reaches Reveal. Each handle is moved out
  // first, so the member is already empty when the callbacks run.
  if (_rewardHiddenBoxTweenPart1) {
    engine::TweenPtr part1 = std::move(_rewardHiddenBoxTweenPart1);
    part1->Complete();
  }
  if (_rewardHiddenBoxTweenPart2) {
    engine::TweenPtr part2 = std::move(_rewardHiddenBoxTweenPart2);
    part2->Complete();
  }
}
