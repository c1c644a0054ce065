// Frame cost of a menu screen and of the battle board's presentation in the window back end (SDL's
// offscreen window, software renderer): a page of 100 game buttons, each a picture and a label,
// under two popups whose mask and content animate every frame; the battle board with 30 monster
// bars, 20 floating texts and every effect pool in use. Measured beside the reference frame of
// sdl_bench (300 sprites and 100 rich labels, built here the same way) in the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/CharacterEvents.h"
#include "battle/GridCircleRenderer.h"
#include "battle/Monster.h"
#include "bench/SdlReferenceFrame.h"
#include "engine/backend/sdl/SdlApp.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/tables/MonsterConfigs.h"
#include "progression/GameEvents.h"
#include "screens/FX.h"
#include "screens/FloatingText.h"
#include "screens/GameFXManager.h"
#include "screens/GameScenes.h"
#include "screens/UIAppCanvas.h"
#include "screens/UIConfirmationPopup.h"
#include "screens/UIInputPopup.h"
#include "screens/UIMenuPage.h"
#include "screens/templates/ScreenTemplates.h"
#include "screens/templates/TemplateParts.h"

namespace {

// The menu screen, on the game's scene "Game" once the start-up has run.
void BuildMenuScreen() {
  engine::Object& canvas = engine::Object::FindObjectOfType<UIAppCanvas>()->gameObject();
  auto* pageRect = engine::RectTransform::Create("Page", &canvas);
  pageRect->SetAnchors({0, 0}, {1, 1});
  pageRect->Stretch();
  auto* content = engine::RectTransform::Create("MainContainer", &pageRect->gameObject());
  content->SetAnchors({0, 0}, {1, 1});
  content->Stretch();
  TemplateParts::Fill(*content, TemplateParts::kPanelColor);
  const char* pictures[] = {"UI/btn_selection", "UI/btn_red", "UI/UI_reward_lootCoin",
                            "UI/UI_shop_chest02"};
  for (int i = 0; i < 100; ++i) {
    const engine::Vec2 at{static_cast<float>(i % 5) * 210 - 420,
                          static_cast<float>(i / 5) * 90 - 860};
    TemplateParts::Button(content->gameObject(), "Button" + std::to_string(i), {200, 80}, at,
                          pictures[i % 4], {}, "ITEM " + std::to_string(i), 30);
  }
  pageRect->gameObject().AddComponent<UIMenuPage>()->Show();

  engine::Object* confirm =
      engine::Resources::Instantiate(ScreenTemplates::kConfirmationPopup, &canvas);
  confirm->GetComponent<UIConfirmationPopup>()->Init(
      "RESET", "Start again?", "YES", [] {}, true);
  confirm->GetComponent<UIConfirmationPopup>()->Show();
  engine::Object* input = engine::Resources::Instantiate(ScreenTemplates::kInputPopup, &canvas);
  input->GetComponent<UIInputPopup>()->Init(
      "PROMO CODE", "Enter your code", "OK", [](const std::string&) {}, false, false);
  input->GetComponent<UIInputPopup>()->Show();
}

// Keeps both popups moving once they are open: their masks fade and their contents scale back
// and forth, as they do while they open and close.
void AnimatePopups() {
  for (engine::Object* root : {engine::Object::FindActive("Canvas/ConfirmationPopup(Clone)"),
                               engine::Object::FindActive("Canvas/InputPopup(Clone)")}) {
    engine::Tweens::Scale(*root->FindChild("MainContainer"), 0.85f, 0.15f)
        ->SetLoops(-1, engine::LoopType::Yoyo);
    engine::Tweens::Fade(*root->FindChild("BGMask")->GetComponent<engine::Image>(), 0.5f, 0.15f)
        ->SetLoops(-1, engine::LoopType::Yoyo);
  }
}

void BM_SdlSoftwareFrame300Sprites100Labels(benchmark::State& state) {
  bench::ReferenceFrame(state);
}
BENCHMARK(BM_SdlSoftwareFrame300Sprites100Labels)->Unit(benchmark::kMillisecond);

void BM_SdlSoftwareFramePageOf100ButtonsUnderTwoAnimatingPopups(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Warning);
  engine::Engine engine;
  RegisterGameScenes(engine);
  engine::SdlApp app(engine, bench::Offscreen());
  if (!bench::BootIntoGame(engine, app, state)) return;
  BuildMenuScreen();
  // Open everything (0.25 s for the page at 60 frames per second), then keep the popups moving.
  for (int i = 0; i < 20; ++i) app.Frame();
  AnimatePopups();
  bench::Unpaced(engine);
  app.Frame();
  for (auto _ : state) bench::MeasuredFrame(app);
  bench::Count(state);
}
BENCHMARK(BM_SdlSoftwareFramePageOf100ButtonsUnderTwoAnimatingPopups)
    ->Unit(benchmark::kMillisecond);

// The battle board dressed as in a busy turn: 30 monsters with their bars on the ring, 20
// damage numbers rising over them (one made whenever one ends) and every effect pool's objects
// out at once.
struct BattleScreen {
  CharacterEvents events;
  GameEvents gameEvents;
  std::vector<engine::Ref<engine::Object>> texts;
  int made = 0;

  void Build() {
    engine::Object* cam = engine::Object::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->SetLocalPosition({0, 0, -20});
    cam->AddComponent<engine::Camera>()->SetOrthographicSize(6.4f);
    engine::Object::Create("Board")->AddComponent<GridCircleRenderer>();
    const MonsterConfig* row = MonsterConfigs::Instance().GetConfig("mushroom");
    for (int i = 0; i < 30; ++i) {
      Monster* m = Monster::Create(*row, {}, events, 1, 1);
      const float a = static_cast<float>(i) * 12 * engine::Mathf::Deg2Rad;
      const float r = 1.0f + static_cast<float>(i % 5) * 0.45f;
      m->SetPosition(r * std::sin(a), r * std::cos(a));
    }
    auto* fx = engine::Object::Create("GameController")->AddComponent<GameFXManager>();
    fx->Setup(nullptr, gameEvents, events, cam->GetComponent<engine::Camera>());
    for (const auto& [name, size] : FX::PoolSize())
      for (int i = 0; i < size; ++i)
        if (engine::Object* o = fx->Effects()->GetFX(name))
          o->SetPosition({static_cast<float>(i) * 0.4f - 1, static_cast<float>(made++ % 7) - 3, 0});
    TopUpTexts();
  }

  void TopUpTexts() {
    std::erase_if(texts, [](const engine::Ref<engine::Object>& t) { return !t; });
    while (texts.size() < 20) {
      const float x = static_cast<float>(made % 5) - 2;
      const float y = static_cast<float>(made / 5 % 4) - 1.5f;
      FloatingText* t = FloatingText::Create(
          std::to_string(10 + made % 90), FloatingText::kTemplateDamage, {x, y, -3},
          {x + 0.8f, y + 0.6f, -3}, FloatingTextFadeOutType::WhileMoving);
      ++made;
      if (!t) return;
      texts.emplace_back(&t->gameObject());
    }
  }
};

void BM_SdlSoftwareFrameBattleWith30Bars20TextsAndEveryPool(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  BattleScreen screen;
  engine::Engine engine;
  RegisterGameScenes(engine);
  engine::SdlApp app(engine, bench::Offscreen());
  if (!bench::BootIntoGame(engine, app, state)) return;
  screen.Build();
  bench::Unpaced(engine);
  app.Frame();
  for (auto _ : state) {
    screen.TopUpTexts();
    bench::MeasuredFrame(app);
  }
  bench::Count(state);
}
BENCHMARK(BM_SdlSoftwareFrameBattleWith30Bars20TextsAndEveryPool)->Unit(benchmark::kMillisecond);

}  // namespace
