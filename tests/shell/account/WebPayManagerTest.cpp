// The reward poll, the claim and the server wallet against the account and pay peer.
#include <gtest/gtest.h>

#include "engine/gui/Panel.h"
#include "shell/account/RewardView.h"
#include "shell/framework/PlayerPrefsMgr.h"
#include "shell/framework/SDialogManager.h"
#include "tests/shell/account/LoginTestSupport.h"

namespace {

using namespace login_testing;

// Each case starts from a booted shell and a peer that knows one account, so an order or wallet
// set up in a test body must carry the id 1001 to reach the player who logs in. The evidence comes
// mostly from the peer's request log: the tests count requests per path and read the uploaded
// totals.
class WebPayManagerTest : public LoginPeerTest {
 protected:
  WebPayManagerTest() {
    Boot();
    peer.AddAccount({.id = "1001", .email = "player@example.com", .password = "secret1"});
  }
  // Logs in as a dialog does: the login, then the rubies from the wallet.
  void LogIn() {
    // A fatal failure here leaves just this helper, not the calling test, which then runs on
    // without a login.
    ASSERT_EQ(Login("player@example.com", "secret1"), 200);
    bool loaded = false;
    // A wallet that comes without clientData counts as 0 rubies.
    Pay().GetGemNum([this, &loaded](const LoadGameData& wallet) {
      loot.rubies = wallet.clientData ? wallet.clientData->wallet.gem : 0;
      loaded = true;
    });
    RunUntil([&loaded] { return loaded; });
    Settle();
  }
  void Order(const std::string& id, int count, int type = 1) {
    peer.AddOrder({.orderId = id, .userId = "1001", .itemType = type, .itemCount = count});
  }
  size_t Count(std::string_view path) const { return Requests(path).size(); }
  // The totals the uploads carried, in order.
  std::vector<int64_t> Uploads() const {
    std::vector<int64_t> out;
    // at() throws when a level is missing, so an upload of another shape fails the test instead of
    // passing as 0.
    for (const Peer::LogEntry& e : Requests(Peer::kUploadPath))
      out.push_back(Json::parse(e.params).at("data").at("wallet").at("gem").get<int64_t>());
    return out;
  }
  // Frames of engine time that do not wait for replies.
  void Frames(double seconds) {
    // Sixty steps make a second, and the added 0.5 rounds to the nearest step instead of cutting
    // off: 12 s gives 720 steps.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) driver().Step();
  }
};

TEST_F(WebPayManagerTest, ThePollListsAtOnceAndEveryFiveSecondsOnOneTimer) {
  LogIn();
  ASSERT_EQ(Count(Peer::kRewardListPath), 1u) << "the login's list";
  // The dumped text is compared, so the order of the keys, the empty uuid and the null user_id
  // beside the numeric userId are all part of what is expected.
  EXPECT_EQ(RequestData(Requests(Peer::kRewardListPath)[0]).dump(),
            R"({"uuid":"","userId":1001,"basic":{"product_id":21037},"user_id":null})");
  const int timers = SPlayer::timer().Count();
  Pay().StartCheckWebRecharge(true);
  Settle();
  EXPECT_EQ(Count(Peer::kRewardListPath), 2u) << "another at once";
  EXPECT_EQ(SPlayer::timer().Count(), timers) << "no second timer";
  // The timer runs from the login on.
  Play(SPlayer::timer().GetLeftTime(WebPayManager::kTimerKey) - 0.1);
  EXPECT_EQ(Count(Peer::kRewardListPath), 2u);
  // Having stopped 0.1 s short of the tick, this lands 0.1 s past it, which pins the third list to
  // the timer.
  Play(0.2);
  EXPECT_EQ(Count(Peer::kRewardListPath), 3u);
  Play(5);
  EXPECT_EQ(Count(Peer::kRewardListPath), 4u);

  // A list whose data is a JSON text is no cipher text: nothing is claimed.
  Order("O1", 100);
  Peer::Fault text;
  text.dataForm = Peer::DataForm::JsonText;
  peer.SetFault(std::string(Peer::kRewardListPath), text);
  Play(5);
  EXPECT_EQ(Count(Peer::kRewardListPath), 5u);
  // An order is waiting and the list was fetched, so zero claims mean that the reply's form was
  // refused, not that there was nothing to claim.
  EXPECT_EQ(Count(Peer::kClaimPath), 0u);

  // Logged out: no timer, and a start does nothing.
  ASSERT_TRUE(Net().SendLogout({}));
  EXPECT_FALSE(SPlayer::timer().HasTimer(WebPayManager::kTimerKey));
  Pay().StartCheckWebRecharge(true);
  Play(6);
  // Six seconds are longer than one period, so the unchanged count rules out both a list at once
  // and a later tick.
  EXPECT_EQ(Count(Peer::kRewardListPath), 5u);
}

TEST_F(WebPayManagerTest, AClaimCreditsEachRubyRewardAndSavesTheTotals) {
  peer.SetWallet("1001", 10);
  Order("O1", 100);
  Order("O2", 50);
  LogIn();
  ASSERT_EQ(Count(Peer::kClaimPath), 1u);
  const Json claim = RequestData(Requests(Peer::kClaimPath)[0]);
  // Both orders travel in one claim request, although they are credited separately.
  EXPECT_EQ(claim.dump(), R"({"rewardOrderIds":["O1","O2"],"userId":1001,)"
                          R"("basic":{"product_id":21037},"user_id":null})");
  EXPECT_EQ(loot.rubies, 160);
  // Each reward saves its own running total: 10 + 100 = 110, then 110 + 50 = 160. A single save of
  // 160 would fail here.
  EXPECT_EQ(Uploads(), (std::vector<int64_t>{110, 160}));
  EXPECT_EQ(peer.wallet("1001"), 160);
  const RewardView* view = SDialogManager::instance().GetDialog<RewardView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->reward().itemCount, 50) << "the last one shown";
  EXPECT_EQ(view->reward().iconUrl, "ui://UserLogin/内购商品_g_1");
  ASSERT_NE(view->contentPane(), nullptr);
  const auto* com = dynamic_cast<engine::gui::Panel*>(view->contentPane()->GetChild("com"));
  ASSERT_NE(com, nullptr);
  EXPECT_EQ(com->GetChild("num")->text(), "50");
  EXPECT_EQ(com->GetChild("icon")->icon(), "ui://UserLogin/内购商品_g_1");

  // An empty list claims nothing.
  Play(5);
  EXPECT_EQ(Count(Peer::kRewardListPath), 2u);
  EXPECT_EQ(Count(Peer::kClaimPath), 1u);
}

// The load is held for 400 ms so that the claim can finish first. The 100 must then be added to
// the loaded 10; if the load simply replaced the local total, the reward would be lost.
TEST_F(WebPayManagerTest, ARewardClaimedBeforeTheWalletLoadsIsAddedToItsTotal) {
  peer.SetWallet("1001", 10);
  Order("O1", 100);
  Peer::Fault slow;
  slow.delay = 400ms;
  peer.SetFault(std::string(Peer::kLoadPath), slow);
  LogIn();
  RunUntil([this] { return peer.wallet("1001") == 110; });
  Settle();
  EXPECT_EQ(Count(Peer::kClaimPath), 1u);
  EXPECT_EQ(loot.rubies, 110);
  EXPECT_EQ(Uploads(), (std::vector<int64_t>{110}));
}

TEST_F(WebPayManagerTest, OnlyNewPositiveRubyRewardsAreCredited) {
  peer.SetWallet("1001", 10);
  Order("O1", 100);
  LogIn();
  ASSERT_EQ(loot.rubies, 110);
  // The same order again (a late claim of it), a card and an empty ruby reward.
  Order("O1", 100);
  Order("C1", 3, 2);
  Order("Z1", 0);
  Play(5);
  Settle();
  EXPECT_EQ(Count(Peer::kClaimPath), 2u) << "every listed order is claimed";
  // Claiming and crediting are separate decisions: O1 was credited before, C1 is of type 2 and Z1
  // adds 0, so neither the total nor the uploads move.
  EXPECT_EQ(loot.rubies, 110);
  EXPECT_EQ(Uploads(), (std::vector<int64_t>{110}));
}

TEST_F(WebPayManagerTest, ATickIsSkippedWhileAListIsInFlight) {
  Peer::Fault held;
  held.delay = 12s;  // released when the peer stops
  peer.SetFault(std::string(Peer::kRewardListPath), held);
  ASSERT_EQ(Login("player@example.com", "secret1"), 200);
  RunUntil([this] { return Count(Peer::kRewardListPath) == 1u; });
  // Frames and not Play, because the steps must not wait for the held reply. The 12 s cover the
  // ticks at about 5 s and 10 s.
  Frames(12);
  EXPECT_EQ(Count(Peer::kRewardListPath), 1u) << "two ticks passed with the first list out";
  // The list gives up at 15 s; the polls go on (the next tick before 25 s).
  Frames(8);
  // The clock stands at about 20 s here. Up to 1200 steps add another 20 s, enough for the tick at
  // 25 s, and the short sleeps give real time to whatever runs outside the frame loop.
  for (int frame = 0; frame < 1200 && Count(Peer::kRewardListPath) < 2u; ++frame) {
    driver().Step();
    std::this_thread::sleep_for(2ms);
  }
  EXPECT_EQ(Count(Peer::kRewardListPath), 2u);
}

TEST_F(WebPayManagerTest, APeerDownForThirtySecondsCreditsEachOrderOnceWhenBack) {
  peer.SetWallet("1001", 10);
  Order("O1", 100);
  Order("O2", 25);
  Peer::Fault down;
  down.dropConnection = true;
  // Seven matches the list at login plus the six ticks in the 30 s played below.
  peer.SetFault(std::string(Peer::kRewardListPath), down, 7);
  LogIn();
  Play(30);
  EXPECT_EQ(Count(Peer::kClaimPath), 0u);
  EXPECT_EQ(loot.rubies, 10);
  Play(10);
  Settle();
  EXPECT_EQ(loot.rubies, 135);
  EXPECT_EQ(peer.wallet("1001"), 135);
  // The 10 s hold two ticks. The first brings both orders, 10 + 100 + 25 = 135, and the second
  // must find nothing left to claim.
  EXPECT_EQ(Count(Peer::kClaimPath), 1u);
}

TEST_F(WebPayManagerTest, WithoutALoadedWalletAChangeIsNotSaved) {
  peer.SetWallet("1001", 700);
  Peer::Fault failing;
  failing.code = 500;
  peer.SetFault(std::string(Peer::kLoadPath), failing, 2);
  ASSERT_EQ(Login("player@example.com", "secret1"), 200);
  bool called = false;
  Pay().GetGemNum([&called](const LoadGameData&) { called = true; });
  Settle();
  EXPECT_FALSE(called) << "a failed load calls nothing";
  // This total never came from the peer. Saving 3 + 5 = 8 would overwrite the 700 kept there,
  // which is why a change without a loaded wallet must not upload.
  loot.rubies = 3;
  loot.Change(5);
  Settle();
  EXPECT_EQ(Count(Peer::kUploadPath), 0u);
  EXPECT_EQ(peer.wallet("1001"), 700);

  // The next change loads the wallet, whose total replaces the local one.
  loot.Change(5);
  Settle();
  EXPECT_EQ(loot.rubies, 700);
  EXPECT_EQ(Count(Peer::kUploadPath), 0u);
  loot.Change(1);
  Settle();
  // With the wallet loaded, a change is saved again: 700 + 1.
  EXPECT_EQ(peer.wallet("1001"), 701);
}

TEST_F(WebPayManagerTest, ChangesDuringASlowSaveSendOnlyTheNewestAfterIt) {
  peer.SetWallet("1001", 10);
  LogIn();
  Peer::Fault slow;
  slow.delay = 300ms;
  peer.SetFault(std::string(Peer::kUploadPath), slow);
  for (int i = 0; i < 5; ++i) loot.Change(1);
  Settle();
  RunUntil([this] { return Count(Peer::kUploadPath) == 2u && peer.wallet("1001") == 15; });
  Settle();
  // The first change sends 11 at once. The totals 12, 13 and 14 are passed over while that save is
  // out, and 15 follows when it is done.
  EXPECT_EQ(Uploads(), (std::vector<int64_t>{11, 15}));
  EXPECT_EQ(peer.wallet("1001"), 15);
}

TEST_F(WebPayManagerTest, ALogoutSetsTheRubiesToZeroAndSavesNothingMore) {
  peer.SetWallet("1001", 10);
  LogIn();
  ASSERT_TRUE(Net().SendLogout({}));
  EXPECT_EQ(loot.rubies, 0);
  loot.Change(4);
  Settle();
  // An upload of 4 after the logout would overwrite the 10 the account still owns.
  EXPECT_EQ(Count(Peer::kUploadPath), 0u);
  EXPECT_EQ(peer.wallet("1001"), 10);
}

}  // namespace
