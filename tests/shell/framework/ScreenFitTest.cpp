// The camera fit, the scale sync and the drag tool.
#include <gtest/gtest.h>

#include <memory>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/gui/Graph.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Root.h"
#include "engine/render/Camera.h"
#include "engine/storage/SqliteSettings.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/UiEventSystem.h"
#include "shell/framework/SCameraAdjust.h"
#include "shell/framework/ScreenDragTools.h"
#include "tests/support/TempFolder.h"

using engine::Vec2;
using engine::Vec3;
namespace gui = engine::gui;

// The height is scaled to a width of 1080, rounded and divided by 1920, then kept between 1 and
// the cap passed in. For 1440 x 1920 the scaled height is 1440, which would give 0.75, so the
// factor stays at 1.
TEST(CameraFit, TheFactorFollowsTheAspectNotTheWidth) {
  struct Case {
    float w, h, factor;
  };
  // clang-format off
  const Case cases[] = {
    {1080, 2340, 1.21875f},  // 2340 / 1920
    {540,  1170, 1.21875f},  // the same aspect at half the pixels
    {1080, 3200, 1.5f},      // 3200 / 1920 = 1.67, capped
    {1080, 1920, 1.0f},      // the design aspect
    {1440, 1920, 1.0f},      // wider
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(c.factor, SCameraAdjust::FactorFor(c.w, c.h, 1.5f)) << c.w << " x " << c.h;
  // 1080 / 1000 x 2001 = 2161.08 rounds to 2161.
  EXPECT_FLOAT_EQ(2161.0f / 1920, SCameraAdjust::FactorFor(1000, 2001, 1.5f));
}

// One object asks for scaling before the fit exists and another after it. Both must end up at
// their own scale times the factor.
TEST(CameraFit, TheCameraWidensAndScaleSyncsFollowEvenWhenLate) {
  engine::Engine e;
  engine::HeadlessDriver d(e);
  engine::UiEventSystem::Get().SetWindowSize({1080, 2340});
  engine::Object* early = engine::Object::Create("early");
  // A scale other than 1 shows that the factor multiplies the object's scale and does not replace
  // it: 2 x 1.21875 = 2.4375.
  early->SetLocalScale({2, 2, 2});
  early->AddComponent<SFieldOfViewSyncScale>();
  engine::Object* cam = engine::Object::Create("cam");
  auto* camera = cam->AddComponent<engine::Camera>();
  // Set before the fit is added, as this is the angle the fit widens: 40 becomes 48.75.
  camera->SetFieldOfView(40);
  cam->AddComponent<SCameraAdjust>();
  d.Step();
  ASSERT_NE(nullptr, SCameraAdjust::instance());
  EXPECT_FLOAT_EQ(1.21875f, SCameraAdjust::instance()->fixScale);
  EXPECT_FLOAT_EQ(40 * 1.21875f, camera->fieldOfView());
  // The early one registered before the fit was applied: scaled when it was.
  EXPECT_EQ((Vec3{2.4375f, 2.4375f, 2.4375f}), early->localScale());

  // Three different values show that each axis keeps its proportion.
  engine::Object* late = engine::Object::Create("late");
  late->SetLocalScale({1, 2, 4});
  late->AddComponent<SFieldOfViewSyncScale>();
  d.Step();
  EXPECT_EQ((Vec3{1.21875f, 2.4375f, 4.875f}), late->localScale()) << "scaled at once";
  // Destroyed before the event is emitted by hand below, where a registration left behind would be
  // called for an object that is gone.
  engine::Object::Destroy(late);
  d.Step();
  int heard = 0;
  // A listener added after the fit is called during registration, so the count is 1 before
  // anything is emitted.
  SCameraAdjust::instance()->listener.OnFieldOfViewUpdate(&heard, [&] { ++heard; });
  EXPECT_EQ(1, heard) << "applied already: at once";
  SCameraAdjust::instance()->listener.EmitEvent(SCameraAdjust::EventType::OnFieldOfViewUpdate);
  EXPECT_EQ(2, heard) << "the destroyed sync object is no longer registered";
}

namespace {

// A 1080 x 1920 area on the stage holding a 100 x 100 draggable panel, stored settings in a real
// SQLite file.
class DragTools : public ::testing::Test {
 protected:
  // The store is installed before any panel is made draggable, since that reads the saved place.
  // The panel at 10, 10 inside a holder at 50, 60 stands at 60, 70 on the stage, the start the
  // tests expect.
  DragTools() {
    engine::SetSettings(std::make_unique<engine::SqliteSettings>("rb-drag", folder.path()));
    area.SetSize({1080, 1920});
    gui::Root::inst().AddChild(area);
    holder.SetXY({50, 60});
    gui::Root::inst().AddChild(holder);
    obj.SetSize({100, 100});
    obj.SetOpaque(true);
    obj.SetXY({10, 10});
    holder.AddChild(obj);
  }
  // Runs before the members are destroyed, so the SQLite file is closed before its folder goes.
  ~DragTools() override { engine::SetSettings(nullptr); }

  // The screen point (y up) of a point of the stage (y down).
  static Vec2 Screen(Vec2 stage) {
    return {stage.x, engine::UiEventSystem::Get().screenSize().y - stage.y};
  }
  // The middle of the 100 x 100 panel in pointer coordinates, taken from where the panel stands at
  // the time of the call.
  Vec2 ObjCentre() const { return Screen(obj.LocalToGlobal({50, 50})); }

  // Members are built in this order and destroyed in reverse: the engine exists before the widgets
  // are created, and the folder outlasts the engine.
  engine::testing_support::TempFolder folder;
  engine::Engine engine;
  // At 64 frames a second, 32 steps are exactly the half second the snap takes.
  engine::HeadlessDriver driver{engine, 1.0 / 64};
  gui::Panel& area = *gui::Widget::Create<gui::Panel>("area");
  gui::Panel& holder = *gui::Widget::Create<gui::Panel>("holder");
  gui::Panel& obj = *gui::Widget::Create<gui::Panel>("drag");
};

}  // namespace

TEST_F(DragTools, ADragSnapsToTheNearerSideAndItsPlaceOutlivesTheStore) {
  bool moved = false;
  // The callback has already run when Drag returns, before any pointer input. The panel moves from
  // the holder to the area and keeps its place on the stage.
  auto tools = ScreenDragTools::GetBuilder().SaveKey("k").Drag(obj, &area, [&] { moved = true; });
  EXPECT_TRUE(moved);
  EXPECT_EQ(&area, obj.parent());
  EXPECT_EQ((Vec2{60, 70}), obj.xy()) << "where it stood on the stage";
  EXPECT_TRUE(obj.pivotAsAnchor());

  const Vec2 from = ObjCentre();
  driver.PointerDown(from);
  driver.Step();
  for (int i = 1; i <= 4; ++i) {
    // The last move is 500 right and 200 down in pointer coordinates, where y points up. On the
    // stage, y grows by 200: 60 + 500 = 560 and 70 + 200 = 270.
    driver.PointerMove(from + Vec2{125.0f * i, -50.0f * i});
    driver.Step();
  }
  EXPECT_TRUE(tools->isDragging());
  EXPECT_EQ((Vec2{560, 270}), obj.xy()) << "followed the finger";
  driver.PointerUp(from + Vec2{500, -200});
  driver.Step();
  EXPECT_FALSE(tools->isDragging());
  driver.Step(32);  // the 0.5 s snap
  EXPECT_EQ((Vec2{1080 - 100 - 10, 270}), obj.xy()) << "its centre, 610, was right of 540";

  engine::SetSettings(nullptr);  // closes the file
  // A second store over the same file reads what was really written, not what the first one held
  // in memory.
  engine::SqliteSettings reopened("rb-drag", folder.path());
  EXPECT_FLOAT_EQ(970, reopened.GetFloat("ScreenDrag_xk"));
  EXPECT_FLOAT_EQ(270, reopened.GetFloat("ScreenDrag_yk"));
  // The starting place is stored under keys of its own, and the drag leaves it unchanged.
  EXPECT_FLOAT_EQ(60, reopened.GetFloat("ScreenDrag_ini_xk"));
  EXPECT_FLOAT_EQ(70, reopened.GetFloat("ScreenDrag_ini_yk"));
}

TEST_F(DragTools, ACentreAtTheMiddleSnapsLeftAndAStoredPlaceComesBack) {
  // Stored before the panel is made draggable, because that is when the place is read. The y of
  // 5000 is pulled back to 1920 - 100 = 1820, while 300 already fits.
  engine::Settings().SetFloat("ScreenDrag_xk", 300);
  engine::Settings().SetFloat("ScreenDrag_yk", 5000);
  auto tools = ScreenDragTools::Drag(obj, &area, "k");
  EXPECT_EQ((Vec2{300, 1920 - 100}), obj.xy()) << "the stored place, kept inside the area";
  obj.SetXY({490, 400});  // centre 540: not right of the middle
  // Starts the snap without a drag. The centre, 490 + 50 = 540, equals the middle, and only a
  // centre beyond it goes right, so the panel ends 10 from the left edge.
  tools->HoldSide();
  driver.Step(32);
  EXPECT_EQ((Vec2{10, 400}), obj.xy());
  EXPECT_FLOAT_EQ(10, engine::Settings().GetFloat("ScreenDrag_xk"));
  // Goes back to the place the panel had before the stored one was applied, not to 300, 5000.
  tools->ResetPosition();
  EXPECT_EQ((Vec2{60, 70}), obj.xy()) << "where it stood when it was made draggable";

  // A blank key stores nothing.
  auto& other = *gui::Widget::Create<gui::Panel>("other");
  other.SetSize({10, 10});
  area.AddChild(other);
  // The key is two spaces, not an empty text, so a check for emptiness alone would let it through.
  // The names looked up below are the usual prefixes followed by those spaces.
  auto blank = ScreenDragTools::Drag(other, &area, "  ");
  blank->HoldSide();
  driver.Step(32);
  EXPECT_FALSE(engine::Settings().HasKey("ScreenDrag_x  "));
  EXPECT_FALSE(engine::Settings().HasKey("ScreenDrag_ini_x  "));
}

TEST_F(DragTools, ASecondFingerMovesNothing) {
  auto tools = ScreenDragTools::Drag(obj, &area, "");
  const Vec2 c = ObjCentre();
  driver.PointerDown(c);
  // The second finger also lands on the panel, yet the drag stays with touch 0.
  driver.PointerDown(c + Vec2{10, 10}, 1);
  driver.Step();
  EXPECT_EQ(0, tools->touchId());
  // Would carry the panel 200 to the right if this finger were followed.
  driver.PointerMove(c + Vec2{210, 10}, 1);
  driver.Step();
  driver.PointerUp(c + Vec2{210, 10}, 1);
  driver.Step();
  EXPECT_EQ((Vec2{60, 70}), obj.xy()) << "the second finger's drag";
  EXPECT_TRUE(tools->isDragging()) << "its release ends nothing";
  // Down by 30 on the screen is 30 more in the stage's y: 70 + 30 = 100.
  driver.PointerMove(c + Vec2{0, -30});
  driver.Step();
  EXPECT_EQ((Vec2{60, 100}), obj.xy()) << "the first finger still drags";
  driver.PointerUp(c + Vec2{0, -30});
  driver.Step();
  EXPECT_FALSE(tools->isDragging());
}
