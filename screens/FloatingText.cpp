/*
 * Makes a text from a template and lets a coroutine run its whole life. Each Create function goes
 * through Make, which instantiates the template and calls Init, and then starts RiseCR or GrowCR.
 * The coroutine starts a tween for the movement or growth, fades the label itself frame by frame,
 * and finally destroys the object. Returned pointers are therefore good only for the text's short
 * life.
 */
#include "screens/FloatingText.h"

#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"

// Together with FadeDuration this sets the lifetime. WhileMoving ends after 0.13 + 0.52 = 0.65 s,
// just past the 0.585 s move; AfterMoving starts fading 0.065 s after the move and ends at 0.95 s.
float FloatingText::FadeDelay(FloatingTextFadeOutType type) {
  return type == FloatingTextFadeOutType::WhileMoving ? 0.13f : 0.65f;
}

float FloatingText::FadeDuration(FloatingTextFadeOutType type) {
  return type == FloatingTextFadeOutType::WhileMoving ? 0.52f : 0.3f;
}

FloatingText* FloatingText::Make(const std::string& text, std::string_view templateName,
                                 engine::Vec3 startPosition, engine::Color color) {
  if (!engine::Resources::HasTemplate(templateName)) return nullptr;
  engine::Object* object = engine::Resources::Instantiate(templateName);
  FloatingText* floating = object ? object->GetComponent<FloatingText>() : nullptr;
  // The template must carry a FloatingText component; an instance without one is destroyed so that
  // it doesn't stay in the scene.
  if (!floating) {
    engine::Object::Destroy(object);
    return nullptr;
  }
  floating->Init(text, startPosition, color);
  return floating;
}

FloatingText* FloatingText::Create(const std::string& text, std::string_view templateName,
                                   engine::Vec3 startPosition, engine::Vec3 endPosition,
                                   FloatingTextFadeOutType fadeOut) {
  FloatingText* floating = Make(text, templateName, startPosition, engine::Color::white());
  if (floating) floating->StartCoroutine(floating->RiseCR(endPosition, fadeOut));
  return floating;
}

FloatingText* FloatingText::CreateGoingUp(const std::string& text, engine::Vec3 startPosition,
                                          engine::Color color) {
  return CreateGoingUp(text, startPosition, startPosition + engine::Vec3{0, 0.6f, 0}, color);
}

FloatingText* FloatingText::CreateGoingUp(const std::string& text, engine::Vec3 startPosition,
                                          engine::Vec3 endPosition, engine::Color startColor) {
  FloatingText* floating = Make(text, kTemplate, startPosition, startColor);
  if (floating)
    floating->StartCoroutine(floating->RiseCR(endPosition, FloatingTextFadeOutType::WhileMoving));
  return floating;
}

FloatingText* FloatingText::CreateScaleUp(const std::string& text, engine::Vec3 startPosition,
                                          engine::Color startColor) {
  FloatingText* floating = Make(text, kTemplate, startPosition, startColor);
  if (floating) floating->StartCoroutine(floating->GrowCR());
  return floating;
}

FloatingText& FloatingText::Init(const std::string& text, engine::Vec3 startPosition,
                                 engine::Color startColor) {
  if (engine::Label* label = _label.get()) {
    label->SetText(text);
    label->SetColor(startColor);
  }
  gameObject().SetPosition(startPosition);
  return *this;
}

engine::Routine FloatingText::RiseCR(engine::Vec3 endPosition, FloatingTextFadeOutType fadeOut) {
  const engine::Color from = _label ? _label->color() : engine::Color::white();
  // Only the alpha differs between the two colours, so the fade keeps the text's tint.
  engine::Color to = from;
  to.a = 0;
  // The move runs alongside the wait and the fade below; nothing waits for it to end.
  _movingTween = engine::Tweens::Move(gameObject(), endPosition, kMoveDuration);
  co_await engine::WaitForSeconds(FadeDelay(fadeOut));
  const float duration = FadeDuration(fadeOut);
  float timer = 0;
  for (;;) {
    timer += engine::Time::deltaTime();
    // The label is fetched anew each frame, as it may go away between frames. With WhileMoving, a
    // timer of 0.26 gives 0.26 / 0.52, half faded.
    if (engine::Label* label = _label.get())
      label->SetColor(engine::Color::Lerp(from, to, engine::Mathf::Clamp01(timer / duration)));
    // Tested after the colour is set, so the last step reaches zero alpha before the object goes.
    if (timer >= duration) break;
    co_await engine::NextFrame();
  }
  if (_movingTween && _movingTween->IsActive()) _movingTween->Kill();
  engine::Object::Destroy(&gameObject());
}

engine::Routine FloatingText::GrowCR() {
  const engine::Color from = _label ? _label->color() : engine::Color::white();
  engine::Color to = from;
  to.a = 0;
  _scalingTween = engine::Tweens::Scale(gameObject(), kGrowScale, kGrowDuration);
  _scalingTween->SetUpdate(engine::UpdateType::Unscaled);
  float timer = 0;
  for (;;) {
    co_await engine::NextFrame();
    // This clock is the game's while the tween's is not: with game time stopped the text still
    // grows, but neither fades nor ends.
    timer += engine::Time::deltaTime();
    // Fully faded as it ends.
    const float fade = (timer - kGrowFadeFrom) / (kGrowLifetime - kGrowFadeFrom);
    // Fade is negative until 1.35 s, which leaves the colour alone; at 1.425 s it is 0.075 / 0.15
    // = 0.5.
    if (engine::Label* label = _label.get(); label && fade > 0)
      label->SetColor(engine::Color::Lerp(from, to, engine::Mathf::Clamp01(fade)));
    if (timer >= kGrowLifetime) break;
  }
  if (_scalingTween && _scalingTween->IsActive()) _scalingTween->Kill();
  engine::Object::Destroy(&gameObject());
}

// Covers an object destroyed before its coroutine finishes, whose tween would otherwise still be
// running. A text starts only one of the two tweens, so the other pointer is null.
void FloatingText::OnDestroy() {
  if (_scalingTween && _scalingTween->IsActive()) _scalingTween->Kill();
  if (_movingTween && _movingTween->IsActive()) _movingTween->Kill();
}
