// The mail box against the peer's reward history: pages, read marks (kept in the SQLite settings
// across runs) and the mail texts.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/gui/Controller.h"
#include "engine/gui/ListView.h"
#include "engine/gui/Package.h"
#include "engine/storage/SqliteSettings.h"
#include "shell/account/LoginUIManager.h"
#include "shell/account/MailDialog.h"
#include "tests/shell/account/LoginTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace login_testing;

class MailHistoryTest : public LoginPeerTest {
 protected:
  MailHistoryTest() {
    // A fixed clock with offset zero makes the expected time texts UTC on whatever machine the
    // test runs.
    engine::Clock::SetCurrent(std::make_unique<engine::ManualClock>(
        engine::Clock::TimePoint(std::chrono::milliseconds(1700000000000)), std::chrono::hours(0)));
    peer.AddAccount({.id = "1001", .email = "a@b.co", .password = "secret1"});
    // While the base constructor runs, a virtual call reaches only the base's empty InstallStores.
    // The run is therefore started again here, where the override applies and the folder exists.
    NewRun();  // now with this fixture's stores
    Start();
  }
  ~MailHistoryTest() override { engine::Clock::SetCurrent(nullptr); }
  // Each run opens the same name in the same folder, which is how read marks pass from one NewRun
  // to the next.
  void InstallStores() override {
    engine::SetSettings(std::make_unique<engine::SqliteSettings>("rb-mail-test", folder.path()));
  }
  // Needed after every NewRun, since the package, the login object and the login are gone with the
  // old engine. ASSERT_EQ returns on failure, which a constructor does not allow, so these steps
  // have their own void function.
  void Start() {
    EXPECT_NE(nullptr, engine::gui::Package::Add("UserLogin"));
    Boot();
    LoginUIManager::SetLastUserAccount("a@b.co");
    ASSERT_EQ(Login("a@b.co", "secret1"), 200);
    Settle();
  }
  void AddOrder(std::string id, double amount, int type, int count, int64_t ms, std::string what) {
    // Claimed already: the history lists it, the poll does not.
    peer.AddOrder({.orderId = std::move(id),
                   .userId = "1001",
                   .itemType = type,
                   .itemCount = count,
                   .amount = amount,
                   .createTime = ms,
                   .claimed = true,
                   .customize = std::move(what)});
  }
  // Settle lets the history reply arrive before the dialog is looked at. The result can be null,
  // so callers check it.
  MailDialog* Open() {
    OpenMail().Open();
    Settle();
    return MailDialog::GetDialog();
  }
  // A missing panel or controller gives -1, which is no page, so the comparison fails instead of
  // the test crashing.
  static int Page(engine::gui::Panel* panel, std::string_view controller) {
    engine::gui::Controller* c = panel ? panel->GetController(controller) : nullptr;
    return c ? c->selectedIndex() : -1;
  }
  // Gives null for a missing list or an index past its end; Page accepts that null.
  static engine::gui::Panel* Row(MailDialog* dialog, size_t i) {
    auto* list = dynamic_cast<engine::gui::ListView*>(dialog->contentPane()->GetChild("list"));
    return list && i < static_cast<size_t>(list->numItems())
               ? dynamic_cast<engine::gui::Panel*>(list->GetChildAt(i))
               : nullptr;
  }

  engine::testing_support::TempFolder folder;
};

TEST_F(MailHistoryTest, TopUpsListUnreadUntilOpenedAndStayReadAfterARestart) {
  // The two times differ by 999 ms and must show the same second. Type 1 is worded as diamonds
  // whatever its custom text says, while type 2 uses that text as the name of the item.
  AddOrder("O1", 4.99, 1, 500, 1700000000999, "gold");
  AddOrder("O2", 0.99, 2, 1, 1700000000000, "NoAds");
  MailDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // The pages of "type" are 0 while waiting, 1 for no mail and 2 for a filled list.
  EXPECT_EQ(Page(dialog->contentPane(), "type"), 2);
  ASSERT_EQ(dialog->rewards().size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    engine::gui::Panel* row = Row(dialog, i);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Page(row, "state"), 1) << "unread";
    EXPECT_EQ(Page(row, "open"), 0);
    // The milliseconds are cut, not rounded.
    EXPECT_EQ(row->GetChild("time")->text(), "2023-11-14 22:13:20");
  }
  const std::string rest =
      ", which have been successfully sent to your corresponding game account. Please check it "
      "in time.Have a great gaming experience!";
  EXPECT_EQ(MailDataView::ContentText(dialog->rewards()[0]),
            "Your 4.99USD recharge contains 500 diamonds" + rest);
  EXPECT_EQ(MailDataView::ContentText(dialog->rewards()[1]),
            "Your 0.99USD recharge contains 1 NoAds" + rest);

  engine::gui::EventContext click;
  engine::gui::Panel* first = Row(dialog, 0);
  first->onClick.Raise(click);
  EXPECT_EQ(Page(first, "state"), 0);
  EXPECT_EQ(Page(first, "open"), 1);
  // The mark is written at the click, before the view closes, under "mail_" and the order id.
  EXPECT_EQ(engine::Settings().GetInt("mail_O1", 0), 1);
  MailDataView* view = MailDataView::GetDialog();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->contentText(), "Your 4.99USD recharge contains 500 diamonds" + rest);
  view->Close();
  EXPECT_EQ(Page(first, "open"), 0) << "the view's callback on closing";
  dialog->Close();
  driver().Step(60);

  // The next run: O1 read, O2 not.
  NewRun();
  // The peer belongs to the fixture and keeps its orders, so only the read mark has to come from
  // the stored settings. Dialog and row pointers of the first run are invalid by now and are
  // fetched anew.
  Start();
  dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Page(Row(dialog, 0), "state"), 0);
  EXPECT_EQ(Page(Row(dialog, 1), "state"), 1);
}

TEST_F(MailHistoryTest, AnEmptyHistoryAFailureAndAnOddOrderId) {
  MailDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Page(dialog->contentPane(), "type"), 1) << "no mail";
  dialog->Close();
  driver().Step(60);

  // The transport succeeds and only the code within the reply is a failure. The fault serves one
  // request, so the next opening gets its list.
  peer.SetFault(std::string(Peer::kListHistoryPath), {.code = 500});
  dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Page(dialog->contentPane(), "type"), 0) << "still waiting";
  dialog->Close();
  driver().Step(60);

  // An id that would break a query built as text is only ever a bound value.
  AddOrder("a'; --", 1, 1, 10, 1700000000000, "x");
  dialog = Open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->rewards().size(), 1u);
  EXPECT_EQ(dialog->rewards()[0].orderId, "a'; --");
  engine::gui::EventContext click;
  Row(dialog, 0)->onClick.Raise(click);
  EXPECT_EQ(engine::Settings().GetInt("mail_a'; --", 0), 1);
  // This is the key that would be hit if the id were cut at its quote.
  EXPECT_EQ(engine::Settings().GetInt("mail_a", 0), 0);
}

TEST(MailTexts, TheTimeOfACreateTime) {
  engine::Clock::SetCurrent(std::make_unique<engine::ManualClock>(
      engine::Clock::TimePoint(std::chrono::milliseconds(0)), std::chrono::hours(0)));
  // The text must be a whole number from its first character to its last. A leading blank, a
  // trailing letter, an empty text or twenty nines, which exceed 64 bits, give an empty text,
  // while "0" is a valid time.
  struct Case {
    const char* createTime;
    const char* text;
  };
  // clang-format off
  const Case cases[] = {{"1700000000999", "2023-11-14 22:13:20"}, {"0", "1970-01-01 00:00:00"}, {"", ""}, {"17x", ""}, {"99999999999999999999", ""}, {" 1", ""}};
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(MailDialog::TimeText(c.createTime), c.text) << c.createTime;
  engine::Clock::SetCurrent(nullptr);
}

}  // namespace
