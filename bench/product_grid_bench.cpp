// Filling a product grid of 60 tiles against 60 bare copies of the same tile template, in the
// same run: the grid's own work (the product texts, the count below the count, the buy button,
// placing each copy) should stay within 1.5x of the copies themselves.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "shell/account/GeneralProductList.h"

namespace {

// Both benchmarks build a Scene, which registers the tile template and sets up a canvas with an
// empty content node, then fill that node with kTiles tiles in each timed iteration. One copies
// the template by hand; the other hands a ready list of products to the grid component. Clearing
// happens with the timer paused, and neither loop steps the driver, so no frame is timed.
constexpr int kTiles = 60;
constexpr const char* kTile = "Bench/ProductTile";

// Attaches each child's component to the matching field of the tile component, so that code
// filling a tile can reach its parts through those fields.
void RegisterTile() {
  engine::Resources::RegisterTemplate(kTile, [](engine::Object& root) {
    engine::RectTransform* rt = root.AddComponent<engine::RectTransform>();
    rt->SetSizeDelta({300, 300});
    auto* tile = root.AddComponent<GeneralProductLisItem>();
    auto child = [&root](const char* name) { return engine::RectTransform::Create(name, &root); };
    tile->ProductTitle = child("title")->gameObject().AddComponent<engine::Label>();
    tile->ProductDescribe = child("describe")->gameObject().AddComponent<engine::Label>();
    tile->Price = child("price")->gameObject().AddComponent<engine::Label>();
    engine::RectTransform* count = child("count");
    tile->PropCount = count->gameObject().AddComponent<engine::Label>();
    // A second label nested under the count's own, so the tile carries two labels for the count.
    engine::RectTransform::Create("shadow", &count->gameObject())
        ->gameObject()
        .AddComponent<engine::Label>();
    tile->propIma = child("image")->gameObject().AddComponent<engine::Image>();
    tile->Buy = child("buy")->gameObject().AddComponent<engine::Button>();
  });
}

// Each product differs by its index: i = 7 gives id "p7", title "Pack 7" and 507 in the field
// after the currency.
std::vector<GeneralProductItemData> Products() {
  std::vector<GeneralProductItemData> out;
  for (int i = 0; i < kTiles; ++i) {
    out.push_back({i, "p" + std::to_string(i), "Pack " + std::to_string(i), "Rubies", 4.99f, "USD",
                   500 + i, "gem_pack1", "rubies_small"});
  }
  return out;
}

// The engine is declared before the driver because the driver is constructed from it; members are
// destroyed in reverse, after the destructor body has cleared the templates.
struct Scene {
  engine::Engine engine;
  engine::HeadlessDriver driver{engine};
  engine::Object* canvas = nullptr;
  engine::RectTransform* content = nullptr;

  Scene() {
    RegisterTile();
    canvas = engine::Object::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    content = engine::RectTransform::Create("Content", canvas);
    driver.Step();
  }
  ~Scene() { engine::Resources::ClearTemplates(); }
  void Clear() {
    for (engine::Object* child : content->gameObject().children()) {
      engine::Object::DestroyImmediate(child);
    }
  }
};

void BM_BareTileCopies60(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    for (int i = 0; i < kTiles; ++i) {
      engine::Object* copy = engine::Resources::Instantiate(kTile);
      copy->SetParent(&scene.content->gameObject(), false);
    }
    state.PauseTiming();
    // Without this the second iteration would start with 60 tiles under the content and the third
    // with 120.
    scene.Clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BareTileCopies60);

void BM_FillProductGrid60(benchmark::State& state) {
  Scene scene;
  const std::vector<GeneralProductItemData> products = Products();
  // The grid sits on the canvas, not under the content, so Clear removes the tiles and leaves it
  // in place.
  auto* grid = scene.canvas->AddComponent<GeneralProductList>();
  grid->Item = kTile;
  grid->Content = scene.content;
  for (auto _ : state) {
    grid->UpdataList(products);
    state.PauseTiming();
    scene.Clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FillProductGrid60);

}  // namespace
