// Ad positions over the bridge: shows, callbacks, listeners, actions, counts and filters.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>

#include "shell/sdk/ad/AdFilterCount.h"
#include "shell/sdk/ad/AdFilterFirstNoShow.h"
#include "shell/sdk/ad/AdFilterTime.h"
#include "shell/sdk/ad/AdFilterVip.h"
#include "shell/sdk/ad/AdPosition.h"
#include "tests/shell/sdk/ad/AdTestSupport.h"

using namespace sdk::ad;
using Call = ScriptedBridge::Call;

namespace {
// Writes the heard types as one text, such as "Show,Reward,Close", so order and number are
// compared together. The names are indexed by the enum's value and must follow the order of
// AdType.
std::string Types(const std::vector<AdType>& types) {
  static const char* names[] = {"Show", "Reward", "Close", "Fail", "Click"};
  std::string out;
  for (AdType t : types) out += std::string(out.empty() ? "" : ",") + names[static_cast<int>(t)];
  return out;
}
}  // namespace

// No answer is scripted, so the show goes on to the fixed bridge, which reports the callbacks
// itself. The filter with a count of 2 then has to refuse two offers after the show.
TEST_F(AdTest, ARewardedShowThroughTheFixedBridgeCountsAndThenWaitsItsInterval) {
  RewardAd ad("bonus", 7);
  ad.AddAdFilter({std::make_shared<AdFilterCount>("bonus", "", 2, false)});
  std::vector<AdType> heard;
  ad.AddAdListener(AdAction([&](int id, AdType t) {
    EXPECT_EQ(7, id);
    heard.push_back(t);
  }));
  int rewards = 0, fails = 0;
  ASSERT_TRUE(ad.IsCanShow()) << "never shown";
  ad.ShowRewardAd([&] { ++rewards; }, [&] { ++fails; });
  // The position's name travels as ext_key1 and its number as the int argument.
  EXPECT_EQ((std::vector<Call>{{"Is", "ad_showRewardAd", 7, false, R"({"ext_key1":"bonus"})"}}),
            bridge->calls);
  EXPECT_TRUE(heard.empty()) << "the callbacks wait for the main thread's next frame";
  driver.Step();
  EXPECT_EQ("Show,Reward,Close", Types(heard));
  EXPECT_EQ(1, rewards);
  EXPECT_EQ(0, fails);
  EXPECT_FALSE(ad.canCallBack());
  EXPECT_FALSE(ad.hasActions());
  EXPECT_EQ(1, ad.dailyCount());
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(0, engine::Settings().GetInt("AdFilter_Count__bonus", -1)) << "reset by the show";
  EXPECT_EQ(1, RewardAd::GetRewardAdTimes());

  // The next offers: two refused, then allowed again.
  EXPECT_FALSE(ad.IsCanShow());
  EXPECT_FALSE(ad.IsCanShow());
  EXPECT_TRUE(ad.IsCanShow());
  EXPECT_TRUE(ad.IsCanShow());
  // Closes the settings in use, so the values read next come from the file and not from memory. No
  // settings are installed until SetSettings below.
  auto file = Reopened();
  EXPECT_EQ(2, file->GetInt("AdFilter_Count__bonus")) << "every refusal flushed";
  EXPECT_EQ(1, file->GetInt("Daily_Count_bonus")) << "flushed along with the filter's count";

  engine::SetSettings(std::move(file));
  // Has the same name but another number: the daily count is stored under the name.
  RewardAd again("bonus", 8);
  EXPECT_EQ(1, again.dailyCount()) << "read back when a position is made";
}

TEST_F(AdTest, PositionOperationsLeaveTheCallersEventAsItWas) {
  RewardAd ad("chest", 3);
  AdEvent ev;
  ev.Put("a", 1);
  // Answered by the script, so the fixed bridge reports no callbacks and the list holds only what
  // the position sends.
  bridge->isAnswers["ad_showRewardAd"] = true;
  bridge->swallowed = {"ad_loadRewardAd"};
  ad.PreShow(&ev);
  // The position adds ext_key1 to what it sends, and a key put twice throws. Had PreShow left it
  // in the caller's event, this call would fail.
  EXPECT_NO_THROW(ad.ShowRewardAd({}, {}, &ev));
  EXPECT_EQ(1u, ev.entries().size());
  // The caller's entries come first and ext_key1 follows. The load in between carries no event.
  const std::string sent = R"({"a":"1","ext_key1":"chest"})";
  EXPECT_EQ((std::vector<Call>{{"Do", "ad_adPageShow", 3, false, sent},
                               {"Do", "ad_loadRewardAd", 3, false, ""},
                               {"Do", "ad_adPageClick", 3, false, sent},
                               {"Is", "ad_showRewardAd", 3, false, sent}}),
            bridge->calls);
  ev.Put("ext_key1", "mine");
  EXPECT_THROW(ad.ShowRewardAd({}, {}, &ev), std::invalid_argument)
      << "an event that holds ext_key1 itself is still refused";
}

// Covers a show that the bridge refuses and then one that is opened by loading, with reports for
// this position and for another one.
TEST_F(AdTest, CallbacksFromAWorkerThreadArriveNextFrameAndAFalseShowKeepsNothing) {
  RewardAd ad("wheel", 4);
  std::vector<AdType> heard;
  ad.AddAdListener(AdAction([&](int, AdType t) { heard.push_back(t); }));
  int rewards = 0;

  // With a false answer both actions and the open state are given up at once, so the reports below
  // find no show to belong to.
  bridge->isAnswers["ad_showRewardAd"] = false;
  ad.ShowRewardAd([&] { ++rewards; }, {});
  EXPECT_FALSE(ad.hasActions());
  EXPECT_FALSE(ad.canCallBack());
  bridge->ReportFromThread({"ad_onAdShow", "ad_onAdRewardVerify"}, 4);
  driver.Step();
  EXPECT_TRUE(heard.empty()) << "no show is open: the callbacks are dropped";
  EXPECT_EQ(0, rewards);

  // The swallowed load keeps the fixed bridge from reporting by itself; what arrives is only what
  // the test sends.
  bridge->swallowed = {"ad_load2ShowReward"};
  ad.Load2ShowRewardAd([&] { ++rewards; }, {});
  // The loaded report is there to show that listeners are not told of it: only Show and Reward are
  // heard.
  bridge->ReportFromThread({"AD_ONADSHOW", "ad_onAdLoaded", "ad_onAdRewardVerify"}, 4);
  bridge->ReportFromThread({"ad_onAdClosed"}, 5);  // another position's
  // The worker has already been joined, so the empty list proves that the reports are queued, not
  // that they are late.
  EXPECT_TRUE(heard.empty());
  driver.Step();
  EXPECT_EQ("Show,Reward", Types(heard)) << "keys compare ignoring case";
  EXPECT_EQ(1, rewards);
  EXPECT_TRUE(ad.canCallBack()) << "the other position's close did not close this show";
  // The close after the failure finds the show closed already, and so no Close is heard.
  bridge->ReportFromThread({"ad_onAdFailed", "ad_onAdClosed"}, 4);
  driver.Step();
  EXPECT_EQ("Show,Reward,Fail", Types(heard)) << "the failure closes the show";
}

TEST_F(AdTest, AFailedShowRunsTheFailActionOnceAndForgetsBoth) {
  RewardAd ad("spin", 6);
  std::vector<AdType> heard;
  ad.AddAdListener(AdAction([&](int, AdType t) { heard.push_back(t); }));
  int rewards = 0, fails = 0;
  bridge->isAnswers["ad_showRewardAd"] = true;
  ad.ShowRewardAd([&] { ++rewards; }, [&] { ++fails; });
  EXPECT_TRUE(ad.hasActions());
  // The order matters: the reward and the second failure come after the report that closes the
  // show.
  bridge->ReportFromThread({"ad_onAdFailed", "ad_onAdRewardVerify", "ad_onAdFailed"}, 6);
  driver.Step();
  EXPECT_EQ("Fail", Types(heard)) << "the failure closed the show: the rest is dropped";
  EXPECT_EQ(1, fails);
  EXPECT_EQ(0, rewards);
  EXPECT_FALSE(ad.hasActions());
  // The bridge answered true, but without a show report that alone does not raise the count.
  EXPECT_EQ(0, ad.dailyCount()) << "no show was counted";
}

TEST_F(AdTest, ADestroyedPositionHearsNothingMore) {
  int heard = 0;
  auto ad = std::make_unique<FullAd>("gone", 9);
  ad->AddAdListener(AdAction([&](int, AdType) { ++heard; }));
  bridge->isAnswers["ad_showOrLoadAd"] = true;
  // Opens a show, so that the report below would be heard if the position lived on.
  ASSERT_TRUE(ad->CheckShow({}));
  const size_t registered = bridge->callbackCount();
  // Queued now and due at the next step; the position is destroyed in between.
  bridge->ReportFromThread({"ad_onAdShow"}, 9);
  ad.reset();
  EXPECT_EQ(registered - 1, bridge->callbackCount()) << "its bridge callback is removed";
  driver.Step();
  EXPECT_EQ(0, heard) << "its queued step does nothing";
}

// Takes the filters one by one, then two in a row on one position.
TEST_F(AdTest, FiltersAnswerByTheirRules) {
  RewardAd ad("f", 1);
  auto first = std::make_shared<AdFilterFirstNoShow>("f", "", 3, true);
  std::vector<bool> answers;
  // With a limit of 3 the first three checks refuse and the fourth passes. The count still rises
  // to 4, because a check that passes is counted too.
  for (int i = 0; i < 4; ++i) {
    answers.push_back(first->Filter(ad));
    EXPECT_EQ(i + 1, engine::Settings().GetInt("AdFilter_First__f")) << "counted at every check";
  }
  EXPECT_EQ((std::vector<bool>{false, false, false, true}), answers);
  first->Reset();
  EXPECT_EQ(0, engine::Settings().GetInt("AdFilter_First__f", -1));

  // 30 s apart on the device clock, either way.
  AdFilterTime time("t", "", 30, false);
  EXPECT_TRUE(time.Filter(ad)) << "never shown";
  time.OnShow(ad);
  // The time is kept as text in milliseconds: 1700000000 s gives 1700000000000.
  EXPECT_EQ("1700000000000", engine::Settings().GetString("AdFilter_Time__t"));
  struct Step {
    int seconds;  // from the show
    bool allowed;
  };
  // The distance counts, not the direction: 29 s refuses and 30 s allows, before the show as well
  // as after it. A clock set back therefore cannot block the position for longer than the
  // interval.
  for (const Step s : {Step{29, false}, Step{30, true}, Step{-29, false}, Step{-30, true}}) {
    clock->Set(engine::Clock::TimePoint(std::chrono::seconds(1700000000 + s.seconds)));
    EXPECT_EQ(s.allowed, time.Filter(ad)) << s.seconds << " s";
  }
  engine::Settings().SetString("AdFilter_Time__t", "soon");
  EXPECT_TRUE(time.Filter(ad)) << "a text that is no number reads as never shown";
  EXPECT_TRUE(logCapture->ContainsSubstring("Failed to read 'AdFilter_Time__t': not a number"));
  time.OnShow(ad);
  // The show was written at the clock's present time, so no time has passed and the filter
  // refuses.
  EXPECT_FALSE(time.Filter(ad)) << "the next show wrote a number";

  // A refusing filter keeps the ones after it from counting the request.
  bool vip = true;
  RewardAd guarded("g", 2);
  // Filters are asked in the order given. The lambda reads vip by reference, so changing the
  // variable changes the answer.
  guarded.AddAdFilter({std::make_shared<AdFilterVip>([&] { return vip; }),
                       std::make_shared<AdFilterFirstNoShow>("g", "", 1, false)});
  EXPECT_FALSE(guarded.IsCanShow());
  // The missing key proves that the second filter was not asked at all. Its one refusal is
  // therefore still to come once vip is false.
  EXPECT_FALSE(engine::Settings().HasKey("AdFilter_First__g"));
  vip = false;
  EXPECT_FALSE(guarded.IsCanShow());
  EXPECT_TRUE(guarded.IsCanShow());
}

TEST_F(AdTest, BannersLoadAndShowOnceThenOnlyToggle) {
  BannerAd banner("top", 11, true);
  // The order is left, top, right, bottom, as the margins in the expected JSON show.
  banner.setMargin(1, 2, 3, 4);
  bool vip = true;
  banner.AddAdFilter({std::make_shared<AdFilterVip>([&] { return vip; })});
  // The refusal comes before any bridge call: the expected list starts with the load made by
  // SetVisible.
  EXPECT_FALSE(banner.PreShow()) << "no load for a VIP";
  vip = false;
  // The first showing sends the load and then the visibility. Later changes send the visibility
  // alone.
  banner.SetVisible(true);
  banner.SetVisible(true);  // already visible: only logged
  banner.SetVisible(false);
  banner.SetVisible(true);
  EXPECT_EQ((std::vector<Call>{
                {"Do", "ad_load2ShowBanner", 11, false,
                 R"({"isTop":true,"marginLeft":1,"marginRight":3,"marginTop":2,"marginBottom":4,)"
                 R"("event":{"ext_key1":"top"}})"},
                {"Do", "ad_bannerVisible", 11, true, ""},
                {"Do", "ad_bannerVisible", 11, false, ""},
                {"Do", "ad_bannerVisible", 11, true, ""}}),
            bridge->calls);
  EXPECT_TRUE(banner.HasVisible());
}
