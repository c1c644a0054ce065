/*
 * Checks the queue that carries actions to the main thread. Another thread posts through a Sender,
 * the actions wait in the dispatch, and the next driver step runs them in posting order. The queue
 * belongs to the Engine's lifetime: when the Engine ends, waiting actions are dropped and its
 * Senders stop accepting new ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/platform/MainThreadDispatch.h"

namespace {

TEST(MainThreadDispatch, ActionsFromAnotherThreadRunOnTheMainThreadNextFrameInOrder) {
  engine::Engine engine;
  engine::HeadlessDriver driver{engine};
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::string> ran;
  bool onMain = true;
  const engine::MainThreadDispatch::Sender sender = engine::MainThreadDispatch::Get().GetSender();

  std::thread other([&] {
    for (const char* name : {"a", "b", "c"})
      ASSERT_TRUE(sender.Post([&ran, &onMain, mainThread, name] {
        ran.emplace_back(name);
        onMain = onMain && std::this_thread::get_id() == mainThread;
      }));
  });
  // Joining first makes sure that all three posts are in before they are counted.
  other.join();
  EXPECT_TRUE(ran.empty()) << "nothing runs on the posting thread";
  EXPECT_EQ(engine::MainThreadDispatch::Get().PendingCount(), 3u);

  driver.Step();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(onMain);
}

TEST(MainThreadDispatch, AnActionPostedWhileTheQueueRunsWaitsForTheNextFrame) {
  engine::Engine engine;
  engine::HeadlessDriver driver{engine};
  std::vector<std::string> ran;
  engine::MainThreadDispatch& dispatch = engine::MainThreadDispatch::Get();
  dispatch.Post([&] {
    ran.push_back("first");
    // A queue that ran until it was empty would never finish the frame if an action kept posting
    // itself again; here "second" must wait for the second Step.
    dispatch.Post([&] { ran.push_back("second"); });
  });
  driver.Step();
  EXPECT_EQ(ran, std::vector<std::string>{"first"});
  driver.Step();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST(MainThreadDispatch, PostsOutlivingTheEngineAreDropped) {
  engine::MainThreadDispatch::Sender sender;
  EXPECT_FALSE(sender.Post([] {})) << "an empty handle";
  int runs = 0;
  {
    engine::Engine engine;
    sender = engine::MainThreadDispatch::Get().GetSender();
    EXPECT_TRUE(sender.Post([&runs] { ++runs; }));
  }
  // The Sender has outlived its engine: Post must report false and leave the action unrun.
  EXPECT_FALSE(sender.Post([&runs] { ++runs; }));
  EXPECT_EQ(runs, 0) << "what was queued went with the engine";
}

}  // namespace
