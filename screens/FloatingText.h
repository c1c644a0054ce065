#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"

enum class FloatingTextFadeOutType { WhileMoving = 0, AfterMoving = 1 };

// A short text over the battle board, a world-space label made from a template: it rises (or
// grows), fades and destroys its own object.
class FloatingText final : public engine::Component {
 public:
  static constexpr const char* kTemplate = "FloatingText";
  static constexpr const char* kTemplateDamage = "FloatingTextDamage";
  static constexpr const char* kTemplateHeal = "FloatingTextHeal";
  static constexpr float kMoveDuration = 0.585f;
  static constexpr float kGrowScale = 1.5f;
  static constexpr float kGrowDuration = 1.05f;
  static constexpr float kGrowFadeFrom = 1.35f;
  static constexpr float kGrowLifetime = 1.5f;

  explicit FloatingText(engine::Label* label = nullptr) : _label(label) {}

  // Rises from start to end in 0.585 s and fades as the fade type's timings say. Null when the
  // template is missing.
  static FloatingText* Create(const std::string& text, std::string_view templateName,
                              engine::Vec3 startPosition, engine::Vec3 endPosition,
                              FloatingTextFadeOutType fadeOut);
  static FloatingText* CreateGoingUp(const std::string& text, engine::Vec3 startPosition,
                                     engine::Color color);
  static FloatingText* CreateGoingUp(const std::string& text, engine::Vec3 startPosition,
                                     engine::Vec3 endPosition, engine::Color startColor);
  // Grows to 1.5 on the real clock (also while the game's time stands) and ends 1.5 s of game
  // time later.
  static FloatingText* CreateScaleUp(const std::string& text, engine::Vec3 startPosition,
                                     engine::Color startColor);

  // Wait before the fade and its length, by fade type.
  static float FadeDelay(FloatingTextFadeOutType type);
  static float FadeDuration(FloatingTextFadeOutType type);

  FloatingText& Init(const std::string& text, engine::Vec3 startPosition, engine::Color startColor);
  engine::Label* label() const { return _label.get(); }

  void OnDestroy() override;

 private:
  static FloatingText* Make(const std::string& text, std::string_view templateName,
                            engine::Vec3 startPosition, engine::Color color);
  engine::Routine RiseCR(engine::Vec3 endPosition, FloatingTextFadeOutType fadeOut);
  engine::Routine GrowCR();

  engine::Ref<engine::Label> _label;
  engine::TweenPtr _movingTween;
  engine::TweenPtr _scalingTween;
};
