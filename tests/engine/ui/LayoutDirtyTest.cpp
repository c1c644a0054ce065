// The layout pass runs only after a change it can see. Every kind of change below must be heard
// (a pass runs in the frame after it), and what the frame then shows must be what a forced pass
// computes; frames with no change must run no pass at all.
#include <cstdio>
#include <functional>
#include <string>

#include "UiTestSupport.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

// Everything a pass writes, as text: rects, graphics, interactability and the batches.
std::string Describe(Object& o, int depth = 0) {
  // Three decimals hide rounding noise between two passes, while a real move or resize still
  // changes the text.
  char buf[512];
  std::string out(static_cast<size_t>(depth) * 2, ' ');
  out += o.name();
  const Vec3 p = o.localPosition();
  std::snprintf(buf, sizeof buf, " at (%.3f %.3f)", p.x, p.y);
  out += buf;
  if (const auto* rt = RectTransform::Find(o)) {
    // Corners 0 and 2 are the lower left and the upper right, enough to show a move or a resize.
    const Corners c = rt->worldCorners();
    std::snprintf(buf, sizeof buf, " rect (%.3f %.3f)(%.3f %.3f) laid %d", c[0].x, c[0].y, c[2].x,
                  c[2].y, rt->isLaidOut() ? 1 : 0);
    out += buf;
  }
  if (const auto* g = o.GetComponent<Graphic>()) {
    const Affine2D& m = g->canvasMatrix();
    const Rect r = g->localRect(), clip = g->clipRect();
    std::snprintf(buf, sizeof buf,
                  " graphic m(%.3f %.3f %.3f %.3f %.3f %.3f) r(%.3f %.3f %.3f %.3f) clip %d"
                  "(%.3f %.3f %.3f %.3f) alpha %.3f order %d index %d drawn %d",
                  m.a, m.b, m.c, m.d, m.tx, m.ty, r.x, r.y, r.width, r.height, g->hasClip() ? 1 : 0,
                  clip.x, clip.y, clip.width, clip.height, g->inheritedAlpha(), g->sortingOrder(),
                  g->drawIndex(), g->isDrawn() ? 1 : 0);
    out += buf;
  }
  if (const auto* s = o.GetComponent<Selectable>())
    out += s->IsInteractable() ? " interactable" : " not interactable";
  out += "\n";
  // Children are written in sibling order, so a change of order alone changes the text.
  for (size_t i = 0; i < o.childCount(); ++i) out += Describe(*o.GetChild(i), depth + 1);
  return out;
}

// Adds the draw batches to the object tree, since a pass can leave the rects right and still put
// graphics in the wrong batch or order. A graphic destroyed since the batch was built reads null
// and is left out.
std::string Describe(Engine& e, UiEventSystem& ui) {
  std::string out;
  for (Object* root : e.roots()) out += Describe(*root);
  for (const CanvasBatch& b : ui.batches()) {
    out += "batch " + std::to_string(b.sortingOrder) + ":";
    for (const Ref<Graphic>& g : b.graphics)
      if (g) out += " " + g->gameObject().name();
    out += "\n";
  }
  return out;
}

// An image filling its parent.
void MakeImageUnder(Object& parent) {
  auto* rt = RectTransform::Create("Fill", &parent);
  rt->Stretch();
  rt->gameObject().AddComponent<Image>();
}

// A UI with something of every kind the pass reads.
struct Scene {
  Canvas* canvas = nullptr;
  RectTransform* left = nullptr;   // a fitted list
  RectTransform* right = nullptr;  // a grid
  VerticalLayoutGroup* list = nullptr;
  GridLayoutGroup* grid = nullptr;
  RectTransform* row = nullptr;  // the list's second row
  Image* rowImage = nullptr;
  CanvasGroup* group = nullptr;
  Canvas* popup = nullptr;  // nested, with its own sorting order
  RectMask* mask = nullptr;
  Object* holder = nullptr;  // the screen canvas's parent, not under any canvas
  Canvas* hidden = nullptr;  // a root canvas that starts switched off
  PageView* pages = nullptr;
};

// Creates its objects without naming an engine, so the test must have made one before calling
// this.
Scene Build() {
  Scene s;
  s.holder = Object::Create("Holder");
  Object* c = Object::Create("Canvas", s.holder);
  s.canvas = c->AddComponent<Canvas>();
  s.left = RectTransform::Create("Left", c);
  // The left half of the canvas along its top edge: both y anchors are 1, so the height does not
  // stretch with the parent.
  s.left->SetAnchors({0, 1}, {0.5f, 1});
  s.left->SetPivot({0.5f, 1});
  s.left->SetSizeDelta({0, 0});
  s.list = s.left->gameObject().AddComponent<VerticalLayoutGroup>();
  // The rows are created with width 0 and get their width from the list.
  s.list->childControlWidth = true;
  s.group = s.left->gameObject().AddComponent<CanvasGroup>();
  for (int i = 0; i < 4; ++i) {
    auto* r = RectTransform::Create("Row" + std::to_string(i), &s.left->gameObject());
    r->SetSizeDelta({0, 100});
    Image* img = r->gameObject().AddComponent<Image>();
    r->gameObject().AddComponent<Button>();
    // The second row has rows on both sides, so resizing, hiding or moving it must also shift the
    // ones after it.
    if (i == 1) {
      s.row = r;
      s.rowImage = img;
    }
  }
  s.right = RectTransform::Create("Right", c);
  s.right->SetAnchors({0.5f, 0}, {1, 1});
  s.right->SetSizeDelta({0, 0});
  s.mask = s.right->gameObject().AddComponent<RectMask>();
  s.grid = s.right->gameObject().AddComponent<GridLayoutGroup>();
  s.grid->cellSize = {200, 150};
  for (int i = 0; i < 5; ++i) {
    auto* cell = RectTransform::Create("Cell" + std::to_string(i), &s.right->gameObject());
    cell->gameObject().AddComponent<Label>()->SetText("cell");
  }
  auto* popup = RectTransform::Create("Popup", c);
  popup->SetSizeDelta({300, 300});
  popup->SetAnchoredPosition({0, -600});
  s.popup = popup->gameObject().AddComponent<Canvas>();
  // With its own order the popup gets a batch apart from the screen canvas, which the "nested
  // canvas order" case then moves.
  s.popup->SetOverrideSorting(true);
  s.popup->SetSortingOrder(5);
  RectTransform::Create("PopupImage", &popup->gameObject())->gameObject().AddComponent<Image>();
  auto* pagesRect = RectTransform::Create("Pages", c);
  pagesRect->SetSizeDelta({400, 200});
  pagesRect->SetAnchoredPosition({0, 700});
  s.pages = pagesRect->gameObject().AddComponent<PageView>();
  for (int i = 0; i < 3; ++i) {
    // Created without a parent and handed to the page view by AddPage.
    auto* page = RectTransform::Create("Page" + std::to_string(i));
    page->gameObject().AddComponent<Image>();
    s.pages->AddPage(page->gameObject());
  }

  Object* other = Object::Create("Hidden");
  s.hidden = other->AddComponent<Canvas>();
  s.hidden->SetSortingOrder(2);
  MakeImageUnder(*other);
  // Switched off after it is fully built, so the "root canvas switched on" case reveals a canvas
  // whose contents were made before it was ever shown.
  other->SetActive(false);
  return s;
}

}  // namespace

TEST(LayoutDirty, EveryChangeIsHeardAndAStaticFrameRunsNoPass) {
  struct Case {
    const char* what;
    std::function<void(Scene&, UiEventSystem&)> change;
  };
  // Each entry makes one change, by a different route: rect setters, the object's transform, the
  // hierarchy, components, plain assignment to layout fields, or the window. A new kind of input
  // to the pass needs an entry here, or a change nobody hears goes unnoticed.
  const Case cases[] = {
      {"rect size",
       [](Scene& s, UiEventSystem&) {
         // The row grows from 100 to 140, so the rows below it must move too.
         s.row->SetSizeDelta({0, 140});
       }},
      {"rect anchors",
       [](Scene& s, UiEventSystem&) {
         s.right->SetAnchors({0.6f, 0}, {1, 0.9f});
       }},
      {"rect pivot",
       [](Scene& s, UiEventSystem&) {
         s.row->SetPivot({0, 0});
       }},
      {"rect position",
       [](Scene& s, UiEventSystem&) {
         s.popup->GetComponent<RectTransform>()->SetAnchoredPosition({40, -500});
       }},
      {"object moved (a transform tween)",
       [](Scene& s, UiEventSystem&) {
         Object& o = s.popup->gameObject();
         // Goes through the object and not its rect, the way a tween moves things.
         o.SetLocalPosition(o.localPosition() + Vec3(25, 10, 0));
       }},
      {"object turned", [](Scene& s, UiEventSystem&) { s.row->gameObject().SetLocalRotation(15); }},
      {"object scaled",
       [](Scene& s, UiEventSystem&) {
         s.right->gameObject().SetLocalScale({0.5f, 0.8f, 1});
       }},
      {"child switched off",
       [](Scene& s, UiEventSystem&) { s.row->gameObject().SetActive(false); }},
      {"child moved to another parent",
       [](Scene& s, UiEventSystem&) {
         // One change hits two layouts: the list drops to three rows and the grid grows to six
         // cells. With false the world position is not kept.
         s.row->gameObject().SetParent(&s.right->gameObject(), false);
       }},
      {"sibling order", [](Scene& s, UiEventSystem&) { s.row->gameObject().SetAsLastSibling(); }},
      {"component added",
       [](Scene& s, UiEventSystem&) {
         // The group sits on the first cell, so the alpha of that cell's label must change too.
         s.right->gameObject().GetChild(0)->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
       }},
      {"component destroyed", [](Scene& s, UiEventSystem&) { Object::Destroy(s.mask); }},
      {"graphic switched off", [](Scene& s, UiEventSystem&) { s.rowImage->SetEnabled(false); }},
      {"object destroyed", [](Scene& s, UiEventSystem&) { Object::Destroy(&s.row->gameObject()); }},
      {"object created",
       [](Scene& s, UiEventSystem&) {
         auto* r = RectTransform::Create("NewRow", &s.left->gameObject());
         r->SetSizeDelta({0, 60});
         r->gameObject().AddComponent<Image>();
       }},
      {"layout group field", [](Scene& s, UiEventSystem&) { s.list->spacing = 12; }},
      {"grid field",
       [](Scene& s, UiEventSystem&) { s.grid->constraint = GridConstraint::FixedColumnCount; }},
      {"canvas group alpha", [](Scene& s, UiEventSystem&) { s.group->SetAlpha(0.25f); }},
      {"canvas group interactable",
       [](Scene& s, UiEventSystem&) { s.group->SetInteractable(false); }},
      {"nested canvas order", [](Scene& s, UiEventSystem&) { s.popup->SetSortingOrder(-3); }},
      {"window size",
       [](Scene&, UiEventSystem& ui) {
         ui.SetWindowSize({1440, 1920});
       }},
      {"mask switched off", [](Scene& s, UiEventSystem&) { s.mask->SetEnabled(false); }},
      {"root canvas switched on",
       [](Scene& s, UiEventSystem&) { s.hidden->gameObject().SetActive(true); }},
      {"parent of the canvas moved",
       [](Scene& s, UiEventSystem&) {
         // The holder is outside every canvas, so this checks that changes above a canvas are
         // noticed as well.
         s.holder->SetLocalPosition({30, 40, 5});
       }},
      {"page jumped", [](Scene& s, UiEventSystem&) { s.pages->JumpToPage(2); }},
  };
  for (const Case& k : cases) {
    // A fresh engine and scene for each case, so that changes do not pile up. The event system is
    // fetched after the engine exists and is not kept from one case to the next.
    Engine e;
    HeadlessDriver d(e);
    UiEventSystem& ui = UiEventSystem::Get();
    Scene s = Build();
    // Building the scene is itself a change, so let its passes run before taking the count.
    d.Step(2);
    const uint64_t settled = ui.layoutPass();
    d.Step(3);
    // Must hold before going on: if idle frames ran passes, the higher count checked below would
    // prove nothing about the change.
    ASSERT_EQ(settled, ui.layoutPass()) << k.what << ": frames without a change ran a pass";

    k.change(s, ui);
    d.Step(2);  // a deferred destroy happens at the end of the first
    EXPECT_GT(ui.layoutPass(), settled) << k.what << ": the change was not heard";
    // Taken before the forced pass, which would overwrite what the frame really showed.
    const std::string shown = Describe(e, ui);
    // Marking comes first, because an update of a clean layout may run no pass and the comparison
    // would then be with itself.
    ui.MarkLayoutDirty();
    ui.UpdateLayout();
    // Catches a change that was heard but only partly applied, such as a new rect with an old clip
    // or batch.
    EXPECT_EQ(shown, Describe(e, ui)) << k.what << ": the frame differs from a forced pass";

    // Read again, since the forced pass raised the count.
    const uint64_t after = ui.layoutPass();
    // Catches a pass whose own writes mark the layout dirty, which would make it run in each
    // frame.
    d.Step(3);
    EXPECT_EQ(after, ui.layoutPass()) << k.what << ": the layout did not settle";
  }
}

// Hit testing and graphics read the last pass; with no pass in between they must still answer
// for the current frame.
TEST_F(UiTest, WithoutAPassGraphicsStillCountAsLaidOutAndHitTestsStillHit) {
  Canvas* canvas = MakeCanvas();
  Button* b = MakeButton("Button", canvas->gameObject(), {0, 0}, {200, 100});
  ButtonLog log;
  log.Attach(*b);
  driver.Step(2);
  const uint64_t pass = system.layoutPass();
  // Idle frames, so the frame count moves on while the last pass stays where it was.
  driver.Step(5);
  EXPECT_EQ(pass, system.layoutPass());
  // Both must hold although the last pass is several frames old, so neither may depend on a pass
  // in the current frame.
  EXPECT_TRUE(b->GetComponent<Image>()->isDrawn());
  EXPECT_TRUE(b->GetComponent<RectTransform>()->isLaidOut());
  // Finds the button by its path and taps it, so the hit test works from rects that the old pass
  // computed.
  ui.Tap("Canvas/Button");
  EXPECT_EQ(1, log.click);
}
