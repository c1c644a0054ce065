#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// "<object name>@<root canvas name>" for every renderer the last pass found below a screen canvas.
std::vector<std::string> Found(const UiEventSystem& system) {
  std::vector<std::string> out;
  for (const ScreenRenderer& r : system.screenRenderers())
    out.push_back(r.renderer->gameObject().name() + "@" + r.rootCanvas->gameObject().name());
  return out;
}

}  // namespace

TEST_F(UiTest, RenderersBelowScreenCanvasesAreListedInHierarchyOrder) {
  Canvas* screen = MakeCanvas("Screen");
  RectTransform* panel = MakeRect("Panel", screen->gameObject(), {0, 0}, {400, 400});
  Object* hero = Object::Create("Hero", &panel->gameObject());  // a plain object, no rect
  hero->AddComponent<SpriteRenderer>();
  Object* sparks = Object::Create("Sparks", hero);
  sparks->AddComponent<ParticleSystem>();
  Object* hidden = Object::Create("Hidden", &panel->gameObject());
  hidden->AddComponent<SpriteRenderer>()->SetEnabled(false);
  // A nested canvas with its own order is still below the screen canvas.
  Canvas* nested = MakeRect("Nested", screen->gameObject(), {0, 0}, {10, 10})
                       ->gameObject()
                       .AddComponent<Canvas>();
  nested->SetOverrideSorting(true);
  nested->SetSortingOrder(3);
  Object::Create("Badge", &nested->gameObject())->AddComponent<SpriteRenderer>();

  Canvas* world = MakeCanvas("World");
  world->SetRenderMode(RenderMode::WorldSpace);
  Object::Create("InTheWorld", &world->gameObject())->AddComponent<SpriteRenderer>();
  Object::Create("Loose")->AddComponent<SpriteRenderer>();

  driver.Step();
  EXPECT_EQ(Found(system),
            (std::vector<std::string>{"Hero@Screen", "Sparks@Screen", "Badge@Screen"}));

  // Switching one on, or taking one away, is a change the next pass sees.
  hidden->GetComponent<SpriteRenderer>()->SetEnabled(true);
  Object::DestroyImmediate(sparks);
  driver.Step();
  EXPECT_EQ(Found(system),
            (std::vector<std::string>{"Hero@Screen", "Hidden@Screen", "Badge@Screen"}));
}
