// Buying a good through web pay against the account and pay peer: the guard, the pay
// configuration, the pay dialog, the pay link, the browser and the paid reward's credit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/gui/ListView.h"
#include "engine/gui/Loader.h"
#include "engine/gui/Package.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/resources/Resources.h"
#include "shell/account/LoginUIManager.h"
#include "shell/account/NetLoadingDialog.h"
#include "shell/account/PayConfig.h"
#include "shell/account/PayMono.h"
#include "shell/account/PaymentComponentDialog.h"
#include "tests/shell/account/LoginTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace login_testing;

// Two attributions of two channels each, the second channel of each on its own host.
const char* kConfig =
    R"({"pay_list":"PL","original_pay_list":"OPL","h5_version":"H5","interface_version":"IV",
  "attributions":[
   {"attribution":1,"icon":"/icons/a1.png","desc":"","sort":2,"channel_infos":[
     {"channel_code":"PP","channel_function":1,"attribution_code":1,"initialize_key":{"h5_host":"h1.test","host":""}},
     {"channel_code":"CC","channel_function":1,"attribution_code":1,"initialize_key":{"h5_host":"h2.test","host":""}}]},
   {"attribution":2,"icon":"/icons/a2.png","desc":"","sort":1,"channel_infos":[
     {"channel_code":"GP","channel_function":1,"attribution_code":2,"initialize_key":{"h5_host":"h3.test","host":""}},
     {"channel_code":"AP","channel_function":1,"attribution_code":2,"initialize_key":{"h5_host":"h4.test","host":""}}]}]})";

// Sets up a whole purchase: a catalogue with one good, a peer that knows one account and sells
// that good, and a URL opener that records pages and does not show them. Logging in is left to
// each test, because the guard has to be tested without it.
class WebPayFlowTest : public LoginPeerTest {
 protected:
  WebPayFlowTest() : root_(engine::Resources::Root()) {
    EXPECT_NE(nullptr, engine::gui::Package::Add("UserLogin"));
    EXPECT_NE(nullptr, engine::gui::Package::Add("Common"));
    // The price of 4.999 is chosen for its rounding: it is shown and sent as "5". The temporary
    // stream closes the file at the end of the statement, before the resource root is pointed at
    // the folder.
    std::ofstream(catalogue_.path() / "ShopItem.json")
        << R"([{"ProductId":0,"ProductTitle":"Pack","IapProductId":"rubies_small","Price":4.999,)"
           R"("PriceType":"USD","propCount":500,"ProductDescribe":"","FGuiItemUrl":"gem_pack1",)"
           R"("ItemImageName":"","itemType":1}])";
    engine::Resources::SetRoot(catalogue_.path());
    auto opener = std::make_unique<engine::RecordingUrlOpener>();
    // The pointer is taken before ownership moves to UrlOpener. It can be read until the
    // destructor clears the opener.
    opened_ = opener.get();
    engine::UrlOpener::SetCurrent(std::move(opener));
    Boot();
    engine::Object::Create("PayMono")->AddComponent<PayMono>();
    peer.AddAccount({.id = "1001", .email = "a@b.co", .password = "secret1"});
    peer.SetPayConfig(kConfig);
    // The peer compares the amount as text, so "5" has to equal the rounded price and not the
    // 4.999 of the catalogue.
    peer.SetPayGoods({{.itemType = 1, .itemCount = 500, .amount = "5"}});
  }
  ~WebPayFlowTest() override {
    // The opener and the resource root belong to the process, not to the test, so both are put
    // back before the catalogue folder is deleted.
    engine::UrlOpener::SetCurrent(nullptr);
    engine::Resources::SetRoot(root_);
  }
  // The account is stored first because the shop guard looks at the stored login. After the login
  // the wallet of 10 is fetched and put into loot by hand, which gives the tests a known starting
  // count.
  void LogIn() {
    LoginUIManager::SetLastUserAccount("a@b.co");
    peer.SetWallet("1001", 10);
    ASSERT_EQ(Login("a@b.co", "secret1"), 200);
    bool loaded = false;
    Pay().GetGemNum([this, &loaded](const LoadGameData& wallet) {
      // A server without client data gives no wallet, and that counts as 0 rubies.
      loot.rubies = wallet.clientData ? wallet.clientData->wallet.gem : 0;
      loaded = true;
    });
    // The callback writes to the local flag, so the function must not return before the reply is
    // in.
    RunUntil([&loaded] { return loaded; });
    Settle();
  }
  // Runs until the pay dialog is open (or the peer's replies are all in).
  PaymentComponentDialog* Buy(int goodsId) {
    // Returns null when no pay dialog came up, be it that the guard stopped the purchase, the good
    // is unknown or the configuration failed.
    Pay().RequestPay(goodsId);
    Settle();
    return PaymentComponentDialog::GetDialog();
  }
  engine::gui::Widget* Find(engine::gui::Panel* root, std::string_view path) {
    // A null root gives null, so a missing dialog shows up as a failed lookup and not as a crash
    // in here.
    return root ? root->GetChildByPath(path) : nullptr;
  }
  size_t LinesStarting(std::string_view start) {
    size_t n = 0;
    for (const auto& e : log->entries()) n += e.text.starts_with(start) ? 1 : 0;
    return n;
  }

  engine::RecordingUrlOpener* opened_ = nullptr;

 private:
  std::filesystem::path root_;
  engine::testing_support::TempFolder catalogue_;
};

TEST_F(WebPayFlowTest, WithoutAStoredAccountTheGuideOpensAndNothingIsAsked) {
  int guides = 0;
  LoginUIManager::SetGuardDialogOpener(LoginUIManager::GuardDialog::RegisterGuide,
                                       [&guides] { ++guides; });
  // The guard comes before everything else: no configuration is asked for and the waiting dialog
  // does not open.
  EXPECT_EQ(Buy(0), nullptr);
  EXPECT_EQ(guides, 1);
  EXPECT_TRUE(Requests(Peer::kPayConfigPath).empty());
  EXPECT_FALSE(NetLoadingDialog::isShowing());
  // The opener refers to the local counter, so it is taken out before that goes out of scope.
  LoginUIManager::SetGuardDialogOpener(LoginUIManager::GuardDialog::RegisterGuide, {});
}

TEST_F(WebPayFlowTest, AGoodIsBoughtThroughTheChosenChannelAndCreditedOnce) {
  LogIn();
  ASSERT_EQ(loot.rubies, 10);
  PaymentComponentDialog* dialog = Buy(0);
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(NetLoadingDialog::isShowing());

  const auto config = Requests(Peer::kPayConfigPath);
  ASSERT_EQ(config.size(), 1u);
  // The same placeholder fills both uuid and idfa in the request below.
  const std::string p = PayConfig::settings().placeholderId;
  // The text is compared as a whole, so the order of the members and their types matter as well:
  // version_code and product_id are numbers, user_id is a string.
  EXPECT_EQ(config[0].params,
            R"({"order_type":"RECHARGE","platform":"APPROVAL","user_id":"1001","country":"US",)"
            R"("media_source":"approval-apk-21037","version_code":1,"os_type":"","email":"a@b.co",)"
            R"("phone":"","product_id":21037,"uuid":")" +
                p + R"(","idfa":")" + p + R"("})");

  // The good as offered: 4.999 rounds to 5.
  engine::gui::Panel* content = dialog->contentPane();
  EXPECT_EQ(Find(content, "view.price.cash")->text(), "$5");
  EXPECT_EQ(Find(content, "view.goods.cash")->text(), "500");
  EXPECT_EQ(Find(content, "view.goods.icon")->icon(), "ui://UserLogin/gem_pack1");
  auto* list = dynamic_cast<engine::gui::ListView*>(Find(content, "view.list"));
  ASSERT_NE(list, nullptr);
  // Two attributions with two channels each make four rows. They stay in the order of the
  // configuration: the first attribution has sort 2 and the second sort 1, yet the rows of the
  // first come first.
  ASSERT_EQ(list->numItems(), 4);
  // Each row's icon: its own channel's host and its attribution's icon.
  const char* icons[] = {"https://h1.test/icons/a1.png", "https://h2.test/icons/a1.png",
                         "https://h3.test/icons/a2.png", "https://h4.test/icons/a2.png"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(dialog->IconUrl(i), icons[i]) << i;

  // The first row: the link of "PP", the dialog closed, the page opened.
  engine::gui::EventContext click;
  list->GetChildAt(0)->onClick.Raise(click);
  // Checked before Settle: the dialog closes on the click itself and does not wait for the link to
  // arrive.
  EXPECT_FALSE(PaymentComponentDialog::isShowing());
  Settle();
  EXPECT_FALSE(NetLoadingDialog::isShowing());
  const auto link = Requests(Peer::kPayLinkPath);
  ASSERT_EQ(link.size(), 1u);
  const Json sent = Json::parse(link[0].params);
  EXPECT_EQ(sent.at("platform"), "approval");
  // The rounded price again, as text. The peer gives a link only for an amount that it sells.
  EXPECT_EQ(sent.at("amount"), "5");
  EXPECT_EQ(sent.at("currency"), "USD");
  EXPECT_EQ(sent.at("channel"), "PP");
  EXPECT_EQ(sent.at("pay_list"), "PL");
  EXPECT_EQ(sent.at("interface_version"), "IV");
  EXPECT_EQ(sent.at("connection_info").dump(),
            R"({"user_agent":"postman","device_id":"","iP":")" + PayConfig::IP() +
                R"(","country":"US","media_source":"approval"})");
  EXPECT_EQ(
      sent.at("account_info").dump(),
      R"({"user_id":"1001","create_time":"1698740928","role":"PRIVATE","birthday":"1980-12-23"})");
  EXPECT_EQ(sent.at("extend_param").dump(),
            R"({"uniwebview":0,"theme":"approval_def","language":"en-US","balance_money":"5",)"
            R"("bonus_money":0,"orvane_webgl":1})");
  EXPECT_EQ(sent.at("item_type"), 1);
  EXPECT_EQ(sent.at("item_count"), 500);
  ASSERT_EQ(opened_->opened().size(), 1u);
  // The page is opened with the view parameter added to the link that the peer returned.
  EXPECT_EQ(opened_->opened()[0], peer.url("/pay/ORD1") + "?uniwebview=1");

  // The page is paid twice over; the next poll credits it once.
  for (int i = 0; i < 2; ++i) {
    bool done = false;
    // For this peer, fetching the page is paying for it. Each round has its own flag and waits for
    // its reply, so both payments are in before the poll starts.
    engine::Http().Get(peer.url("/pay/ORD1"), 5,
                       [&done](const engine::HttpResponse&) { done = true; });
    RunUntil([&done] { return done; });
  }
  // Half a second over the poll interval makes sure that one poll falls into this time. The reward
  // of 500 on top of the 10 gives 510.
  Play(WebPayManager::kPollSeconds + 0.5);
  Settle();
  EXPECT_EQ(loot.rubies, 510);
  // A second poll finds nothing to credit. The local count, the server's wallet and the single
  // claim request have to agree on that.
  Play(WebPayManager::kPollSeconds + 0.5);
  Settle();
  EXPECT_EQ(loot.rubies, 510);
  EXPECT_EQ(peer.wallet("1001"), 510);
  EXPECT_EQ(Requests(Peer::kClaimPath).size(), 1u);
}

TEST_F(WebPayFlowTest, FailuresShowNothingAndOnlyWebLinksOpen) {
  LogIn();
  // A failed configuration: the waiting dialog closes, no pay dialog.
  peer.SetFault(std::string(Peer::kPayConfigPath), {.code = 500});
  EXPECT_EQ(Buy(0), nullptr);
  EXPECT_FALSE(NetLoadingDialog::isShowing());
  EXPECT_EQ(Requests(Peer::kPayConfigPath).size(), 1u);
  // A good nobody sells asks nothing.
  EXPECT_EQ(Buy(7), nullptr);
  EXPECT_EQ(Requests(Peer::kPayConfigPath).size(), 1u);

  // A link whose amount the peer does not sell: no page.
  peer.SetPayGoods({{.itemType = 1, .itemCount = 500, .amount = "4.99"}});
  PaymentComponentDialog* dialog = Buy(0);
  ASSERT_NE(dialog, nullptr);
  auto* list = dynamic_cast<engine::gui::ListView*>(Find(dialog->contentPane(), "view.list"));
  engine::gui::EventContext click;
  // Rows count from 0, so this is the fourth one: the second channel of the second attribution,
  // "AP".
  list->GetChildAt(3)->onClick.Raise(click);
  Settle();
  EXPECT_EQ(Json::parse(Requests(Peer::kPayLinkPath).back().params).at("channel"), "AP");
  EXPECT_FALSE(NetLoadingDialog::isShowing());
  EXPECT_TRUE(opened_->opened().empty());

  // Only http and https go to the browser; the refund link is the settings' refund_url.
  EXPECT_FALSE(WebPayManager::OpenUrl("javascript:x"));
  EXPECT_FALSE(WebPayManager::OpenUrl("file:///etc/passwd"));
  WebPayManager::Jump2Refund();  // no refund_url: ""
  EXPECT_TRUE(opened_->opened().empty());
  // The check is on the scheme. A second question mark in the link does not make OpenUrl refuse
  // it.
  EXPECT_TRUE(WebPayManager::OpenUrl("https://pay.test/p?x=1?uniwebview=1"));
  EXPECT_EQ(opened_->opened().size(), 1u);
}

TEST(WebPayTexts, PricesAndCounts) {
  // Prices are rounded to two decimals and then lose their trailing zeros: 19.90 gives "19.9" and
  // 4.999 gives 5.00 and so "5". 0.125 is exact in binary and lies halfway, and the tie goes to
  // the even digit, "0.12".
  struct Case {
    double price;
    const char* text;
  };
  // clang-format off
  const Case cases[] = {{4.99, "4.99"}, {5.0, "5"}, {19.90, "19.9"}, {4.999, "5"}, {0.125, "0.12"}, {499, "499"}};
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(WebPayManager::GetPrice(c.price), c.text) << c.price;
  // Only -1 is tested as the endless amount. Zero is an ordinary count and keeps its plus sign.
  EXPECT_EQ(WebPayManager::CountToStr(-1), "+∞");
  EXPECT_EQ(WebPayManager::CountToStr(12345), "+12,345");
  EXPECT_EQ(WebPayManager::CountToStr(0), "+0");
}

}  // namespace
