#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

class UIGameHUD;

// The battle intro on the object tagged "GameIntroBox": the HUD's top parts slide back in, a
// spent chest key flies into the chest, which unlocks, then the level texts and the wave count
// slide in, stay about four seconds and slide out, and the intro is over.
class UIGameIntroPanel final : public engine::Component {
 public:
  static constexpr const char* kTag = "GameIntroBox";
  static constexpr const char* kChestUnlockState = "chestUnlock";

  struct Fields {
    UIGameHUD* gameTopHud = nullptr;
    engine::RectTransform* topText = nullptr;
    engine::RectTransform* bottomText = nullptr;
    engine::RectTransform* waveCountBox = nullptr;
    engine::RectTransform* keyUnlockingChestAnchor = nullptr;
    engine::RectTransform* key = nullptr;
    engine::Image* keyOverlay = nullptr;
    engine::Animator* chestAnimator = nullptr;
    engine::Label* waveCountText = nullptr;
  };
  UIGameIntroPanel() = default;
  explicit UIGameIntroPanel(const Fields& fields);

  // Hides the texts, the wave-count box and the key.
  void Awake() override;
  void OnDestroy() override;

  void SetWaveCount(int waveCount);
  void StartAnim(bool canUnlockChest);
  bool IsAnimOver() const { return _isAnimOver; }

  // The parts, for the HUD's template and tests.
  void SetGameTopHud(UIGameHUD* hud);
  engine::Label* waveCountText() const { return _waveCountText.get(); }
  engine::RectTransform* topText() const { return _topText.get(); }
  engine::RectTransform* bottomText() const { return _bottomText.get(); }
  engine::RectTransform* waveCountBox() const { return _waveCountBox.get(); }
  engine::RectTransform* key() const { return _key.get(); }
  engine::Animator* chestAnimator() const { return _chestAnimator.get(); }

 private:
  void OnHUDShown(bool canUnlockChest);
  void StartKeyAnimation();
  void OnKeyArrived();
  void OnIntroReady();
  void SetTextsEnabled(bool enabled);

  engine::Ref<UIGameHUD> _gameTopHud;
  engine::Ref<engine::RectTransform> _topText;
  engine::Ref<engine::RectTransform> _bottomText;
  engine::Ref<engine::RectTransform> _waveCountBox;
  engine::Ref<engine::RectTransform> _keyUnlockingChestAnchor;
  engine::Ref<engine::RectTransform> _key;
  engine::Ref<engine::Image> _keyOverlay;
  engine::Ref<engine::Animator> _chestAnimator;
  engine::Ref<engine::Label> _waveCountText;
  bool _isAnimOver = false;
  // The timeline of the texts, made and filled when the intro is ready (a sequence takes its
  // parts before it starts).
  engine::SequencePtr _introTween;
  float _topX = 0, _bottomX = 0, _boxX = 0;
  float _topWidth = 0, _bottomWidth = 0, _boxWidth = 0;
};
