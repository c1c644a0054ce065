/*
 * Checks how the Animator moves through its states, shows renderers and runs timed callbacks.
 * Figure builds an object tree with two poses; a test adds clips as states, plays one, then lets
 * time pass by stepping the driver or by calling Advance directly. Callbacks made by Note append
 * to "calls", so their order and number can be compared. Play without a start time continues a
 * state that is already current, while an explicit start time begins it again.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// Members are initialized in the order they are declared. The two poses call Pose, which uses
// root, so root must stay above them.
struct Figure {
  engine::Engine engine;
  // Each Step is 0.1 s, so Step(4) means 0.4 s of animation.
  engine::HeadlessDriver driver{engine, 0.1};
  engine::Object* root = engine::Object::Create("Figure");
  engine::Animator* animator = root->AddComponent<engine::Animator>();
  engine::SpriteRenderer* idle = Pose("Poses/idle");
  engine::SpriteRenderer* attack = Pose("Poses/attack");
  std::vector<std::string> calls;

  // The first call creates the "Poses" parent and later calls reuse it; "Poses/idle" becomes a
  // child named "idle". Renderers start disabled, so one found enabled was switched on later.
  engine::SpriteRenderer* Pose(const std::string& path) {
    engine::Object* parent = root->FindChild("Poses");
    if (!parent) parent = engine::Object::Create("Poses", root);
    auto* r = engine::Object::Create(path.substr(path.find('/') + 1), parent)
                  ->AddComponent<engine::SpriteRenderer>();
    r->SetEnabled(false);
    return r;
  }
  // The text is copied into the callback, but the Figure is held by pointer and must outlive the
  // calls.
  auto Note(std::string what) {
    return [this, what](engine::Animator&) { calls.push_back(what); };
  }
};
}  // namespace

TEST(Animator, UnknownStateWarnsAndKeepsTheCurrentOne) {
  Figure f;
  f.animator->AddState(engine::AnimationClip("Idle", 1, true).Show("Poses/idle"));
  f.animator->AddState(engine::AnimationClip("Attack1", 0.5f).Show("Poses/attack"));
  f.animator->Play("Attack1");
  f.driver.Step(2);
  // The capture begins after the valid Play, so the count of one warning covers the unknown state
  // alone.
  engine::ScopedLogCapture log;
  f.animator->Play("Dance");
  EXPECT_TRUE(log->Contains("Failed to play animation state 'Dance': no such state"))
      << (log->entries().empty() ? std::string("(no log)") : log->entries().back().text);
  EXPECT_EQ(1u, log->Count(engine::LogLevel::Warning));
  EXPECT_TRUE(f.animator->IsInState("Attack1"));
  EXPECT_EQ("Attack1", f.animator->currentStateName());
  // Two frames make 0.2 s, and 0.2 / 0.5 = 0.4 of the clip.
  EXPECT_NEAR(0.4f, f.animator->normalizedTime(), 1e-4f) << "time goes on undisturbed";
}

TEST(Animator, DefaultStateShowsItsRenderersAndPlayingKeepsThemOn) {
  Figure f;
  f.animator->AddState(engine::AnimationClip("Idle", 1, true).Show("Poses/idle"));
  f.animator->AddState(
      engine::AnimationClip("Attack1", 0.5f).Show("Poses/attack").Show("Poses/missing"));
  // Adding a state does not enter it; the name stays empty until a frame runs or Play is called.
  EXPECT_EQ("", f.animator->currentStateName());
  f.driver.Step(2);  // the first frame starts components; the second updates
  EXPECT_TRUE(f.animator->IsInState("Idle"))
      << "first state added is entered when nothing was played";
  EXPECT_TRUE(f.idle->enabled());
  {
    engine::ScopedLogCapture log;
    f.idle->SetEnabled(false);  // whoever plays a pose hides the others first
    f.animator->Play("Attack1");
    // A path that leads to no renderer gives a warning, but the clip's other renderer is still
    // shown.
    EXPECT_TRUE(log->ContainsSubstring("Failed to show renderer 'Poses/missing'"));
  }
  EXPECT_TRUE(f.attack->enabled());
  // The Attack1 clip does not name idle, so that renderer stays as the caller left it.
  EXPECT_FALSE(f.idle->enabled());
  f.attack->SetEnabled(false);
  f.animator->Play("Attack1");  // again while in it: goes on, shows its pose again
  EXPECT_TRUE(f.attack->enabled());
  // Ten frames are 1 s, twice the length of this clip.
  f.driver.Step(10);
  EXPECT_EQ(1.0f, f.animator->normalizedTime()) << "a clip without looping stops at 1";
  EXPECT_TRUE(f.animator->IsInState("Attack1")) << "and stays in its state";
}

TEST(Animator, TimedCallbackRunsOncePerPlayAndOncePerLoopCycle) {
  Figure f;
  f.animator->AddState(engine::AnimationClip("Idle", 1, true));
  // The calls are added out of order on purpose: they must run by time, start at 0, hit at 0.5 s
  // and end at 1 s, where the time of 5 is cut back to the duration.
  f.animator->AddState(engine::AnimationClip("Attack1", 1)
                           .AtNormalized(0.5f, f.Note("hit"))
                           .At(0, f.Note("start"))
                           .At(5, f.Note("end")));  // beyond the duration: at the end
  // A quarter of 0.4 s puts the call 0.1 s into each cycle.
  f.animator->AddState(
      engine::AnimationClip("Run", 0.4f, true).AtNormalized(0.25f, f.Note("step")));
  f.driver.Step();  // starts the animator

  f.animator->Play("Attack1");
  f.driver.Step(4);
  EXPECT_EQ((std::vector<std::string>{"start"}), f.calls) << "0.4 s in";
  f.driver.Step();
  EXPECT_EQ((std::vector<std::string>{"start", "hit"}), f.calls) << "0.5 s in";
  f.driver.Step(20);
  EXPECT_EQ((std::vector<std::string>{"start", "hit", "end"}), f.calls)
      << "once per play, however long it stays";
  f.animator->Play("Attack1");
  f.driver.Step(3);
  EXPECT_EQ(3u, f.calls.size()) << "Play of the current state goes on: no new play";
  // The start time makes this a new play even though the state is current, so all three calls
  // become due again.
  f.animator->Play("Attack1", 0);
  f.driver.Step(10);
  EXPECT_EQ((std::vector<std::string>{"start", "hit", "end", "start", "hit", "end"}), f.calls)
      << "a restart plays again";

  f.calls.clear();
  f.animator->Play("Run");
  f.driver.Step(10);  // 1.0 s = 2.5 cycles: the call at 0.1 s into each of 3 cycles
  EXPECT_EQ(3u, f.calls.size());
  EXPECT_NEAR(2.5f, f.animator->normalizedTime(), 1e-3f) << "looping: whole part counts cycles";
  f.calls.clear();
  // Time goes from 1.0 s to 2.2 s, which passes the calls at 1.3, 1.7 and 2.1 s.
  f.animator->Advance(1.2f);  // one long frame spanning three cycles
  EXPECT_EQ(3u, f.calls.size()) << "each cycle spanned runs its call";
}

TEST(Animator, CallbackThatPlaysAnotherStateEndsTheOldCalls) {
  Figure f;
  f.animator->AddState(engine::AnimationClip("Idle", 1, true));
  // Both calls are due at 0.2 s. The first leaves the state, so "late" must not run even though
  // the same Advance has reached its time.
  f.animator->AddState(engine::AnimationClip("Attack1", 1)
                           .At(0.2f,
                               [&f](engine::Animator& a) {
                                 f.calls.push_back("switch");
                                 a.Play("Idle");
                               })
                           .At(0.2f, f.Note("late")));
  f.animator->Play("Attack1");
  f.animator->Advance(0.5f);
  EXPECT_EQ((std::vector<std::string>{"switch"}), f.calls);
  EXPECT_TRUE(f.animator->IsInState("Idle"));
  // Entry at 0.5 lies beyond both calls at 0.2 s, so advancing past the end of the clip adds
  // nothing.
  f.animator->Play("Attack1", 0.5f);
  f.animator->Advance(0.6f);
  EXPECT_EQ(1u, f.calls.size()) << "entering past a call's time counts it as done";
}
