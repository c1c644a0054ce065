/*
 * Gives the SDK and its bridges one compile-time vocabulary, with no state and no order of calls.
 * The macro list is expanded twice inside the class: first into one named constant per row, then
 * into a table that pairs each constant's name with its text. Callers such as SdkAb and SdkTest
 * pass the named constants as the key of a manager call, and SdkAb compares numeric answers with
 * the missing-answer values. A new key therefore needs one new row in the list and nothing else
 * here.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Every action key of the bridges as (field, text). The field is the text in upper case with an
// underscore at every hump, digit group and family underscore, but for the few keys whose text
// breaks that rule (BUGLY_ID, FS_SET_FISSION_GAME_WITH_IDS, JSON_NAME). One list, so the key table
// and its listing for checks cannot drift apart.
// clang-format off
#define RB_SDK_ACTION_KEYS(X)                                                   \
  /* general */                                                                 \
  X(GAME, "game")                                                               \
  X(GAME_INIT, "GameInit")                                                      \
  X(GAME_ENTER, "gameEnter")                                                    \
  X(PRIVACY_CENTER, "privacyCenter")                                            \
  X(TERMS_USE, "termsUse")                                                      \
  X(FEEDBACK, "feedback")                                                       \
  X(SEND_EMAIL, "sendEmail")                                                    \
  X(MARKET, "market")                                                           \
  X(URL, "url")                                                                 \
  X(AMAZON, "amazon")                                                           \
  X(LAUNCH_APP, "launchApp")                                                    \
  X(ALLOW_GAME_FUN, "allowGameFun")                                             \
  X(HAS_AMAZON, "hasAmazon")                                                    \
  X(IS_INSTALLED, "isInstalled")                                                \
  X(UPDATE_USER, "updateUser")                                                  \
  X(NETWORK_OK, "networkOk")                                                    \
  X(SDK_READY, "sdkReady")                                                      \
  X(TEST_CONFIG, "testConfig")                                                  \
  X(BUGLY_ID, "bugLyId")                                                        \
  X(MEDIA_SOURCE, "mediaSource")                                                \
  X(MEDIA_SOURCE_AD_SET, "mediaSourceAdSet")                                    \
  X(SYS_LANGUAGE_CODE, "sysLanguageCode")                                       \
  X(SYS_COUNTRY_CODE, "sysCountryCode")                                         \
  X(APP_NAME, "appName")                                                        \
  X(EMAIL, "email")                                                             \
  X(HOST, "host")                                                               \
  X(HEADER, "header")                                                           \
  X(GA_ID, "gaId")                                                              \
  X(PRODUCT_ID, "productId")                                                    \
  X(VERSION_NAME, "versionName")                                                \
  X(NOTCH_SCREEN, "notchScreen")                                                \
  X(VERSION_CODE, "versionCode")                                                \
  X(TEST_MODE, "testMode")                                                      \
  X(ORVANE_LOG, "orvaneLog")                                                    \
  X(COPY_TEXT_TO_CLIPBOARD, "copyTextToClipboard")                              \
  X(PRINT_LOG, "PrintLog")                                                      \
  X(PACKAGE_NAME, "packageName")                                                \
  /* remote configuration */                                                    \
  X(CONFIG_STRING_VALUE, "config_stringValue")                                  \
  X(CONFIG_BOOLEAN_VALUE, "config_booleanValue")                                \
  X(CONFIG_INT_VALUE, "config_intValue")                                        \
  X(CONFIG_DOUBLE_VALUE, "config_doubleValue")                                  \
  /* A/B and network time */                                                    \
  X(AB_STRING_VALUE, "ab_stringValue")                                          \
  X(AB_BOOLEAN_VALUE, "ab_booleanValue")                                        \
  X(AB_HAS_INIT_NTP_TIME, "ab_hasInitNtpTime")                                  \
  X(AB_INT_VALUE, "ab_intValue")                                                \
  X(AB_FLOAT_VALUE, "ab_floatValue")                                            \
  X(AB_ON_FAILED, "ab_onFailed")                                                \
  X(AB_ON_SUCCESS, "ab_onSuccess")                                              \
  X(AB_ON_CURRENT_SERVER_TIME, "ab_onCurrentServerTime")                        \
  X(AB_NTP_COUNTRY_CODE, "ab_ntpCountryCode")                                   \
  X(AB_NTP_TIME, "ab_ntpTime")                                                  \
  /* ad requests */                                                             \
  X(AD_LOAD_AD, "ad_loadAd")                                                    \
  X(AD_LOAD_2_SHOW_BANNER, "ad_load2ShowBanner")                                \
  X(AD_LOAD_REWARD_AD, "ad_loadRewardAd")                                       \
  X(AD_LOAD_2_SHOW_REWARD, "ad_load2ShowReward")                                \
  X(AD_LOAD_2_SHOW_NATIVE, "ad_load2ShowNative")                                \
  X(AD_AD_PAGE_SHOW, "ad_adPageShow")                                           \
  X(AD_AD_PAGE_CLICK, "ad_adPageClick")                                         \
  X(AD_HAD_CACHE, "ad_hadCache")                                                \
  X(AD_SHOW_AD, "ad_showAd")                                                    \
  X(AD_CLOSE_AD, "ad_closeAd")                                                  \
  X(AD_SHOW_OPEN_AD, "ad_showOpenAd")                                           \
  X(AD_SHOW_REWARD_AD, "ad_showRewardAd")                                       \
  X(AD_SHOW_OR_LOAD_AD, "ad_showOrLoadAd")                                      \
  X(AD_REWARD_AD_TIMES, "ad_rewardAdTimes")                                     \
  X(AD_FULL_AD_TIMES, "ad_fullAdTimes")                                         \
  X(AD_BANNER_VISIBLE, "ad_bannerVisible")                                      \
  X(AD_NATIVE_VISIBLE, "ad_nativeVisible")                                      \
  X(AD_NATIVE_UPDATE_XY_WH, "ad_nativeUpdateXyWh")                              \
  X(AD_NATIVE_AD_IS_FILL_VIEW, "ad_nativeAdIsFillView")                         \
  /* ad callbacks */                                                            \
  X(AD_ON_AD_CLICKED, "ad_onAdClicked")                                         \
  X(AD_ON_AD_CLOSED, "ad_onAdClosed")                                           \
  X(AD_ON_AD_LOADED, "ad_onAdLoaded")                                           \
  X(AD_ON_AD_FAILED, "ad_onAdFailed")                                           \
  X(AD_ON_AD_SHOW, "ad_onAdShow")                                               \
  X(AD_ON_AD_COLLAPSED, "ad_onAdCollapsed")                                     \
  X(AD_ON_AD_EXPANDED, "ad_onAdExpanded")                                       \
  X(AD_ON_AD_REWARD_VERIFY, "ad_onAdRewardVerify")                              \
  X(AD_ON_AD_VIDEO_COMPLETE, "ad_onAdVideoComplete")                            \
  X(AD_ON_AD_VIDEO_STARTED, "ad_onAdVideoStarted")                              \
  /* tracking */                                                                \
  X(TRACK, "track")                                                             \
  /* the fission family: no code of this program sends them */                  \
  X(FS_INIT, "fs_init")                                                         \
  X(FS_CHECK, "fs_check")                                                       \
  X(FS_ENTER, "fs_enter")                                                       \
  X(FS_APP_LANGUAGE_CODE, "fs_appLanguageCode")                                 \
  X(FS_SHARE_APP_SWITCH, "fs_shareAppSwitch")                                   \
  X(FS_APP_CURRENCY, "fs_appCurrency")                                          \
  X(FS_SET_MAIN_GAME_AND_BASE_WITHDRAW_THRESHOLD, "fs_setMainGameAndBaseWithdrawThreshold") \
  X(FS_SET_FISSION_GAME_WITH_IDS, "fs_setFissionGameWithIDs")                   \
  X(FS_SET_FISSION_LISTENER, "fs_setFissionListener")                           \
  /* utility: the configuration JSON */                                         \
  X(JSON_NAME, "util_getConfigJson")
// clang-format on

namespace sdk {

// The SDK's constants: what a bridge answers when it has no answer, the names of the generic
// operations, and the action keys. Bridges compare keys exactly.
class SdkConst final {
 public:
  // Missing answers; callers compare against these.
  static constexpr int32_t DEFAULT_INT = -1;
  // -1 is exact in binary floating point, so the plain == in SdkAb::GetAbFloatValue is reliable. A
  // real answer of -1.0 cannot be told from a missing one: with a default of 0.5, that getter
  // returns 0.5 for both.
  static constexpr float DEFAULT_FLOAT = -1.0f;
  // Equal to DEFAULT_FLOAT even across the two types, because -1 has no rounding error in either;
  // a value such as 0.1 would not have this property.
  static constexpr double DEFAULT_DOUBLE = -1.0;
  // SdkAb::GetCurrentNtpTime returns the manager's answer without comparing it, so a caller there
  // has to check for this value itself before using the result as a time.
  static constexpr int64_t DEFAULT_LONG = -1;
  // A pointer, unlike the numeric values above. Compare it with a std::string or std::string_view,
  // because == between two const char* compares addresses and not text.
  static constexpr const char* DEFAULT_STRING = "";

  // The generic operations by name; the native bridge's name table is keyed by these.
  static constexpr const char* METHOD_ON = "on";
  // Operation names and action keys are all plain const char*, so the compiler does not notice
  // when one is passed in place of the other.
  static constexpr const char* METHOD_DO = "do";
  static constexpr const char* METHOD_IS = "is";
  static constexpr const char* METHOD_JUMP = "jump";
  static constexpr const char* METHOD_SET = "set";
  // The getters carry the type of the answer in their name. Each type from here to getDouble has
  // its own missing-answer value above, so a new typed getter needs a matching DEFAULT_ constant.
  static constexpr const char* METHOD_GET_INT = "getInt";
  static constexpr const char* METHOD_GET_STRING = "getString";
  static constexpr const char* METHOD_GET_LONG = "getLong";
  static constexpr const char* METHOD_GET_FLOAT = "getFloat";
  static constexpr const char* METHOD_GET_DOUBLE = "getDouble";
  // The one getter with no DEFAULT_ constant to compare its answer with.
  static constexpr const char* METHOD_GET_OBJECT = "getObject";

// Turns the row X(AB_INT_VALUE, "ab_intValue") into a constant AB_INT_VALUE holding "ab_intValue".
// The semicolon belongs to the macro because the list puts only white space between its rows. A
// field name that an earlier include defines as a macro would be replaced before the constant is
// declared, which matters for names as plain as HOST or URL.
#define RB_SDK_KEY_FIELD(field, text) static constexpr const char* field = text;
  // The constants land in the same class scope as the DEFAULT_ and METHOD_ names, so a key's field
  // must not reuse one of those. A repeated field fails to compile as a second declaration of the
  // same member; a repeated text does not.
  RB_SDK_ACTION_KEYS(RB_SDK_KEY_FIELD)
#undef RB_SDK_KEY_FIELD

  struct Key {
    // The constant's identifier as text, such as "AD_LOAD_2_SHOW_BANNER". It views a string
    // literal, which lives as long as the program, so copies of a row in the table below stay
    // valid.
    std::string_view field;
    // What goes over the bridge, such as "ad_load2ShowBanner". By the naming rule the family
    // underscore stays, the digit group 2 gets an underscore before it and the hump at S gets
    // another. "bugLyId" would give BUG_LY_ID by the same rule, so a check that derives the field
    // from this text must exempt the three keys named above the list.
    std::string_view text;
  };
// #field takes the identifier's spelling, which keeps the table's name equal to the constant's.
// Naming Key in each row is required, since the array's element type is deduced from it and a bare
// brace pair would give nothing to deduce. The comma after the last row is allowed in a braced
// list.
#define RB_SDK_KEY_ROW(field, text) Key{#field, text},
  // The length is deduced from the number of rows, so there is no count to update. Rows keep the
  // order of the list, which is grouped by family and not sorted, so a lookup must scan and cannot
  // use a binary search. The first row is {"GAME", "game"}.
  static constexpr std::array kActionKeys{RB_SDK_ACTION_KEYS(RB_SDK_KEY_ROW)};
#undef RB_SDK_KEY_ROW
};

}  // namespace sdk
