// The stored login: the account index across logins and runs, the quiet re-login at start and
// the guard in front of the web shop, against the account peer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "engine/platform/FileCredentialStore.h"
#include "engine/storage/SqliteSettings.h"
#include "shell/framework/PlayerPrefsMgr.h"
#include "tests/shell/account/LoginTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace login_testing;

// The timer under this key is the sign that rewards are being polled; the tests look at it instead
// of waiting for a poll.
bool HasPollTimer() { return SPlayer::timer().HasTimer(WebPayManager::kTimerKey); }

// The settings in an SQLite file and the credentials in their file, both in a folder that
// outlives the runs.
class StoredLoginTest : public LoginPeerTest {
 protected:
  // The run has to be started from this body. While the base constructor runs, a virtual call
  // cannot reach the InstallStores below, and folder does not exist yet.
  StoredLoginTest() {
    NewRun();
    Boot();
    peer.AddAccount({.id = "1001", .email = "a@example.com", .password = "secret1"});
    peer.AddAccount({.id = "2002", .email = "b@example.com", .password = "secret2"});
  }
  // Both stores are new objects over the same files, so what one run saved is there for the next.
  void InstallStores() override {
    engine::SetSettings(std::make_unique<engine::SqliteSettings>("rb-login-test", folder.path()));
    engine::SetCredentials(
        std::make_unique<engine::FileCredentialStore>(folder.path() / "credentials"));
  }
  // As the login dialog does: the typed account and password are stored before sending.
  int DialogLogin(const std::string& email, const std::string& password) {
    LoginUIManager::SetLastUserAccount(email);
    LoginUIManager::SetLastUserPwd(password);
    PlayerPrefsMgr::Save();
    const int code = Login(email, password);
    Settle();
    return code;
  }
  // A missing key reads as -100, which no account index in these tests equals, so an absent value
  // cannot pass for a stored one.
  static int Int(const char* key) { return PlayerPrefsMgr::GetInt(key, -100); }
  // The peer lives through NewRun, so this count keeps growing over all logins and runs of one
  // test. The expected values are totals, not counts per login.
  size_t Lists() const { return Requests(Peer::kRewardListPath).size(); }
  // A file that cannot be opened reads as an empty string. That lets the search below include the
  // write-ahead file, which SQLite does not keep at all times.
  std::string FileBytes(const std::filesystem::path& file) const {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  engine::testing_support::TempFolder folder;
};

TEST_F(StoredLoginTest, TheAccountIndexDecidesThePollAcrossLoginsAndRuns) {
  // The first account gets index 1 and the current index is also 1. Equal numbers mean the
  // account's rewards belong to this device's current player, so a list is asked for and the poll
  // starts.
  ASSERT_EQ(DialogLogin("a@example.com", "secret1"), 200);
  EXPECT_EQ(PlayerPrefsMgr::GetString("cur_login_id"), "1001");
  EXPECT_EQ(Int("1001"), 1);
  EXPECT_EQ(Int("cur_login_index"), 1);
  EXPECT_EQ(Lists(), 1u) << "a list at once";
  EXPECT_TRUE(HasPollTimer());

  ASSERT_TRUE(Net().SendLogout({}));
  // Logging out moves on to the next free index and makes it the current one, so a new account
  // that logs in next will match it.
  EXPECT_EQ(Int("user_index"), 2);
  EXPECT_EQ(Int("cur_login_index"), 2);
  EXPECT_FALSE(HasPollTimer());
  EXPECT_EQ(loot.rubies, 0);
  EXPECT_FALSE(engine::Settings().HasKey("cur_login_id"));
  EXPECT_EQ(LoginUIManager::GetLastUserPwd(), "");

  // An account not seen before takes the current index, 2. Its number and the current one agree
  // again, so the second list goes out.
  ASSERT_EQ(DialogLogin("b@example.com", "secret2"), 200);
  EXPECT_EQ(Int("2002"), 2);
  EXPECT_EQ(Lists(), 2u);
  EXPECT_TRUE(HasPollTimer());
  ASSERT_TRUE(Net().SendLogout({}));
  EXPECT_EQ(Int("user_index"), 3);
  EXPECT_EQ(Int("cur_login_index"), 3);

  // A known account that is not the current one: its rewards wait on the server.
  ASSERT_EQ(DialogLogin("a@example.com", "secret1"), 200);
  // The account keeps its stored 1 while the current index was 3, and that mismatch holds back the
  // list and the poll. The login then sets the current index to 1, so the same account matches at
  // the next start.
  EXPECT_EQ(Int("1001"), 1);
  EXPECT_EQ(Int("cur_login_index"), 1);
  EXPECT_EQ(Lists(), 2u);
  EXPECT_FALSE(HasPollTimer());

  // The password is in the credential file (0600) and nowhere in the settings file.
  struct stat info {};
  ASSERT_EQ(::stat((folder.path() / "credentials").c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also carries and leaves the permissions.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  for (const char* name : {"settings.db", "settings.db-wal"})
    EXPECT_EQ(FileBytes(folder.path() / name).find("secret1"), std::string::npos) << name;

  // The next start, same files: the quiet re-login of the current account polls.
  peer.SetWallet("1001", 40);
  NewRun();
  Boot();
  // The quiet login waits for this flag, so it has to be set after every boot.
  UserLoginObj::instance()->isCanSignIn = true;
  // The loop stops at the third list; settling and counting again then catches a fourth one sent
  // by mistake.
  RunUntil([this] { return Lists() == 3u; });
  Settle();
  EXPECT_EQ(Lists(), 3u);
  EXPECT_TRUE(HasPollTimer());
  EXPECT_EQ(Net().loginId(), "1001");
  EXPECT_EQ(loot.rubies, 40) << "from the server wallet";
}

// One stored state and its outcome: the three strings go into the login stores, sends tells
// whether a login request may leave at all, and rubies is the count shown at the end.
struct QuietCase {
  const char* name;
  const char* email;
  const char* phone;
  const char* password;
  bool sends;
  std::optional<int> wallet;  // none: the server holds no client data
  int rubies;
};

class QuietReLogin : public LoginPeerTest, public ::testing::WithParamInterface<QuietCase> {
 protected:
  QuietReLogin() {
    Boot();
    peer.AddAccount({.id = "1001", .email = "a@example.com", .password = "secret1"});
    // This account has a phone and no email, so the PhoneOnly case can succeed only if the phone
    // is sent.
    peer.AddAccount({.id = "1002", .phone = "447700900123", .password = "secret3"});
  }
};

TEST_P(QuietReLogin, RunsOnceAfterThePlayerAllowsItAndSetsTheRubies) {
  const QuietCase& c = GetParam();
  LoginUIManager::SetLastUserAccount(c.email);
  LoginUIManager::SetLastUserPhone(c.phone);
  LoginUIManager::SetLastUserPwd(c.password);
  // Both accounts get the same wallet, so a case need not say which of them it logs in to. Without
  // a value neither is set, and a successful login has to end at 0.
  if (c.wallet) {
    peer.SetWallet("1001", *c.wallet);
    peer.SetWallet("1002", *c.wallet);
  }
  Play(0.5);
  EXPECT_TRUE(Requests(Peer::kLoginPath).empty()) << "not before the player allows it";
  // -1 means that the rubies are not known yet. It differs from 0, which is the final answer when
  // the login fails or is not tried.
  EXPECT_EQ(loot.rubies, -1);

  UserLoginObj::instance()->isCanSignIn = true;
  RunUntil([this] { return loot.rubies != -1; });
  Settle();
  // Half a second more after the rubies are set gives a repeated login the time to show up in the
  // count below.
  Play(0.5);
  EXPECT_EQ(loot.rubies, c.rubies);
  const auto logins = Requests(Peer::kLoginPath);
  ASSERT_EQ(logins.size(), c.sends ? 1u : 0u);
  if (c.sends) {
    // The field that was not stored is compared too: it has to be in the request as an empty
    // string and not be left out.
    EXPECT_EQ(RequestData(logins[0]).at("email"), c.email);
    EXPECT_EQ(RequestData(logins[0]).at("phone"), c.phone);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, QuietReLogin, ::testing::Values(
    QuietCase{"NothingStored", "", "", "", false, 700, 0},
    QuietCase{"NoPassword", "a@example.com", "", "", false, 700, 0},
    QuietCase{"Refused", "a@example.com", "", "wrong", true, 700, 0},
    QuietCase{"Success", "a@example.com", "", "secret1", true, 700, 700},
    QuietCase{"PhoneOnly", "", "447700900123", "secret3", true, 55, 55},
    QuietCase{"NoClientData", "a@example.com", "", "secret1", true, std::nullopt, 0}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(StoredLoginTest, TheShopGuardOpensTheGuideOrTheLoginDialog) {
  std::vector<std::string> opened;
  LoginUIManager::SetGuardDialogOpener(LoginUIManager::GuardDialog::RegisterGuide,
                                       [&opened] { opened.push_back("guide"); });
  LoginUIManager::SetGuardDialogOpener(LoginUIManager::GuardDialog::Login,
                                       [&opened] { opened.push_back("login"); });
  // The guard has three answers. With no account or phone stored it opens the guide; with a phone
  // stored but nobody logged in it opens the login dialog; after a login it returns true and opens
  // nothing, so the list stays at two entries.
  EXPECT_FALSE(LoginUIManager::CheckValidBuy());
  LoginUIManager::SetLastUserPhone("447700900123");
  EXPECT_FALSE(LoginUIManager::CheckValidBuy());
  EXPECT_EQ(opened, (std::vector<std::string>{"guide", "login"}));
  ASSERT_EQ(DialogLogin("a@example.com", "secret1"), 200);
  EXPECT_TRUE(LoginUIManager::CheckValidBuy());
  EXPECT_EQ(opened.size(), 2u);
}

}  // namespace
