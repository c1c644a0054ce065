/*
 * The table of action keys is compared with a second, hand-typed list, and its field names are
 * derived again from the key texts. Both checks walk SdkConst::kActionKeys, whose rows pair a
 * constant's name with its text. The last test pins the default values and method names, so a
 * change to any of these strings must be made here as well.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>

#include "shell/sdk/SdkConst.h"

namespace {

// The field name a key's text gives: upper case, an underscore at every hump, digit group and
// family underscore.
std::string FieldFor(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // The cctype functions take an int that must fit an unsigned char; passing a negative char is
    // undefined behaviour.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // Zero for the first character counts as neither lower case nor digit, so "GameInit" gets no
    // leading underscore.
    const unsigned char prev = i > 0 ? static_cast<unsigned char>(text[i - 1]) : 0;
    // A capital after another capital starts no new word, so "IDs" stays together as IDS.
    const bool hump = std::isupper(c) && (std::islower(prev) || std::isdigit(prev));
    // A change between digit and non-digit splits on both sides, except right after an underscore,
    // where a second one would be added.
    const bool digitEdge =
        i > 0 && prev != '_' && (std::isdigit(c) != 0) != (std::isdigit(prev) != 0);
    // One test for both reasons, so a character that meets both gets a single underscore. In
    // "ad_load2Show" the 2 is a digit edge and the S is both, giving AD_LOAD_2_SHOW.
    if (hump || digitEdge) out += '_';
    out += static_cast<char>(std::toupper(c));
  }
  return out;
}

// The per-family counts add up to 37 + 4 + 10 + 19 + 10 + 1 + 9 + 1 = 91, the size asked of the
// table below. A key added to the table therefore has to be added to its family and to both
// counts.
TEST(SdkConst, EveryKeyOfEveryFamilyIsThereOnce) {
  // Typed again from the key families, so a mistyped key in the table shows.
  const std::map<std::string, std::set<std::string>> families = {
      {"general",
       {"game",
        "GameInit",
        "gameEnter",
        "privacyCenter",
        "termsUse",
        "feedback",
        "sendEmail",
        "market",
        "url",
        "amazon",
        "launchApp",
        "allowGameFun",
        "hasAmazon",
        "isInstalled",
        "updateUser",
        "networkOk",
        "sdkReady",
        "testConfig",
        "bugLyId",
        "mediaSource",
        "mediaSourceAdSet",
        "sysLanguageCode",
        "sysCountryCode",
        "appName",
        "email",
        "host",
        "header",
        "gaId",
        "productId",
        "versionName",
        "notchScreen",
        "versionCode",
        "testMode",
        "orvaneLog",
        "copyTextToClipboard",
        "PrintLog",
        "packageName"}},
      {"config",
       {"config_stringValue", "config_booleanValue", "config_intValue", "config_doubleValue"}},
      {"ab",
       {"ab_stringValue", "ab_booleanValue", "ab_hasInitNtpTime", "ab_intValue", "ab_floatValue",
        "ab_onFailed", "ab_onSuccess", "ab_onCurrentServerTime", "ab_ntpCountryCode",
        "ab_ntpTime"}},
      {"ad requests",
       {"ad_loadAd", "ad_load2ShowBanner", "ad_loadRewardAd", "ad_load2ShowReward",
        "ad_load2ShowNative", "ad_adPageShow", "ad_adPageClick", "ad_hadCache", "ad_showAd",
        "ad_closeAd", "ad_showOpenAd", "ad_showRewardAd", "ad_showOrLoadAd", "ad_rewardAdTimes",
        "ad_fullAdTimes", "ad_bannerVisible", "ad_nativeVisible", "ad_nativeUpdateXyWh",
        "ad_nativeAdIsFillView"}},
      {"ad callbacks",
       {"ad_onAdClicked", "ad_onAdClosed", "ad_onAdLoaded", "ad_onAdFailed", "ad_onAdShow",
        "ad_onAdCollapsed", "ad_onAdExpanded", "ad_onAdRewardVerify", "ad_onAdVideoComplete",
        "ad_onAdVideoStarted"}},
      {"tracking", {"track"}},
      {"fs",
       {"fs_init", "fs_check", "fs_enter", "fs_appLanguageCode", "fs_shareAppSwitch",
        "fs_appCurrency", "fs_setMainGameAndBaseWithdrawThreshold", "fs_setFissionGameWithIDs",
        "fs_setFissionListener"}},
      {"utility", {"util_getConfigJson"}},
  };
  // clang-format off
  const std::map<std::string, size_t> sizes = {
      {"general", 37},
      {"config", 4},
      {"ab", 10},
      {"ad requests", 19},
      {"ad callbacks", 10},
      {"tracking", 1},
      {"fs", 9},
      {"utility", 1},
  };
  // clang-format on
  std::set<std::string> expected;
  for (const auto& [family, keys] : families) {
    // A set silently drops a key typed twice, so the separate count is what exposes a slip in this
    // list. A family without a count makes at() throw.
    EXPECT_EQ(keys.size(), sizes.at(family)) << family;
    expected.insert(keys.begin(), keys.end());
  }
  std::set<std::string> actual;
  for (const auto& k : sdk::SdkConst::kActionKeys) actual.emplace(k.text);
  // The set built above hides repeats, so the row count is checked too: 91 rows that yield the 91
  // distinct expected texts leave no room for a duplicate.
  EXPECT_EQ(sdk::SdkConst::kActionKeys.size(), 91u);
  EXPECT_EQ(actual, expected);
}

TEST(SdkConst, FieldNamesFollowTheKeysButForTheListedOnes) {
  // Looked up by field name, not by key text. "bugLyId", for one, would give BUG_LY_ID by the
  // rule, while the constant is BUGLY_ID.
  const std::map<std::string, std::string> exceptions = {
      {"BUGLY_ID", "bugLyId"},
      {"FS_SET_FISSION_GAME_WITH_IDS", "fs_setFissionGameWithIDs"},
      {"JSON_NAME", "util_getConfigJson"}};
  for (const auto& k : sdk::SdkConst::kActionKeys) {
    const std::string field(k.field);
    if (auto it = exceptions.find(field); it != exceptions.end()) {
      // A listed field is held to its exact text, so an exception is still checked and not merely
      // skipped.
      EXPECT_EQ(k.text, it->second);
    } else {
      EXPECT_EQ(FieldFor(k.text), field) << k.text;
    }
  }
  // The rule at work on the awkward ones.
  EXPECT_STREQ(sdk::SdkConst::AD_LOAD_2_SHOW_REWARD, "ad_load2ShowReward");
  // Humps before X and W split the tail into XY and WH.
  EXPECT_STREQ(sdk::SdkConst::AD_NATIVE_UPDATE_XY_WH, "ad_nativeUpdateXyWh");
  // Upper-casing loses the key's own capitals, so the derived name can't tell "GameInit" from
  // "gameInit"; only comparing the text does.
  EXPECT_STREQ(sdk::SdkConst::GAME_INIT, "GameInit");
  EXPECT_STREQ(sdk::SdkConst::PRINT_LOG, "PrintLog");
}

// The numeric defaults are all -1 and the string default is empty, the same answers the bridge
// tests expect for missing keys. Callers that treat them as "no value" depend on these exact
// numbers.
TEST(SdkConst, SentinelsAndMethodNames) {
  EXPECT_EQ(sdk::SdkConst::DEFAULT_INT, -1);
  EXPECT_EQ(sdk::SdkConst::DEFAULT_LONG, -1);
  EXPECT_EQ(sdk::SdkConst::DEFAULT_FLOAT, -1.0f);
  EXPECT_EQ(sdk::SdkConst::DEFAULT_DOUBLE, -1.0);
  EXPECT_STREQ(sdk::SdkConst::DEFAULT_STRING, "");
  // Stored as std::string so that the comparison goes by characters and not by pointer. These
  // names start in lower case, unlike the "[GetInt]" form in the log lines.
  const std::vector<std::string> methods = {
      sdk::SdkConst::METHOD_ON,         sdk::SdkConst::METHOD_DO,
      sdk::SdkConst::METHOD_IS,         sdk::SdkConst::METHOD_JUMP,
      sdk::SdkConst::METHOD_SET,        sdk::SdkConst::METHOD_GET_INT,
      sdk::SdkConst::METHOD_GET_STRING, sdk::SdkConst::METHOD_GET_LONG,
      sdk::SdkConst::METHOD_GET_FLOAT,  sdk::SdkConst::METHOD_GET_DOUBLE,
      sdk::SdkConst::METHOD_GET_OBJECT};
  EXPECT_EQ(methods,
            (std::vector<std::string>{"on", "do", "is", "jump", "set", "getInt", "getString",
                                      "getLong", "getFloat", "getDouble", "getObject"}));
}

}  // namespace
