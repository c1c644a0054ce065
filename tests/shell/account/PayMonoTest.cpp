// The pay icon download: only a PNG of at most 256 KB over verified https is handed on; each
// failure writes one "Error: " line.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/HttpClient.h"
#include "engine/render/RuntimeImages.h"
#include "shell/account/PayMono.h"
#include "tests/support/TempFolder.h"
#include "tools/testserver/PayIconServer.h"

namespace {

// Downloads run through curl against a local TLS server whose certificate is written to a file.
// That certificate counts as trusted once a test calls Trust(), so the same server serves both the
// refused and the accepted case.
class PayMonoTest : public ::testing::Test {
 protected:
  PayMonoTest() {
    icons.SetIcon("ok", testserver::PayIconServer::SolidPng(4, 4, 1, 2, 3));
    // Served under a .png address, so the refusal has to come from the bytes and not from the
    // name.
    icons.SetIcon("gif", "GIF89a not a png");
    // One byte over the limit, the smallest body that must be refused.
    icons.SetIcon("huge", std::string(PayMono::kMaxBytes + 1, 'x'));
    icons.Start();
    std::ofstream(folder.path() / "peer.pem") << icons.server().certificatePem();
    engine::AttachHttpToFrameLoop(engine);
    mono = engine::Object::Create("PayMono")->AddComponent<PayMono>();
  }
  ~PayMonoTest() override {
    icons.Stop();
    // Drops the client while the engine still exists, since members are destroyed after this body.
    engine::SetHttp(nullptr);
  }
  void Trust() {
    engine::SetHttp(std::make_unique<engine::HttpClient>(std::make_unique<engine::CurlTransport>(
        engine::CurlTransportOptions{.caFile = (folder.path() / "peer.pem").string()})));
  }
  // The bytes handed on, or none; after the reply is in.
  std::optional<std::string> Load(const std::string& name) {
    std::optional<std::string> got;
    mono->LoadTexture(icons.host() + "/icons/" + name + ".png",
                      [&got](const std::string& png) { got = png; });
    // The transfer happens in real time, so each round steps a frame and sleeps 1 ms. The limit of
    // 2000 rounds turns a reply that does not come into an empty result instead of a hang.
    for (int i = 0; i < 2000 && engine::Http().pendingCount() > 0; ++i) {
      driver.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    driver.Step();
    return got;
  }
  std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const auto& e : log->entries())
      if (e.level == engine::LogLevel::Error) out.push_back(e.text);
    return out;
  }

  testserver::PayIconServer icons;
  engine::testing_support::TempFolder folder;
  engine::ScopedLogCapture log;
  engine::Engine engine;
  engine::HeadlessDriver driver{engine};
  PayMono* mono = nullptr;
};

TEST_F(PayMonoTest, OnlyAPngFromATrustedHostIsHandedOn) {
  // The host's certificate is not trusted yet.
  EXPECT_FALSE(Load("ok"));
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_TRUE(Errors()[0].starts_with("Error: ")) << Errors()[0];

  // From here on the server's certificate is accepted, so the failures below come from the content
  // or the status.
  Trust();
  const auto png = Load("ok");
  ASSERT_TRUE(png);
  EXPECT_TRUE(PayMono::IsPng(*png));
  EXPECT_EQ(engine::RuntimeImages::PngSize(*png), (std::pair<uint32_t, uint32_t>{4, 4}));
  EXPECT_EQ(Errors().size(), 1u);

  struct Case {
    const char* name;
    const char* error;
  };
  // clang-format off
  const Case cases[] = {{"gif", "Error: not a PNG image"}, {"huge", "Error: response too large"}, {"missing", "Error: HTTP 404"}};
  // clang-format on
  for (const Case& c : cases) {
    // Emptied at the start of each round, so one error is expected per case and the entries of the
    // last case, "missing", are still there after the loop.
    log->Clear();
    EXPECT_FALSE(Load(c.name)) << c.name;
    ASSERT_EQ(Errors().size(), 1u) << c.name;
    EXPECT_EQ(Errors()[0], c.error);
  }
  EXPECT_NE(log->entries().front().text.find("zqx load pay ima :https://" + icons.host()),
            std::string::npos);
}

// The limit applies to width and height separately: 513 x 1 is refused although it has far fewer
// pixels than 512 x 512.
TEST(RuntimeImages, TakesPngsUpTo512Square) {
  engine::Engine engine;
  const std::string square = testserver::PayIconServer::SolidPng(512, 512, 0, 0, 0);
  const std::string path = engine::RuntimeImages::Register(square);
  ASSERT_FALSE(path.empty());
  ASSERT_NE(engine::RuntimeImages::Find(path), nullptr);
  EXPECT_EQ(*engine::RuntimeImages::Find(path), square);
  // Find needs the exact path that Register returned; a prefix makes it miss.
  EXPECT_EQ(engine::RuntimeImages::Find("ima/" + path), nullptr);
  EXPECT_TRUE(engine::RuntimeImages::Register(testserver::PayIconServer::SolidPng(513, 1, 0, 0, 0))
                  .empty());
  EXPECT_TRUE(engine::RuntimeImages::Register(testserver::PayIconServer::SolidPng(1, 513, 0, 0, 0))
                  .empty());
  // The PNG signature alone, with no header to read a size from, is refused.
  EXPECT_TRUE(engine::RuntimeImages::Register("\x89PNG\r\n\x1a\n").empty());
  // The refused images left nothing behind in the registry.
  EXPECT_EQ(engine::RuntimeImages::count(), 1u);
}

}  // namespace
