/*
 * Runs a configuration download through real curl against two local servers and checks that a
 * redirect from https to http ends it. The fixture starts both servers, points the base address at
 * the TLS one and writes built-in data of version 3. The test then steps the engine until LoadAll
 * calls back. Curl answers in real time, not in engine time, so the stepping loop sleeps between
 * frames.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include "engine/net/CurlTransport.h"
#include "engine/net/HttpClient.h"
#include "engine/resources/Resources.h"
#include "foundation/ConfigLoader.h"
#include "foundation/ConfigProperties.h"
#include "foundation/ConfigsData.h"
#include "foundation/ConfigsManager.h"
#include "tests/foundation/ConfigsFixture.h"
#include "tests/support/TempFolder.h"
#include "tools/testserver/TestServer.h"

namespace {

using testserver::TestServer;

const std::string kDocument = "0123456789abcdefghijABCDEFGHIJ-_0123456789ab";

// The chain over real curl: the configured https server sends every sheet on with a 302 to a
// plain-http twin that would answer with a newer version.
class ConfigDownloadOverTlsTest : public ConfigsFixture {
 protected:
  ConfigDownloadOverTlsTest() : previousRoot(engine::Resources::Root()) {
    plain.Get(R"(/spreadsheets/d/.*/export)", [this](const httplib::Request& req,
                                                     httplib::Response& res) {
      // Runs on a thread of the server while the test thread reads the counter, hence the atomic.
      ++plainRequests;
      res.set_content(req.get_param_value("gid") == "580132204" ? "9" : "Id\nfrom plain http",
                      "text/plain");
    });
    tls.Get(R"(/spreadsheets/d/.*/export)", [this](const httplib::Request& req,
                                                   httplib::Response& res) {
      // The path carries no query, so format and gid are put back by hand; without gid the twin
      // could not tell the version sheet from a table.
      res.set_redirect(plain.url(req.path) + "?format=tsv&gid=" + req.get_param_value("gid"), 302);
    });
    plain.Start();
    tls.Start();
    // The server's own certificate serves as curl's CA file. Without it the handshake would fail
    // and the test would never reach the redirect.
    folder.Write("ca.pem", tls.certificatePem());
    previousHttp = engine::SetHttp(
        std::make_unique<engine::HttpClient>(std::make_unique<engine::CurlTransport>(
            engine::CurlTransportOptions{.caFile = (folder.path() / "ca.pem").string()})));
    engine::Resources::SetRoot(folder.path() / "res");
    ConfigsManager::SetPersistentDataFolder(folder.path() / "data");
    Configure(ConfigProperties::kBaseUrlSetting, tls.url(""));
    Configure(ConfigProperties::kDocumentIdSetting, kDocument);
    hook = engine::AttachHttpToFrameLoop(engine);
    ConfigsData builtIn;
    builtIn.Version = 3;
    builtIn.HeroConfigs = "Id\tHpMaxBase\nhero00\t61";
    folder.Write("res/Configs/master.bytes", builtIn.ToJson());
  }
  // Puts the process-wide state back. The curl client is destroyed inside this body, when SetHttp
  // hands it back, so both servers, being members, outlive it.
  ~ConfigDownloadOverTlsTest() override {
    engine.RemoveFrameHook(hook);
    engine::SetHttp(std::move(previousHttp));
    engine::Resources::SetRoot(previousRoot);
    ConfigsManager::SetPersistentDataFolder({});
  }

  engine::testing_support::TempFolder folder;
  std::filesystem::path previousRoot;
  // Declared before tls and so destroyed after it: the tls handler calls plain.url.
  TestServer plain;
  TestServer tls{TestServer::Scheme::Tls};
  std::atomic<int> plainRequests{0};
  std::unique_ptr<engine::HttpClient> previousHttp;
  int hook = 0;
};

TEST_F(ConfigDownloadOverTlsTest, RedirectToPlainHttpFailsAndNothingIsAppliedOrCached) {
  int deliveries = 0;
  std::optional<ConfigsData> delivered;
  engine::Object::Create("Loader")->AddComponent<ConfigLoader>()->LoadAll(
      [&](const ConfigsData* data) {
        ++deliveries;
        if (data) delivered = *data;
      });
  // Stops at the first callback. With 2 ms of sleep a frame, 1000 frames bound the wait at roughly
  // two seconds or more, so a lost callback fails the count below and does not hang the test.
  for (int frame = 0; frame < 1000 && deliveries == 0; ++frame) {
    driver.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  driver.Step(20);  // nothing more may come
  EXPECT_EQ(deliveries, 1);
  ASSERT_TRUE(delivered);
  EXPECT_EQ(delivered->Version, 3) << "the built-in data, not the plain-text answer";
  EXPECT_EQ(delivered->HeroConfigs, "Id\tHpMaxBase\nhero00\t61");
  EXPECT_EQ(plainRequests.load(), 0) << "the request never went on in plain text";
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "data" / "Cache" / "master.bytes"));
  EXPECT_TRUE(log->ContainsSubstring("Version download failed. Failed to follow a redirect of '" +
                                     tls.url("/spreadsheets/d/")))
      << "the refusal is reported";
  EXPECT_TRUE(
      log->ContainsSubstring("a request that starts on https may only be redirected to https"));
}

}  // namespace
