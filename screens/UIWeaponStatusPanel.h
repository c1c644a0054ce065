#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class Player;

// The HUD's banner that slides in for a moment when one of the player's weapons breaks
// ("BROKEN!", with a white flash of the screen) or is repaired ("REPAIRED!").
class UIWeaponStatusPanel final : public engine::Component {
 public:
  static constexpr float kSlideDuration = 0.25f;
  static constexpr float kOverlayAlpha = 65.0f / 255.0f;
  static constexpr float kOverlayInDuration = 0.1875f;
  static constexpr float kOverlayOutDuration = 0.225f;
  static constexpr float kShowDuration = 1.2f;
  static constexpr float kFlashDuration = 0.08f;
  // The scene's white flash, used when the template names none.
  static constexpr const char* kFullScreenEffects = "FullScreenEffects";

  struct Fields {
    engine::Label* statusText = nullptr;
    engine::Image* overlayImage = nullptr;
    engine::Image* weaponImage = nullptr;
    engine::Image* fullScreenImage = nullptr;  // optional: else the scene's "FullScreenEffects"
  };
  UIWeaponStatusPanel() = default;
  explicit UIWeaponStatusPanel(const Fields& fields);

  void Awake() override;
  void OnDestroy() override;

  // Hears the player's weapon repairs and breakage (once, however often called).
  void RegisterEvents();
  void UnregisterEvents();

  void OnWeaponRepaired(const std::string& weaponId, int repairedAmount, bool skipFX);
  void OnWeaponBroken(const std::string& weaponId);
  void AnimateWeaponRepaired(const std::string& weaponId);
  void AnimateWeaponBroken(const std::string& weaponId);
  void SetWeaponImage(const std::string& weaponId, bool isBroken);

  engine::Label* statusText() const { return _statusText.get(); }
  engine::Image* overlayImage() const { return _overlayImage.get(); }
  engine::Image* weaponImage() const { return _weaponImage.get(); }
  engine::Image* fullScreenImage();

 private:
  void Animate(bool isFlashing);
  engine::Routine AnimateCR(bool isFlashing);

  engine::Ref<engine::Label> _statusText;
  engine::Ref<engine::Image> _overlayImage;
  engine::Ref<engine::Image> _weaponImage;
  engine::Ref<engine::Image> _fullScreenImage;
  float _defaultImagePosX = 0;
  float _defaultTextPosX = 0;
  engine::SequencePtr _animationSequence;
  engine::Coroutine _animation;
  engine::Ref<Player> _player;
};
