/*
 * Exercises the bridges that answer inside the program, without a native host: the fixed one in
 * detail, the two stand-by ones by how they differ from it. Configuration and header texts are
 * built from a settings file, and an ad show is played out at once as a series of callbacks with
 * counters. The callbacks have run by the time a call returns, so the tests read what was heard
 * straight afterwards. The last test leaves the test settings aside and checks the project's own
 * assets.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "shell/sdk/ParamConfigs.h"
#include "shell/sdk/SdkTest.h"
#include "shell/sdk/bridge/BridgeSettings.h"
#include "shell/sdk/bridge/DefaultProxy.h"
#include "shell/sdk/bridge/EmptyProxy.h"
#include "shell/sdk/bridge/FixedAndroidProxy.h"
#include "tests/shell/sdk/SdkFixture.h"

namespace {

using sdk::bridge::DefaultProxy;
using sdk::bridge::EmptyProxy;
using sdk::bridge::FixedAndroidProxy;
using sdk::bridge::Mgr;
using sdk::bridge::SdkAction;
using Heard = std::tuple<int, std::string, int, std::string>;  // callback, key, position, text

using BuiltInBridgeTest = SdkFixture;

// The configuration and header the test settings give, worked out by hand.
const char* kConfig =
    R"({"productId":21037,"releaseProductId":21037,"from_sdk":{"adjust_app_token":"a1",)"
    R"("adjust_event_token":"e1","adjust_ad_revenue_001":"r1","adjust_ad_impression":"i1",)"
    R"("adjust_ad_imp20":"i20","adjust_ad_imp25":"i25","adjust_ad_imp30":"i30"},)"
    R"("analy_sdk":{"url":"https://an.test"},"privacy_url":"http://pub.test/p.html",)"
    R"("mail":"m@pub.test","trems_url":"http://pub.test/t.html","refund_url":"https://pub.test/r",)"
    R"("h5_url":"https://pay.test/#/","h5_source_url":"https://pay.test",)"
    R"("h5_tss_url":"https://api.test","h5_pay_channel":"PP","h5_mail_name":"Merge Brackmire",)"
    R"("bugly_id":"0123456789","http_host":"ads.test","nat_host":"ads.test","nat_3_reward":"r3",)"
    R"("nat_2_full":"f2","nat_1_open":"o1", "h5_currency":""})";
// Compared as one text, so key order, spacing and the split between quoted texts and bare numbers
// all count.
const char* kHeader =
    R"({"version_code":13,"media_source":"af_organic","dpi":0,"imsi":"","screen_height":1024,)"
    R"("country":"CA","adset":"","is_upgrade_user":1,"imei":"","google_aid":"G","uuid":"U","os":2,)"
    R"("version_name":"1.4.0","package_name":"com.other","screen_width":768,"android_id":"U",)"
    R"("os_language":"en-CA","product_id":21037,"stats_sdk_version":"2.2.1","net":"WIFI",)"
    R"("idfv":"V","adgroup":"","os_version":"12.4.1","phone_model":"iPad Air 2","install_days":1,)"
    R"("ab_test":-1,"campaign":""})";

// Every call makes a new handle, even for the same id, which matters when a callback is removed.
// heard is held by reference and has to outlive the shows.
SdkAction::OnAction Listen(std::vector<Heard>& heard, int id) {
  return SdkAction::OnAction(
      [&heard, id](const std::string& key, int position, const std::string& text) {
        heard.emplace_back(id, key, position, text);
      });
}

TEST_F(BuiltInBridgeTest, ConfigurationAndHeaderAreCompactInTheirOrder) {
  auto bridge = FixedAndroidProxy::Create();
  EXPECT_EQ(bridge->GetString("util_getConfigJson", 0, ""), kConfig);
  const std::string header = bridge->GetString("header", 0, "");
  EXPECT_EQ(header, kHeader);
  // The ordered type keeps the keys as written, so begin() is the first key in the text. Plain
  // json would sort them and start with "ab_test".
  const auto parsed = nlohmann::ordered_json::parse(header);
  EXPECT_EQ(parsed.size(), 27u);
  EXPECT_EQ(parsed.begin().key(), "version_code");
  EXPECT_NE(header.find(R"("product_id":21037)"), std::string::npos);
  EXPECT_NE(header.find(R"("country":"CA")"), std::string::npos);
  EXPECT_EQ(bridge->GetString("testConfig", 0, ""),
            R"({"log":false,"testmode":false,"adtest":false})");

  // Feeds the configuration text back through the reader the shell uses, to show that the two
  // agree on the key names.
  const auto record = sdk::ParamConfigs::Read(kConfig);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->h5_pay_channel, "PP");
  // Present but empty, unlike the next two fields, whose keys are absent: is_syn_release then
  // reads as 0 and pay_url as no value.
  EXPECT_EQ(record->h5_currency, "");
  EXPECT_EQ(record->is_syn_release, 0);
  EXPECT_FALSE(record->pay_url.has_value());
  EXPECT_EQ(record->privacy_url, "http://pub.test/p.html");
  EXPECT_EQ(record->trems_url, "http://pub.test/t.html");
  EXPECT_EQ(record->h5_tss_url, "https://api.test");
  EXPECT_EQ(record->refund_url, "https://pub.test/r");
  EXPECT_EQ(record->h5_mail_name, "Merge Brackmire");
}

TEST_F(BuiltInBridgeTest, AShortShowCallsBackInOrderAndCountsFullScreenShows) {
  auto bridge = FixedAndroidProxy::Create();
  std::vector<Heard> heard;
  bridge->addAction(Listen(heard, 1));
  // The position 7 reaches both callbacks, while the text passed in does not.
  EXPECT_TRUE(bridge->Is("ad_showOrLoadAd", 7, "ignored"));
  EXPECT_EQ(heard, (std::vector<Heard>{{1, "ad_onAdShow", 7, ""}, {1, "ad_onAdClosed", 7, ""}}));
  EXPECT_EQ(bridge->GetInt("ad_fullAdTimes", 0, ""), 1);

  heard.clear();
  EXPECT_TRUE(bridge->Is("ad_showAd", 2, ""));
  EXPECT_TRUE(bridge->Is("ad_showOpenAd", 3, ""));
  // Two shows with two callbacks each. Neither adds to the full-screen count, which stays at 1
  // from the earlier call.
  EXPECT_EQ(heard.size(), 4u);
  EXPECT_EQ(bridge->GetInt("ad_fullAdTimes", 0, ""), 1);
  EXPECT_EQ(bridge->GetInt("ad_rewardAdTimes", 0, ""), 0);
}

TEST_F(BuiltInBridgeTest, ARewardedShowReachesEachCallbackWhole) {
  auto bridge = FixedAndroidProxy::Create();
  std::vector<Heard> heard;
  // Keeps the handle, because adding the same callback again and removing it both need this very
  // one.
  const SdkAction::OnAction first = Listen(heard, 1);
  bridge->addAction(first);
  bridge->addAction(Listen(heard, 2));
  bridge->Do("ad_load2ShowReward", 4, false, "");
  const std::vector<std::string> keys = {"ad_onAdShow", "ad_onAdVideoStarted",
                                         "ad_onAdVideoComplete", "ad_onAdRewardVerify",
                                         "ad_onAdClosed"};
  // The callback is the outer loop: the first one hears all five keys before the second hears any.
  std::vector<Heard> expected;
  for (int id : {1, 2})
    for (const std::string& k : keys) expected.emplace_back(id, k, 4, "");
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(bridge->GetInt("ad_rewardAdTimes", 0, ""), 1);

  // The same callback twice is called twice; removing drops one entry.
  heard.clear();
  // The list is now first, 2, first.
  bridge->addAction(first);
  bridge->removeAction(Listen(heard, 1));  // a different handle: nothing removed
  // Removes the earliest match and leaves 2, first. That is why entries 0 to 4 belong to callback
  // 2 and entries 5 to 9 to callback 1.
  bridge->removeAction(first);
  EXPECT_TRUE(bridge->Is("ad_showRewardAd", 5, ""));
  ASSERT_EQ(heard.size(), 10u);
  EXPECT_EQ(std::get<0>(heard[0]), 2);
  EXPECT_EQ(std::get<0>(heard[5]), 1);
  // Counted once for each show, not once for each callback.
  EXPECT_EQ(bridge->GetInt("ad_rewardAdTimes", 0, ""), 2);
  // This key triggers no callback, so the total stays at 10.
  bridge->Do("ad_adPageShow", 5, false, "");
  EXPECT_EQ(heard.size(), 10u);
}

// A show finishes with a callback it has begun, even if that callback removes itself on the first
// key. So the closing key is still heard once, and the second show is silent.
TEST_F(BuiltInBridgeTest, ACallbackMayUnregisterItselfDuringAShow) {
  auto bridge = FixedAndroidProxy::Create();
  std::vector<std::string> heard;
  // Declared before it is assigned, because the lambda refers to it by name and reads the finished
  // handle only when it runs.
  SdkAction::OnAction self;
  self = SdkAction::OnAction([&](const std::string& key, int, const std::string&) {
    heard.push_back(key);
    // Runs for both keys of the show; the second removal finds nothing and does no harm.
    bridge->removeAction(self);
  });
  bridge->addAction(self);
  bridge->Is("ad_showAd", 0, "");
  bridge->Is("ad_showAd", 0, "");
  EXPECT_EQ(heard, (std::vector<std::string>{"ad_onAdShow", "ad_onAdClosed"}));
}

TEST_F(BuiltInBridgeTest, PrivacyAndTermsOpenTheConfiguredPages) {
  sdk::SdkTest::NeedLog = true;
  Mgr::SetBridgeForTest(FixedAndroidProxy::Create());
  // The address passed in is ignored in favour of the configured one.
  EXPECT_TRUE(Mgr::Jump("privacyCenter", "http://other", 0));
  EXPECT_EQ(urls->opened(), std::vector<std::string>{"http://pub.test/p.html"});
  EXPECT_TRUE(Mgr::Jump("termsUse", "", 0));
  EXPECT_TRUE(Mgr::Jump("privacyCenter", "", 0));
  // Market and url also answer true but open nothing, so the list below has three entries after
  // five jumps.
  EXPECT_TRUE(Mgr::Jump("market", "http://other", 0));
  EXPECT_TRUE(Mgr::Jump("url", "http://other", 0));
  EXPECT_EQ(urls->opened(),
            (std::vector<std::string>{"http://pub.test/p.html", "http://pub.test/t.html",
                                      "http://pub.test/p.html"}));
  // Both pages came from one read of the configuration, through the manager.
  size_t reads = 0;
  // The comparison adds 1 for a line that begins with the call's log text and 0 otherwise.
  for (const std::string& line : Lines())
    reads += line.rfind("Skelvan:[GetString]--util_getConfigJson--0--=>", 0) == 0;
  EXPECT_EQ(reads, 1u);
}

TEST_F(BuiltInBridgeTest, AbValuesAreSharedByTheClassAndMustConvert) {
  auto bridge = FixedAndroidProxy::Create();
  // Replaces the whole table. A null entry later reads as "" for a text and as -1 for an integer.
  FixedAndroidProxy::SetTestJson({{"x", "text"}, {"f", 0.5}, {"zs_k", 1}, {"n", nullptr}});
  EXPECT_EQ(FixedAndroidProxy::GetTestJson().size(), 4u);
  EXPECT_EQ(bridge->GetString("ab_stringValue", 0, "x"), "text");
  EXPECT_EQ(bridge->GetString("ab_stringValue", 0, "n"), "");
  EXPECT_EQ(bridge->GetFloat("ab_floatValue", 0, "f"), 0.5f);
  EXPECT_EQ(bridge->GetInt("ab_intValue", 0, "n"), -1);
  EXPECT_TRUE(bridge->Is("allowGameFun", 0, ""));  // by "zs_k"
  // An entry that exists with the wrong type throws instead of giving the fallback for null.
  EXPECT_THROW(bridge->GetInt("ab_intValue", 0, "x"), std::runtime_error);
  EXPECT_THROW(bridge->GetFloat("ab_floatValue", 0, "x"), std::runtime_error);
  // Another class keeps its own values.
  EXPECT_EQ(EmptyProxy::GetTestJson().size(), 5u);
  // "zs_k" is gone with the old table, and a value of 2 under this key does not allow the game
  // function.
  FixedAndroidProxy::SetTestJson({{"lucky_gold_switch", 2}});
  EXPECT_FALSE(bridge->Is("allowGameFun", 0, ""));
}

TEST_F(BuiltInBridgeTest, TheStandByBridgesDifferInTheirValues) {
  auto empty = EmptyProxy::Create();
  auto fallback = DefaultProxy::Create();
  std::vector<Heard> heard;
  empty->addAction(Listen(heard, 1));
  // Answers false, yet the show is still played out: two callbacks arrive and the counter rises.
  EXPECT_FALSE(empty->Is("ad_showOrLoadAd", 1, ""));
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_EQ(empty->GetInt("ad_fullAdTimes", 0, ""), 1);
  // The empty bridge declines and gives empty texts, while the fallback below accepts and has its
  // test flags on.
  EXPECT_FALSE(empty->Is("allowGameFun", 0, ""));
  EXPECT_EQ(empty->GetInt("ab_intValue", 0, "lucky_gold_switch"), 0);
  EXPECT_EQ(empty->GetString("util_getConfigJson", 0, ""), "");
  EXPECT_EQ(empty->GetString("header", 0, ""), "");
  EXPECT_EQ(empty->GetString("host", 0, ""), "");
  EXPECT_EQ(empty->GetString("appName", 0, ""), "Holder");
  EXPECT_EQ(empty->GetString("email", 0, ""), "e@x.test");
  EXPECT_EQ(empty->className(), "EmptyProxy");

  EXPECT_TRUE(fallback->Is("ad_showOrLoadAd", 1, ""));
  EXPECT_TRUE(fallback->Is("allowGameFun", 0, ""));
  EXPECT_EQ(fallback->GetString("testConfig", 0, ""),
            R"({"log":true,"testmode":true,"adtest":true})");
  EXPECT_EQ(fallback->GetString("appName", 0, ""), "Holder");
  EXPECT_EQ(fallback->GetString("host", 0, ""), "h.test");
  const std::string header = fallback->GetString("header", 0, "");
  EXPECT_NE(header.find(R"("product_id":21001)"), std::string::npos);
  const auto config =
      nlohmann::ordered_json::parse(fallback->GetString("util_getConfigJson", 0, ""));
  // The configuration and the header of this bridge carry different product numbers, 2559 here and
  // 21001 above.
  EXPECT_EQ(config["productId"], 2559);
  EXPECT_EQ(config["releaseProductId"], 2559);
  EXPECT_EQ(config["privacy_url"], "https://doc.test/p");
  EXPECT_EQ(config["trems_url"], "https://doc.test/t");
  EXPECT_EQ(config["h5_tss_url"], "https://api-test.test");
  EXPECT_EQ(config["mail"], "m@pub.test");

  // The two pointers have different types, and a braced list needs one common type. The owners
  // stay with the variables above.
  for (auto* b : {static_cast<sdk::bridge::IBridge*>(empty.get()),
                  static_cast<sdk::bridge::IBridge*>(fallback.get())}) {
    EXPECT_TRUE(b->Jump("privacyCenter", "http://other", 0));
    EXPECT_TRUE(b->Jump("termsUse", "", 0));
  }
  // Both bridges answered true to the jumps without opening a page, unlike the fixed one.
  EXPECT_TRUE(urls->opened().empty());
}

TEST_F(BuiltInBridgeTest, SettingsThatDoNotReadStopTheFixedBridge) {
  struct Case {
    std::string file;  // "" writes none
    std::string reason;
  };
  std::string missingToken = kTestBridgeSettings;
  // 24 is the length of the whole pair from its opening quote to the closing one, so the text
  // stays valid JSON and merely lacks this key. Should the settings text change its spacing, find
  // fails and replace throws std::out_of_range.
  missingToken.replace(missingToken.find("\"adjust_ad_imp30\": \"i30\""), 24, "\"x\": \"y\"");
  std::string noHeader = kTestBridgeSettings;
  // 8 is the length of the word with its quotes. Renaming the section makes its fields absent, and
  // the error names a field instead of the section.
  noHeader.replace(noHeader.find("\"header\""), 8, "\"headers\"");
  for (const Case& c : {
           Case{"", "no such resource"},
           Case{"{\"config\": ", "the file is no JSON object"},
           Case{"[]", "the file is no JSON object"},
           Case{missingToken, "config.from_sdk.adjust_ad_imp30 is not a text"},
           Case{noHeader, "header.google_aid is not a text"},
       }) {
    SCOPED_TRACE(c.reason);
    // A new folder on each pass, so no case can read the file of the one before.
    engine::testing_support::TempFolder folder;
    if (!c.file.empty()) folder.Write("Sdk/FixedBridge.json", c.file);
    engine::Resources::SetRoot(folder.path());
    try {
      FixedAndroidProxy::Create();
      ADD_FAILURE() << "created";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()),
                "Failed to read the bridge settings 'Sdk/FixedBridge': " + c.reason);
    }
    // The default bridge depends on the same file, whereas creating the empty one must succeed
    // even when that file cannot be read.
    EXPECT_THROW(DefaultProxy::Create(), std::runtime_error);
    EXPECT_NO_THROW(EmptyProxy::Create());
  }
}

// Checks the form of the values and not the values themselves, so exchanging one for another of
// the same form keeps the test passing.
TEST(ShippedBridgeSettings, HaveTheFormsTheirRolesNeed) {
  const auto s = sdk::bridge::BridgeSettings::Load();  // the project's assets
  auto matches = [](const std::string& v, const char* pattern) {
    // regex_match has to cover the whole text, so the patterns need no anchors and {6} refuses a
    // seventh character.
    return std::regex_match(v, std::regex(pattern));
  };
  EXPECT_TRUE(matches(s.fromSdk["adjust_app_token"].get<std::string>(), "[a-z0-9]{12}"));
  for (const char* k : {"adjust_event_token", "adjust_ad_revenue_001", "adjust_ad_impression",
                        "adjust_ad_imp20", "adjust_ad_imp25", "adjust_ad_imp30"})
    EXPECT_TRUE(matches(s.fromSdk[k].get<std::string>(), "[a-z0-9]{6}")) << k;
  EXPECT_TRUE(matches(s.analyticsUrl, "https://[a-z0-9.-]+")) << s.analyticsUrl;
  EXPECT_TRUE(matches(s.privacyUrl, "http://[a-z0-9.-]+/.*\\.html")) << s.privacyUrl;
  EXPECT_TRUE(matches(s.termsUrl, "http://[a-z0-9.-]+/.*\\.html")) << s.termsUrl;
  EXPECT_TRUE(matches(s.refundUrl, "https://.+")) << s.refundUrl;
  // The page address must end in "/#/", while the site and backend addresses must end with the
  // host: the character set has no slash and no colon, so a path or a port fails.
  EXPECT_TRUE(matches(s.payPageUrl, "https://[a-z0-9.-]+/#/")) << s.payPageUrl;
  EXPECT_TRUE(matches(s.paySiteUrl, "https://[a-z0-9.-]+")) << s.paySiteUrl;
  EXPECT_TRUE(matches(s.backendUrl, "https://[a-z0-9.-]+")) << s.backendUrl;
  EXPECT_TRUE(matches(s.mail, "[^@ ]+@[a-z0-9.-]+")) << s.mail;
  EXPECT_TRUE(matches(s.crashReportId, "[0-9a-f]{10}")) << s.crashReportId;
  EXPECT_TRUE(matches(s.adHost, "[a-z0-9.-]+")) << s.adHost;
  for (const std::string* unit : {&s.rewardAdUnit, &s.fullAdUnit, &s.openAdUnit})
    EXPECT_TRUE(matches(*unit, "[0-9a-f]{32}")) << *unit;
  // Upper-case hexadecimal digits in groups of 8, 4, 4, 4 and 12; a lower-case letter fails.
  for (const std::string* id : {&s.googleAid, &s.uuid, &s.idfv})
    EXPECT_TRUE(matches(*id, "[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}"))
        << *id;
  EXPECT_FALSE(s.packageName.empty());
  EXPECT_FALSE(s.placeholderAppName.empty());
  const auto config = nlohmann::ordered_json::parse(s.ConfigText(21037));
  // Counts top-level keys only, so the group under "from_sdk" is one of the twenty.
  EXPECT_EQ(config.size(), 20u);
  EXPECT_EQ(config["nat_host"], config["http_host"]);
}

}  // namespace
