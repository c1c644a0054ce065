/*
 * Checks text and table downloads against a scripted HTTP transport, so no request reaches a
 * network. The fixture attaches the HTTP client to the engine's frame loop, which means a download
 * only completes while the driver steps frames. Replies have to be scripted before the steps that
 * deliver them. Callbacks append to two lists, and each test compares those lists with the
 * requests that the transport recorded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/FakeHttpTransport.h"
#include "engine/net/HttpClient.h"
#include "foundation/FileDownloader.h"
#include "tests/foundation/ConfigsFixture.h"

namespace {

// Tests append a suffix to this address to give a second request its own reply.
const std::string kUrl = "https://files.example.test/promo";

class FileDownloaderTest : public ConfigsFixture {
 protected:
  // The hook id is kept because the destructor needs it: the hook is removed while the base
  // fixture's engine still exists.
  FileDownloaderTest() { hook = engine::AttachHttpToFrameLoop(engine); }
  ~FileDownloaderTest() override { engine.RemoveFrameHook(hook); }

  // The callbacks capture this and run in later frames, so results are to be read after stepping
  // the driver, not straight after this call.
  void Download(const std::string& url) {
    FileDownloader::Instance().DownloadText(
        url, [this](const std::string& text) { texts.push_back(text); },
        [this](const std::string& error) { errors.push_back(error); });
  }

  engine::ScopedFakeHttp http;
  int hook = 0;
  std::vector<std::string> texts;
  std::vector<std::string> errors;
};

// An empty address is dropped before the transport sees it, and even the error callback stays
// silent.
TEST_F(FileDownloaderTest, EmptyAddressCallsNeitherCallback) {
  Download("");
  driver.Step(3);
  EXPECT_TRUE(texts.empty());
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(http->sent().size(), 0u);
}

// For a failing status the body "nope" is discarded and the error is built from the code. Without
// a setting the request carries the 60 second default.
TEST_F(FileDownloaderTest, DeliversTextOrTheClientsErrorText) {
  http->SetReply(kUrl, engine::FakeHttpReply::Text("Id\tx\n1\t2"));
  http->SetReply(kUrl + "/missing", engine::FakeHttpReply::Text("nope", 404));
  Download(kUrl);
  Download(kUrl + "/missing");
  driver.Step(3);
  EXPECT_EQ(texts, (std::vector<std::string>{"Id\tx\n1\t2"}));
  EXPECT_EQ(errors, (std::vector<std::string>{"HTTP 404"}));
  ASSERT_EQ(http->sent().size(), 2u);
  EXPECT_EQ(http->sent()[0].request.timeoutSeconds, 60);
  EXPECT_TRUE(http->sent()[0].request.headers.empty());
}

// The limit is inclusive: a body of exactly 16 MiB arrives whole, and one byte more turns it into
// an error.
TEST_F(FileDownloaderTest, BodyPastTheTableLimitIsAnError) {
  http->SetReply(kUrl, engine::FakeHttpReply::Text(std::string(16 * 1024 * 1024 + 1, 'x')));
  http->SetReply(kUrl + "/full", engine::FakeHttpReply::Text(std::string(16 * 1024 * 1024, 'x')));
  Download(kUrl);
  Download(kUrl + "/full");
  driver.Step(3);
  EXPECT_EQ(errors, (std::vector<std::string>{"response too large"}));
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].size(), 16u * 1024 * 1024);
  EXPECT_EQ(http->lastRequest().maxBodyBytes, 16u * 1024 * 1024);
}

TEST_F(FileDownloaderTest, StalledTransferEndsThroughTheTimeOut) {
  Configure(FileDownloader::kTimeoutSetting, "5");
  http->QueueReply(kUrl, engine::FakeHttpReply::Timeout("Operation timed out after 5000 ms"));
  Download(kUrl);
  driver.Step(2);
  EXPECT_EQ(http->lastRequest().timeoutSeconds, 5);
  EXPECT_EQ(errors, (std::vector<std::string>{"Operation timed out after 5000 ms"}));
  // Each bad value falls back to 60 with a message quoting it. "inf" is refused too, although it
  // can be read as a floating-point number.
  for (const char* bad : {"0", "-3", "soon", "inf", ""}) {
    log->Clear();
    Configure(FileDownloader::kTimeoutSetting, bad);
    EXPECT_EQ(FileDownloader::TimeoutSeconds(), 60) << bad;
    EXPECT_TRUE(log->Contains(std::string("Failed to use download time-out '") + bad +
                              "': not a positive number"))
        << bad;
  }
  // Spaces around the number are accepted. 2.5 is exact in binary, so comparing with == is sound.
  Configure(FileDownloader::kTimeoutSetting, " 2.5 ");
  EXPECT_EQ(FileDownloader::TimeoutSeconds(), 2.5f);
  // The player's stored settings have no say in it.
  ConfigLoaderSettings::Install({});
  // With the configured text cleared, a 5 under the same key in the engine settings must still
  // give 60.
  engine::Settings().SetFloat(FileDownloader::kTimeoutSetting, 5);
  EXPECT_EQ(FileDownloader::TimeoutSeconds(), 60);
}

// An empty body is a successful transfer, so the error here comes from the table check and not
// from the HTTP client.
TEST_F(FileDownloaderTest, DownloadCSVParsesOrReportsAnEmptyText) {
  http->SetReply(kUrl, engine::FakeHttpReply::Text("PlayerId\tPromoCode\np1\tCODE"));
  http->SetReply(kUrl + "/empty", engine::FakeHttpReply::Text(""));
  std::vector<std::string> codes;
  FileDownloader& downloader = FileDownloader::Instance();
  auto onTable = [&](const CSVFile& file) { codes.push_back(file.GetString(0, "PromoCode", "")); };
  auto onError = [&](const std::string& error) { errors.push_back(error); };
  downloader.DownloadCSV(kUrl, onTable, onError);
  downloader.DownloadCSV(kUrl + "/empty", onTable, onError);
  driver.Step(3);
  EXPECT_EQ(codes, (std::vector<std::string>{"CODE"}));
  EXPECT_EQ(errors, (std::vector<std::string>{"CSV file is downloaded but is invalid."}));
}

TEST_F(FileDownloaderTest, SurvivesSceneLoads) {
  engine.RegisterScene("Game", [] {});
  FileDownloader& downloader = FileDownloader::Instance();
  // Holding the reply keeps the request in flight across the scene load, so the text can only
  // arrive after the release.
  http->Hold(kUrl);
  http->SetReply(kUrl, engine::FakeHttpReply::Text("late"));
  Download(kUrl);
  engine.LoadScene("Game");
  driver.Step(2);
  EXPECT_EQ(&FileDownloader::Instance(), &downloader);
  http->Release(kUrl);
  driver.Step(2);
  EXPECT_EQ(texts, (std::vector<std::string>{"late"}));
}

}  // namespace
