/*
 * Runs a coroutine that sends a GET and then waits for the reply, with frames stepped by hand
 * against a fake transport. The hook attached to the engine polls the HTTP client once the frame
 * starts, ahead of routines, so a released reply and the resumed routine fall in the same frame.
 * Holding and releasing the reply gives the test control over when the wait ends. A second test
 * takes the hook away and shows that stepping alone completes no request.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/net/FakeHttpTransport.h"
#include "engine/net/HttpClient.h"

namespace engine {
namespace {

const std::string kUrl = "https://example.test/sheet";

// Downloads like the game's routines do: send, then wait frame by frame until done.
class Downloader final : public Component {
 public:
  std::string text;
  std::string error;
  // Stays -1 for as long as the routine waits, which tells a pending download from a finished one.
  int doneFrame = -1;
  void Start() override { StartCoroutine(Download()); }

 private:
  Routine Download() {
    std::shared_ptr<HttpResponse> response = Http().Get(kUrl);
    // Named first: GCC 12 destroys non-trivial temporaries of a co_await operand twice.
    auto replied = WaitUntil([response] { return response->isDone(); });
    co_await replied;
    doneFrame = static_cast<int>(Time::frameCount());
    if (response->succeeded()) {
      text = response->text();
    } else {
      error = response->error();
    }
  }
};

TEST(HttpFrameLoop, RoutineWaitsFrameByFrameForTheReply) {
  Engine engine;
  ScopedFakeHttp http;
  const int hook = AttachHttpToFrameLoop(engine);
  http->SetReply(kUrl, FakeHttpReply::Text("a\tb"));
  // Held before the component exists, so no reply can arrive before the four waiting frames are
  // checked.
  http->Hold(kUrl);
  auto* downloader = Object::Create("Downloader")->AddComponent<Downloader>();

  for (int frame = 0; frame < 4; ++frame) engine.Step(1.0 / 60);
  EXPECT_EQ(http->sent().size(), 1u);
  EXPECT_EQ(downloader->doneFrame, -1) << "held: still waiting after 4 frames";

  http->Release(kUrl);
  engine.Step(1.0 / 60);
  const int releasedFrame = static_cast<int>(engine.time().frameCount);
  EXPECT_EQ(downloader->text, "a\tb");
  EXPECT_EQ(downloader->error, "");
  EXPECT_EQ(downloader->doneFrame, releasedFrame) << "the hook polls before routines run";

  engine.RemoveFrameHook(hook);
}

TEST(HttpFrameLoop, DetachedClientIsNotPolled) {
  Engine engine;
  ScopedFakeHttp http;
  // Attached and removed at once, so the step below runs without a poll.
  engine.RemoveFrameHook(AttachHttpToFrameLoop(engine));
  http->SetReply(kUrl, FakeHttpReply::Text("x"));
  auto response = Http().Get(kUrl);
  engine.Step(1.0 / 60);
  EXPECT_FALSE(response->isDone());
}

}  // namespace
}  // namespace engine
