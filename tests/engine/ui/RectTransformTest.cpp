/*
 * Checks how anchors, pivot, size delta and anchored position become rects, and how these map to
 * the screen, the window and the world. Screen positions are design pixels with the origin at the
 * lower left, on a screen 1080 wide whose height follows the window's shape; window pixels start
 * at the top left. The tests call UpdateLayout() after a change and before reading world rects,
 * batches or hits, while the local rect, offsets and anchored position are also read without a
 * pass. The last tests cover world-space canvases, draw order and masks.
 */
#include "UiTestSupport.h"

using namespace engine;

TEST_F(UiTest, RectAnchoredToTheTopStretchesWithTheCanvas) {
  Canvas* canvas = MakeCanvas();
  auto* bar = RectTransform::Create("TopBar", &canvas->gameObject());
  bar->SetAnchors({0, 1}, {1, 1});
  bar->SetPivot({0.5f, 1});
  // With the x anchors apart, the width is the parent's plus this delta: 1080 - 40 = 1040.
  bar->SetSizeDelta({-40, 200});
  bar->SetAnchoredPosition({0, -10});
  struct Case {
    Vec2 window;
    Vec2 screen;
  };
  // The factor is the window width over 1080. A 1440 x 1920 window has a factor of 4/3, so the
  // design screen is 1080 x 1440.
  const Case cases[] = {{{1080, 1920}, {1080, 1920}},
                        {{1080, 2340}, {1080, 2340}},
                        {{2160, 4320}, {1080, 2160}},
                        {{1440, 1920}, {1080, 1440}}};
  for (const Case& k : cases) {
    system.SetWindowSize(k.window);
    system.UpdateLayout();
    EXPECT_EQ(Str(k.screen), Str(system.screenSize()));
    // The top edge is 10 below the screen's top and the bar is 200 high, so it starts at y =
    // height - 210. The missing 40 is split over both sides, hence x = 20.
    ExpectRectNear({20, k.screen.y - 210, k.screen.x - 40, 200}, bar->worldRect());
    EXPECT_EQ(Str(Vec2(k.screen.x - 40, 200)), Str(bar->size()));
  }
}

TEST_F(UiTest, AnchoredRectFollowsItsParentAndObjectPositionIsItsScreenPivot) {
  Canvas* canvas = MakeCanvas();
  auto* panel = MakeRect("Panel", canvas->gameObject(), {-200, 300}, {400, 600});
  auto* corner = RectTransform::Create("Corner", &panel->gameObject());
  // Anchored to the panel's lower right corner, with its own lower right corner as the pivot.
  corner->SetAnchors({1, 0}, {1, 0});
  corner->SetPivot({1, 0});
  corner->SetSizeDelta({50, 30});
  corner->SetAnchoredPosition({-5, 5});
  system.UpdateLayout();
  // Panel: centre (340, 1260), so its bottom-right corner is (540, 960).
  ExpectRectNear({140, 960, 400, 600}, panel->worldRect());
  // The pivot is at (540 - 5, 960 + 5) = (535, 965), and the rect reaches 50 to the left of it.
  ExpectRectNear({485, 965, 50, 30}, corner->worldRect());
  EXPECT_EQ(Str(Vec2(535, 965)), Str(corner->gameObject().position().xy()));
  // offsetMax is the upper right corner measured from the anchor: (-5, 5 + 30). Taking off the
  // height leaves the anchored position.
  EXPECT_EQ(Str(Vec2(-5, 5)), Str(corner->offsetMax() - Vec2(0, 30)));
}

TEST_F(UiTest, KeepPlacePivotLeavesTheCornersWherePlainPivotMovesThem) {
  struct Case {
    const char* name;
    Vec2 scale;
    float rotation;
    Vec2 anchorMin, anchorMax;
  };
  // Scale and rotation matter because the shift of the pivot is measured inside the rect and must
  // be scaled and turned before it can correct the position. A version ignoring either would pass
  // the first case alone.
  const Case cases[] = {
      {"plain rect", {1, 1}, 0, {0.5f, 0.5f}, {0.5f, 0.5f}},
      {"scaled", {1.5f, 0.5f}, 0, {0.5f, 0.5f}, {0.5f, 0.5f}},
      {"turned", {1, 1}, 30, {0.2f, 0.2f}, {0.2f, 0.2f}},
      {"stretched, scaled and turned", {0.8f, 1.2f}, -45, {0.1f, 0.3f}, {0.6f, 0.4f}},
  };
  Canvas* canvas = MakeCanvas();
  int i = 0;
  for (const Case& k : cases) {
    // The size is passed as a size delta, so once the anchors are pulled apart the last case gets
    // a rect larger than 200 x 100.
    auto* rt = MakeRect("R" + std::to_string(i++), canvas->gameObject(), {30, -70}, {200, 100});
    rt->SetAnchors(k.anchorMin, k.anchorMax);
    rt->SetPivot({0, 0});
    rt->gameObject().SetLocalScale({k.scale.x, k.scale.y, 1});
    rt->gameObject().SetLocalRotation(k.rotation);
    system.UpdateLayout();
    const Corners before = rt->worldCorners();
    rt->SetPivotKeepingPlace({0.5f, 1});
    system.UpdateLayout();
    const Corners after = rt->worldCorners();
    for (int c = 0; c < 4; ++c)
      EXPECT_LT(Vec2::Distance(before[c], after[c]), 1e-3f)
          << k.name << " corner " << c << ": " << Str(before[c]) << " -> " << Str(after[c]);
    EXPECT_EQ(Str(Vec2(0.5f, 1)), Str(rt->pivot())) << k.name;
    // The pivot point itself moved to the top centre of the rect.
    const Vec2 topCenter = (after[1] + after[2]) * 0.5f;
    EXPECT_LT(Vec2::Distance(topCenter, rt->gameObject().position().xy()), 1e-3f) << k.name;

    rt->SetPivot({0, 0});  // plain: the pivot point stays, the rect moves around it
    system.UpdateLayout();
    // Left out for stretched rects: with the anchors apart, the point the position is measured
    // from depends on the pivot, so a plain pivot change moves the pivot point as well.
    if (k.anchorMin == k.anchorMax) {
      // With the pivot at (0, 0), the lower left corner lands where the top centre was.
      EXPECT_LT(Vec2::Distance(topCenter, rt->worldCorners()[0]), 1e-3f) << k.name;
    }
  }
}

TEST_F(UiTest, OffsetsAndStretchAgreeWithSizeDeltaAndAnchoredPosition) {
  Canvas* canvas = MakeCanvas();
  auto* panel = MakeRect("Panel", canvas->gameObject(), {0, 0}, {1000, 1000});
  auto* rt = RectTransform::Create("Fill", &panel->gameObject());
  // Takes insets from the lower left and the upper right, so the second pair comes back negated in
  // offsetMax.
  rt->Stretch({10, 20}, {30, 40});
  EXPECT_EQ(Str(Vec2(10, 20)), Str(rt->offsetMin()));
  EXPECT_EQ(Str(Vec2(-30, -40)), Str(rt->offsetMax()));
  // Relative to the pivot at the centre: 1000 - 10 - 30 = 960 wide and 1000 - 20 - 40 = 940 high.
  // No pass is needed to read this.
  ExpectRectNear({-480, -470, 960, 940}, rt->rect());
  system.UpdateLayout();
  // The panel's lower left corner is at (40, 460), and the insets of 10 and 20 are added to it.
  ExpectRectNear({50, 480, 960, 940}, rt->worldRect());
  rt->SetOffsetMin({0, 0});
  rt->SetOffsetMax({0, 0});
  ExpectRectNear({-500, -500, 1000, 1000}, rt->rect());
  // With the anchors in one point the size delta is the size itself. Between the old anchors it
  // would be the difference from the parent.
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetSize({300, 200});
  EXPECT_EQ(Str(Vec2(300, 200)), Str(rt->sizeDelta()));
}

TEST_F(UiTest, MovingTheObjectTransformMovesTheAnchoredPosition) {
  Canvas* canvas = MakeCanvas();
  auto* rt = MakeRect("Box", canvas->gameObject(), {10, 20}, {100, 100});
  Vec3 p = rt->gameObject().localPosition();
  rt->gameObject().SetLocalPosition({p.x + 5, p.y - 7, p.z});
  // Read before and after the pass: the move must count at once, and the pass must not put the old
  // position back.
  EXPECT_EQ(Str(Vec2(15, 13)), Str(rt->anchoredPosition()));
  system.UpdateLayout();
  EXPECT_EQ(Str(Vec2(15, 13)), Str(rt->anchoredPosition()));
  // The centre is (540 + 15, 960 + 13) = (555, 973), less half the size.
  ExpectRectNear({505, 923, 100, 100}, rt->worldRect());
  // Reparenting with the world position kept keeps the rect on screen.
  auto* other = MakeRect("Other", canvas->gameObject(), {-300, -300}, {100, 100});
  rt->gameObject().SetParent(&other->gameObject(), true);
  system.UpdateLayout();
  ExpectRectNear({505, 923, 100, 100}, rt->worldRect());
  // The new parent is centred at (240, 660), so the unchanged centre (555, 973) lies (315, 313)
  // from it.
  EXPECT_EQ(Str(Vec2(315, 313)), Str(rt->anchoredPosition()));
}

TEST_F(UiTest, ScaleFactorMapsDesignToWindowPixelsAndHitTestingAgreesWithDrawnRects) {
  Canvas* canvas = MakeCanvas();
  auto* anchorBox = RectTransform::Create("Corner", &canvas->gameObject());
  anchorBox->SetAnchors({1, 0}, {1, 0});
  anchorBox->SetPivot({1, 0});
  anchorBox->SetSizeDelta({300, 120});
  anchorBox->SetAnchoredPosition({-60, 80});
  Button* button =
      anchorBox->gameObject().AddComponent<Image>()->gameObject().AddComponent<Button>();
  ButtonLog log;
  log.Attach(*button);
  for (float s : {1.0f, 1.25f, 2.0f}) {
    // Window and factor grow together, so the design screen stays 1080 x 1920 and the drawn rect
    // alone changes.
    system.SetWindowSize({1080 * s, 1920 * s});
    system.UpdateLayout();
    EXPECT_FLOAT_EQ(s, system.scaleFactor());
    EXPECT_FLOAT_EQ(s, canvas->scaleFactor());
    // Drawn rect in window pixels (origin top left): 300 x 120 design pixels, 60 from the right
    // and 80 from the bottom.
    const Rect drawn = system.ScreenToWindow(button->GetComponent<Image>()->worldRect());
    // The left edge is 300 + 60 = 360 from the right and the top edge 120 + 80 = 200 from the
    // bottom. At scale 2 the rect is (1440, 3440, 600, 240).
    ExpectRectNear({(1080 - 360) * s, (1920 - 200) * s, 300 * s, 120 * s}, drawn, 1e-2f);
    // A click inside the drawn rect, mapped back like the window back end maps it, hits.
    const int before = log.click;
    // Two pixels inside opposite corners, so a flipped y axis or a wrong scale misses at least one
    // of them.
    for (Vec2 windowPoint : {Vec2(drawn.x + 2, drawn.y + 2),
                             Vec2(drawn.x + drawn.width - 2, drawn.y + drawn.height - 2)})
      ui.TapAt(system.WindowToScreen(windowPoint));
    EXPECT_EQ(before + 2, log.click) << "scale " << s;
    // Just outside it misses.
    ui.TapAt(system.WindowToScreen({drawn.x - 2, drawn.y + drawn.height / 2}));
    ui.TapAt(system.WindowToScreen({drawn.x + drawn.width / 2, drawn.y + drawn.height + 2}));
    EXPECT_EQ(before + 2, log.click) << "scale " << s;
  }
}

TEST_F(UiTest, WorldSpaceCanvasMapsCanvasPixelsToWorldUnitsAndTakesNoTaps) {
  Object* monster = Object::Create("Monster");
  monster->SetPosition({3, 2, 0});
  auto* barObject = Object::Create("BarMonsterCanvas", monster);
  barObject->SetLocalPosition({0, 1.5f, 0});
  auto* canvas = barObject->AddComponent<Canvas>();
  canvas->SetRenderMode(RenderMode::WorldSpace);
  canvas->SetUnitsPerPixel(0.01f);
  canvas->SetSortingOrder(110);
  RectTransform::Of(*barObject)->SetSizeDelta({200, 40});
  Image* fill = MakeImage("Fill", *barObject, {0, 0}, {200, 40});
  system.UpdateLayout();
  // Canvas pixels around the canvas centre, not world units.
  ExpectRectNear({-100, -20, 200, 40}, fill->worldRect());
  // The canvas sits at (3, 3.5). Its upper right corner (100, 20) in pixels is (1, 0.2) in units,
  // which gives (4, 3.7).
  const Vec3 right = canvas->CanvasToWorld(fill->worldCorners()[2]);
  EXPECT_NEAR(4.0f, right.x, 1e-4f);
  EXPECT_NEAR(3.7f, right.y, 1e-4f);
  ASSERT_EQ(1u, system.batches().size());
  EXPECT_TRUE(system.batches()[0].worldSpace);
  EXPECT_EQ(110, fill->sortingOrder());
  EXPECT_TRUE(fill->isDrawn());
  // The point (0, 0) lies inside the fill's own pixel rect, so a hit here would mean world-space
  // canvases are being tested against screen points.
  EXPECT_FALSE(system.IsPointerOverUI({0, 0}));
}

TEST_F(UiTest, DrawListKeepsHierarchyOrderAndNestedSortingCanvasesSplitOff) {
  Canvas* canvas = MakeCanvas("Canvas", 3);
  Image* back = MakeImage("Back", canvas->gameObject(), {0, 0}, {500, 500});
  auto* popup = MakeRect("Popup", canvas->gameObject(), {0, 0}, {300, 300});
  auto* popupCanvas = popup->gameObject().AddComponent<Canvas>();
  popupCanvas->SetOverrideSorting(true);
  popupCanvas->SetSortingOrder(50);
  Image* inPopup = MakeImage("Frame", popup->gameObject(), {0, 0}, {300, 300});
  // Created after the popup and therefore later in the hierarchy, yet the popup's higher order
  // must still put it on top.
  Image* front = MakeImage("Front", canvas->gameObject(), {0, 0}, {100, 100});
  system.UpdateLayout();
  ASSERT_EQ(2u, system.batches().size());
  auto raw = [](const CanvasBatch& b) {
    std::vector<Graphic*> out;
    for (const Ref<Graphic>& g : b.graphics) out.push_back(g.get());
    return out;
  };
  // Back and Front share one batch although the popup stands between them.
  EXPECT_EQ((std::vector<Graphic*>{back, front}), raw(system.batches()[0]));
  EXPECT_EQ((std::vector<Graphic*>{inPopup}), raw(system.batches()[1]));
  // The batch names both the canvas that sorts it and the root canvas it hangs under.
  EXPECT_EQ(popupCanvas, system.batches()[1].canvas.get());
  EXPECT_EQ(canvas, system.batches()[1].rootCanvas.get());
  EXPECT_LT(front->drawIndex(), inPopup->drawIndex());
  EXPECT_EQ(50, inPopup->sortingOrder());
  // The popup frame draws over "Front" and so takes the tap.
  EXPECT_EQ(inPopup, system.RaycastTop({540, 960}));
  // A graphic destroyed after the pass reads null in its batch.
  Object::DestroyImmediate(&front->gameObject());
  // The batch is not rebuilt, so the slot stays and reads null. Code walking a batch has to check
  // each entry.
  EXPECT_EQ((std::vector<Graphic*>{back, nullptr}), raw(system.batches()[0]));
}

TEST_F(UiTest, MaskClipsDrawingAndHitTestingOfDescendants) {
  Canvas* canvas = MakeCanvas();
  auto* view = MakeRect("View", canvas->gameObject(), {0, 0}, {200, 200});
  view->gameObject().AddComponent<RectMask>();
  Image* big = MakeImage("Big", view->gameObject(), {0, 0}, {600, 600});
  system.UpdateLayout();
  ASSERT_TRUE(big->hasClip());
  ExpectRectNear({440, 860, 200, 200}, big->clipRect());
  EXPECT_EQ(big, system.RaycastTop({540, 960}));
  // The image reaches up to y = 1260, but the mask ends at 1060, so this point is on the image and
  // still misses.
  EXPECT_EQ(nullptr, system.RaycastTop({540, 1100}));
}
