/*
 * Builds the small scene that main loads for --demo: world objects first, then a canvas with
 * labels and a button. BuildDemo creates it all in one pass, using MakeSprite and MakeLabel for
 * the repeated parts. Afterwards two pieces of code here keep changing it: Spin turns the weapons'
 * parent, and the button's handler counts taps and rewrites two labels.
 */
#include "app/DemoScene.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::Vec3;

// Turns its object, so a frame shows that the loop runs.
class Spin final : public engine::Component {
 public:
  explicit Spin(float degreesPerSecond) : speed_(degreesPerSecond) {}
  // Scaling by the frame's time keeps the speed independent of the frame rate: at 30 degrees per
  // second a frame of 0.02 s adds 0.6 degrees, and a full turn takes 12 s.
  void Update() override {
    gameObject().SetLocalRotation(gameObject().localRotation() +
                                  speed_ * engine::Time::deltaTime());
  }

 private:
  float speed_;
};

// The position is local, so a sprite given a parent moves as that parent turns. The component is
// returned for extras such as the monsters' flip and tint.
engine::SpriteRenderer* MakeSprite(const std::string& name, const std::string& sprite, Vec3 at,
                                   float size, int order, Object* parent = nullptr) {
  Object* o = Object::Create(name, parent);
  o->SetLocalPosition(at);
  auto* s = o->AddComponent<engine::SpriteRenderer>();
  s->SetSprite(sprite);
  s->SetSize({size, size});
  s->SetSortingOrder(order);
  return s;
}

engine::Label* MakeLabel(Object& parent, const std::string& name, const std::string& text, Vec2 pos,
                         Vec2 size, float fontSize) {
  auto* rt = engine::RectTransform::Create(name, &parent);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  auto* label = rt->gameObject().AddComponent<engine::Label>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  return label;
}

void BuildDemo() {
  // World: a camera 10 units tall, the hero in the middle of a ring, a few weapons around it.
  Object* cam = Object::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->SetLocalPosition({0, 0, -10});
  cam->AddComponent<engine::Camera>()->SetOrthographicSize(8);

  MakeSprite("Hero", "Characters/hero00", {0, 0.5f, 0}, 2.2f, 2);
  Object* orbit = Object::Create("Orbit");
  orbit->AddComponent<Spin>(30.0f);
  const char* weapons[] = {"Weapons/axe/axe", "Weapons/bow/bow", "Weapons/sword/sword",
                           "Weapons/staff/staff"};
  // The step is a quarter turn in radians, so the weapons start at about (3.2, 0.5), (0, 3.7),
  // (-3.2, 0.5) and (0, -2.7). The bound 4 is the length of weapons and must change with it.
  for (int i = 0; i < 4; ++i) {
    const float a = static_cast<float>(i) * 1.5708f;
    MakeSprite(std::string("Weapon") + std::to_string(i), weapons[i],
               {3.2f * std::cos(a), 3.2f * std::sin(a) + 0.5f, 0}, 1.2f, 3, orbit);
  }
  auto* monster = MakeSprite("Monster", "Characters/slime01", {-2.5f, -3.2f, 0}, 1.4f, 2);
  monster->SetFlipX(true);
  MakeSprite("Monster2", "Characters/bat02", {2.5f, -3.2f, 0}, 1.4f, 2)
      ->SetColor({1, 0.8f, 0.8f, 1});

  Object* ring = Object::Create("Ring");
  auto* line = ring->AddComponent<engine::LineRenderer>();
  constexpr int kPoints = 49;
  line->SetPositionCount(kPoints);
  for (int i = 0; i < kPoints; ++i) {
    // Dividing by kPoints - 1 puts the last point, i = 48, a full turn on and so onto the first,
    // which closes the ring with 48 segments of 7.5 degrees.
    const float a = static_cast<float>(i) / (kPoints - 1) * 6.2832f;
    line->SetPosition(i, {4.5f * std::cos(a), 4.5f * std::sin(a) + 0.5f, 0});
  }
  line->SetWidth(0.08f);
  line->SetColor({0.55f, 0.75f, 1, 0.8f});

  Object* sparks = Object::Create("Sparks");
  sparks->SetLocalPosition({0, 0.5f, 0});
  auto* ps = sparks->AddComponent<engine::ParticleSystem>();
  ps->settings().emissionRate = 25;
  ps->settings().speedMin = 1;
  ps->settings().speedMax = 3;
  ps->settings().sizeMin = 0.1f;
  ps->settings().sizeMax = 0.25f;
  ps->settings().lifetimeMin = 0.6f;
  ps->settings().lifetimeMax = 1.4f;
  ps->settings().color = {1, 0.85f, 0.3f, 1};
  ps->SetSortingOrder(5);

  // Screen UI: a title, a caption with an inline coin, and a button that counts taps.
  Object* canvasObject = Object::Create("Canvas");
  canvasObject->AddComponent<engine::Canvas>();
  engine::RectTransform::Of(*canvasObject);
  MakeLabel(*canvasObject, "Title", "Ringbound", {0, 760}, {1000, 160}, 110)
      ->SetFontMaterial("Title - Outline");
  engine::Label* caption =
      MakeLabel(*canvasObject, "Caption", "<color=#ffd54a>Drawing</color> demo <sprite=3>",
                {0, 640}, {1000, 80}, 48);

  auto* buttonRect = engine::RectTransform::Create("PlayButton", canvasObject);
  buttonRect->SetSizeDelta({420, 140});
  buttonRect->SetAnchoredPosition({0, -700});
  auto* buttonImage = buttonRect->gameObject().AddComponent<engine::Image>();
  buttonImage->SetSprite("UI/buttonGreen");
  buttonImage->SetColor({0.35f, 0.8f, 0.4f, 1});
  auto* button = buttonRect->gameObject().AddComponent<engine::Button>();
  engine::Label* buttonText =
      MakeLabel(buttonRect->gameObject(), "Text", "Tap me", {0, 0}, {400, 120}, 60);
  // The text covers all but a 10-unit border of the button, so it must let taps through to the
  // image beneath.
  buttonText->SetRaycastTarget(false);
  // Shared, because the count has to outlive BuildDemo; the handler owns it from then on.
  auto taps = std::make_shared<int>(0);
  // The labels are held by Ref, not by raw pointer, and tested on each tap, so a destroyed label
  // is skipped while the count still goes up.
  button->onClick.Add([taps, caption = engine::Ref<engine::Label>(caption),
                       text = engine::Ref<engine::Label>(buttonText)] {
    ++*taps;
    if (text) text->SetText("Taps: " + std::to_string(*taps));
    if (caption)
      caption->SetText("<color=#8fe38f>Tapped</color> " + std::to_string(*taps) + " <sprite=2>");
  });
}

}  // namespace

void RegisterDemoScene(engine::Engine& engine) { engine.RegisterScene("Demo", BuildDemo); }
