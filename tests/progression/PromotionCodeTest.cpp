/*
 * Checks a promotion code from typing it to receiving the loot, with real downloads from a local
 * TLS server. The fixture sends the configured sheet address and the HTTP client to that server; a
 * test starts a player under a chosen id, calls ValidateCode and steps frames with Settle until
 * the answer has been handled. Loot changes and received rewards are recorded by listeners, and
 * downloads are counted by the server. Together these show whether a code was redeemed, refused
 * before the download or refused after it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/CurlTransport.h"
#include "engine/net/HttpClient.h"
#include "foundation/ConfigLoaderSettings.h"
#include "foundation/ConfigProperties.h"
#include "progression/Cloud.h"
#include "progression/PlayerLootManager.h"
#include "progression/PlayerRemoteRewardManager.h"
#include "progression/RewardLoot.h"
#include "tests/progression/ProgressionFixture.h"
#include "tests/support/TempFolder.h"
#include "tools/testserver/TestServer.h"

namespace {

using testserver::TestServer;

const std::string kDocument = "0123456789abcdefghijABCDEFGHIJ-_0123456789ab";
const std::string kSheetId = "31337";

// Rows of several players; "P1" has three, and only its first counts.
const std::string kSheet =
    "PlayerId\tPromoCode\tLootId\tAmount\tNote\n"
    "OTHER\tGIFT\tlootRuby\t5\tsomeone else's\n"
    "P1\tGIFT\tlootRuby\t250\tthe first row of P1\n"
    "P1\tSECOND\tlootCoin\t100\tnever looked at\n"
    "P2\tZERO\tlootRuby\t0\tnot valid\n"
    "P3\tGEMS\tlootSapphire\t10\tno such loot kind\n"
    "P4\tDEBT\tlootCoin\t-50\tnegative, and valid\n";

// The promotion sheet served over TLS by the local test server, with a certificate the client
// is told to trust, and a player whose promotion-code id is the stored cloud user's.
class PromotionCodeTest : public ProgressionFixture {
 protected:
  PromotionCodeTest() {
    tls.Get(R"(/spreadsheets/d/.*/export)",
            [this](const httplib::Request& req, httplib::Response& res) {
              // Counted before the answer is sent, so the count alone does not mean that the
              // client has the sheet. Settle therefore looks at the pending requests as well.
              ++requests;
              // The server may handle two requests on different threads; the lock lets one handler
              // at a time write lastQuery.
              std::lock_guard<std::mutex> lock(mutex);
              lastQuery = req.get_param_value("format") + "&" + req.get_param_value("gid");
              if (failing) {
                res.status = 500;
                return;
              }
              res.set_content(sheet, "text/tab-separated-values");
            });
    tls.Start();
    // The transport takes its trusted certificate as a file path, so the certificate is written to
    // the temporary folder first.
    folder.Write("ca.pem", tls.certificatePem());
    engine::SetHttp(std::make_unique<engine::HttpClient>(std::make_unique<engine::CurlTransport>(
        engine::CurlTransportOptions{.caFile = (folder.path() / "ca.pem").string()})));
    // The handle is kept for the destructor. Without the hook, stepping the driver would not hand
    // finished downloads to their callers.
    hook = engine::AttachHttpToFrameLoop(engine);
    ConfigLoaderSettings configuration;
    configuration.Set(ConfigProperties::kBaseUrlSetting, tls.url(""));
    configuration.Set(ConfigProperties::kPromoDocumentIdSetting, kDocument);
    configuration.Set(ConfigProperties::kPromoSheetIdSetting, kSheetId);
    ConfigLoaderSettings::Install(configuration);
  }
  // Runs before the base class members are destroyed, so the engine still exists here.
  ~PromotionCodeTest() override { engine.RemoveFrameHook(hook); }

  // A player whose promotion-code id is playerId (the stored cloud user's).
  Player& StartAs(const std::string& playerId) {
    engine::Settings().SetString(Cloud::kCurrentUserKey,
                                 nlohmann::json{{"PlayfabId", playerId}}.dump());
    // Makes Cloud take up the id just stored before the player starts, which matters when one test
    // starts several players.
    Cloud::Instance().LoadCurrentUser();
    Player& player = StartPlayer();
    // The shell's quiet re-login (no stored login: rubies to 0) runs first.
    driver.Step();
    // Comes after the step, so the login's change to the rubies is not among the recorded changes.
    Listen(player);
    return player;
  }
  // Empties the records first, so a test that listens to a restarted player sees only what happens
  // from then on.
  void Listen(Player& player) {
    changes.clear();
    received.clear();
    Record(player.LootManager().Events(), changes);
    player.RemoteRewardManager().Events().RemoteRewardReceivedEvent.Add([this](Reward* reward) {
      // Rewards are noted as "id amount", such as "lootRuby 250". Any other kind of reward becomes
      // "?" and fails the comparison.
      auto* loot = dynamic_cast<RewardLoot*>(reward);
      received.push_back(loot ? loot->LootId() + " " + std::to_string(loot->LootAmount())
                              : std::string("?"));
    });
  }
  // Steps until the server has had n downloads and the client has none left running, then a few
  // frames more for the downloader's routine to hand the answer on.
  void Settle(int n) {
    // n is the total since the fixture was built and not the number of new downloads, so a second
    // check waits with Settle(2). The limit of 5000 frames turns a download that never comes into
    // a failed expectation instead of a hang.
    for (int frame = 0; frame < 5000 && (requests.load() < n || engine::Http().pendingCount() > 0);
         ++frame) {
      driver.Step();
      // The transfer takes real time, which the manual clock does not provide.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    driver.Step(3);
  }
  static std::vector<std::string> StoredCodes() {
    // Parsing without exceptions turns an empty or broken store into a discarded value, which is
    // no object, so the result is an empty list.
    const auto profile = nlohmann::json::parse(Stored(), nullptr, false);
    std::vector<std::string> codes;
    if (profile.is_object() && profile.contains("rew") && profile["rew"].contains("codes"))
      for (const auto& code : profile["rew"]["codes"]) codes.push_back(code);
    return codes;
  }
  bool AnyLogLineHas(const std::string& text) { return log->ContainsSubstring(text); }

  engine::testing_support::TempFolder folder;
  TestServer tls{TestServer::Scheme::Tls};
  // Atomic because the server's thread raises it while the test thread polls it.
  std::atomic<int> requests{0};
  std::mutex mutex;
  std::string sheet = kSheet;
  std::string lastQuery;
  bool failing = false;
  int hook = 0;
  std::vector<LootChange> changes;
  std::vector<std::string> received;
};

TEST_F(PromotionCodeTest, AValidCodeIsRedeemedOnceAndNotAgainAfterARestart) {
  Player& player = StartAs("P1");
  // Read and not assumed, as the login has already changed the rubies by now.
  const int rubies = player.LootManager().GetLoot("lootRuby").Amount();
  player.RemoteRewardManager().ValidateCode("GIFT");
  Settle(1);
  EXPECT_EQ(lastQuery, "tsv&" + kSheetId);
  EXPECT_EQ(
      changes,
      (std::vector<LootChange>{{"lootRuby", rubies + 250, 250, CurrencyReason::remoteReward}}));
  EXPECT_EQ(received, std::vector<std::string>{"lootRuby 250"});
  EXPECT_TRUE(player.RemoteRewardManager().IsCodeRedeemed("GIFT"));
  // The test has not called Save, so the code can only be stored because redeeming it wrote the
  // profile.
  EXPECT_EQ(StoredCodes(), std::vector<std::string>{"GIFT"}) << "saved at once";

  // Again: stopped at once, with no download.
  log->Clear();
  player.RemoteRewardManager().ValidateCode("GIFT");
  // Gives a wrongly started download some frames to show up before the count is compared.
  driver.Step(20);
  EXPECT_TRUE(log->Contains("ValidateCode failed because code is already redeemed."));
  EXPECT_EQ(requests.load(), 1);

  // A restart without any other save point still knows the code.
  Player& again = Restart();
  Listen(again);
  log->Clear();
  again.RemoteRewardManager().ValidateCode("GIFT");
  driver.Step(20);
  EXPECT_TRUE(log->Contains("ValidateCode failed because code is already redeemed."));
  EXPECT_EQ(requests.load(), 1);
  EXPECT_TRUE(changes.empty());
  EXPECT_FALSE(AnyLogLineHas("GIFT")) << "codes are never logged";
}

TEST_F(PromotionCodeTest, OnlyThePlayersFirstRowCountsAndCodesAreCaseSensitive) {
  struct Case {
    const char* player;
    const char* code;
    const char* line;  // the one line logged
  };
  // "SECOND" belongs to P1 but stands in a later row. "gift" and "GIFT " show that case and a
  // trailing space count. "ZERO" matches its row, which is refused for its amount of 0.
  const Case cases[] = {
      {"P1", "SECOND", "OnCodeValidationDone() Promo code doesn't match..."},
      {"P1", "gift", "OnCodeValidationDone() Promo code doesn't match..."},
      {"P1", "GIFT ", "OnCodeValidationDone() Promo code doesn't match..."},
      {"P2", "ZERO", "OnCodeValidationDone() Config is not valid"},
  };
  // Grows over the loop because the fixture, and with it the request count, is shared by the
  // cases.
  int downloads = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.player) + " types '" + c.code + "'");
    // The previous case's player must go first, or two players would be alive and listening.
    if (playerObject) engine::Object::DestroyImmediate(playerObject);
    Player& player = StartAs(c.player);
    log->Clear();
    player.RemoteRewardManager().ValidateCode(c.code);
    Settle(++downloads);
    std::vector<std::string> lines;
    for (const auto& entry : log->entries()) lines.push_back(entry.text);
    EXPECT_EQ(lines, std::vector<std::string>{c.line});
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(player.RemoteRewardManager().IsCodeRedeemed(c.code));
  }
}

TEST_F(PromotionCodeTest, APlayerWithoutARowGetsNothingAndNothingIsLogged) {
  Player& player = StartAs("NOBODY");
  log->Clear();
  player.RemoteRewardManager().ValidateCode("GIFT");
  // Waits for the download, so the silence checked below is not just an answer still on its way.
  Settle(1);
  EXPECT_EQ(log->entries().size(), 0u);
  EXPECT_TRUE(changes.empty());
  EXPECT_FALSE(player.RemoteRewardManager().IsCodeRedeemed("GIFT"));
}

TEST_F(PromotionCodeTest, ALootIdWithoutALootKindRedeemsNothingAndKeepsTheCodeUsable) {
  Player& player = StartAs("P3");
  log->Clear();
  player.RemoteRewardManager().ValidateCode("GEMS");
  Settle(1);
  EXPECT_TRUE(
      log->Contains("Failed to redeem a promotion code: loot 'lootSapphire' has no loot kind"));
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(received.empty());
  // The code stays unredeemed, so it can be typed again once the loot id has a kind.
  EXPECT_FALSE(player.RemoteRewardManager().IsCodeRedeemed("GEMS"));
}

TEST_F(PromotionCodeTest, ANegativeAmountIsValidAndSpendsTheCode) {
  Player& player = StartAs("P4");
  player.RemoteRewardManager().ValidateCode("DEBT");
  Settle(1);
  // The code is marked as redeemed and the reward event is raised even though the player's loot
  // does not change.
  EXPECT_TRUE(player.RemoteRewardManager().IsCodeRedeemed("DEBT"));
  EXPECT_EQ(received, std::vector<std::string>{"lootCoin -50"});
  // The loot manager adds nothing that would leave 0 or less.
  EXPECT_TRUE(changes.empty());
}

TEST_F(PromotionCodeTest, AFailedDownloadLogsTheErrorAndTheCodeCanBeTriedAgain) {
  Player& player = StartAs("P1");
  failing = true;
  player.RemoteRewardManager().ValidateCode("GIFT");
  // The server counts the request it answers with status 500, so waiting for one download works
  // here too.
  Settle(1);
  EXPECT_TRUE(log->ContainsSubstring("Error: "));
  EXPECT_FALSE(player.RemoteRewardManager().IsCodeRedeemed("GIFT"));

  failing = false;
  log->Clear();
  player.RemoteRewardManager().ValidateCode("GIFT");
  Settle(2);
  EXPECT_EQ(received, std::vector<std::string>{"lootRuby 250"});
  EXPECT_FALSE(AnyLogLineHas("GIFT"));
}

TEST_F(PromotionCodeTest, TwoChecksOfOneCodeInFlightRedeemItOnce) {
  Player& player = StartAs("P1");
  player.RemoteRewardManager().ValidateCode("GIFT");
  // The first check has no answer yet, so the code is not marked as redeemed and this call
  // downloads too. The second answer must find the code already spent and give nothing, leaving
  // one reward from two downloads.
  player.RemoteRewardManager().ValidateCode("GIFT");
  Settle(2);
  driver.Step(20);
  EXPECT_EQ(requests.load(), 2);
  EXPECT_EQ(received, std::vector<std::string>{"lootRuby 250"});
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(PromotionCodeTest, WithoutASheetAddressNothingIsFetched) {
  // Replaces the fixture's settings with empty ones before the player starts, which removes the
  // sheet address.
  ConfigLoaderSettings::Install({});
  Player& player = StartAs("P1");
  log->Clear();
  player.RemoteRewardManager().ValidateCode("GIFT");
  driver.Step(10);
  EXPECT_EQ(requests.load(), 0);
  EXPECT_TRUE(log->Contains("Failed to check a promotion code: no promotion sheet address is set"));
}

TEST_F(PromotionCodeTest, AnAnswerForAPlayerThatIsGoneIsDropped) {
  Player& player = StartAs("P1");
  player.RemoteRewardManager().ValidateCode("GIFT");
  // Destroyed while the download is under way. The player reference dangles from here on, so the
  // test looks only at the fixture's records.
  engine::Object::DestroyImmediate(playerObject);
  playerObject = nullptr;
  // The server still answers, so the test covers an answer that arrives and finds nobody, not one
  // that never came.
  Settle(1);
  driver.Step(20);
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(received.empty());
}

}  // namespace
