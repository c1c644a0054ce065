// The account dialogs against the account server's peer on 127.0.0.1: login, registration,
// password recovery, the account panel with logout and deletion. Taps go through the UI.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/gui/ComboBox.h"
#include "engine/gui/Controller.h"
#include "engine/gui/TextInput.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/UrlOpener.h"
#include "shell/account/AccountDeletionDialog.h"
#include "shell/account/AccountDialog.h"
#include "shell/account/AccountDialogOpeners.h"
#include "shell/account/ForgotPasswordDialog.h"
#include "shell/account/LoginBigTips.h"
#include "shell/account/LoginDialog.h"
#include "shell/account/LoginNetManager.h"
#include "shell/account/LoginTestDialog.h"
#include "shell/account/LoginUIManager.h"
#include "shell/account/NoNetWorkDialog.h"
#include "shell/account/RegisterDialog.h"
#include "shell/account/RegisterEmailConfirmDialog.h"
#include "shell/account/RegisterGuideDialog.h"
#include "shell/account/ResetPasswordDialog.h"
#include "shell/account/WebPayManager.h"
#include "shell/framework/PlayerPrefsMgr.h"
#include "shell/framework/Util.h"
#include "shell/sdk/SdkTest.h"
#include "shell/sdk/bridge/Mgr.h"
#include "tests/shell/account/LoginTestSupport.h"
#include "tests/shell/account/SwitchableBridge.h"
#include "tests/support/UiTestDriver.h"

namespace gui = engine::gui;
using namespace std::chrono_literals;
using Peer = testserver::AccountPayPeer;

namespace {

// Notes the toasts on the top layer after every frame and at a quit (which destroys them).
class ToastWatcher final : public engine::Component {
 public:
  // Must be set before a toast appears, because Scan() writes through it without a check.
  std::vector<std::string>* texts = nullptr;  // the test's, which outlives the watcher
  void LateUpdate() override { Scan(); }
  void OnApplicationQuit() override { Scan(); }

 private:
  void Scan() {
    // Widgets are recognised by their address, so a toast that stays up for many frames is noted
    // once, with the text it had when first seen.
    for (gui::Widget* w : LoginBigTips::topLayer().children())
      if (std::find(seen_.begin(), seen_.end(), w) == seen_.end()) {
        seen_.push_back(w);
        texts->push_back(w->text());
      }
  }
  // Used for comparison only. The widgets may be destroyed in the meantime, so these pointers must
  // not be dereferenced.
  std::vector<const gui::Widget*> seen_;
};

// The dialogs over a live peer (the login tests' set-up), with a network switch and a test
// configuration in the bridge; the login bootstrap has run and the game's loot listens.
class AccountFlows : public login_testing::LoginPeerTest {
 protected:
  AccountFlows() {
    auto b = std::make_unique<SwitchableBridge>();
    // The raw pointer is taken before ownership moves to the bridge manager below; tests use it to
    // switch the network off or change the configuration. The URL opener is handled the same way.
    bridge = b.get();
    bridge->configOverrides["h5_tss_url"] = peer.url("");
    bridge->configOverrides["h5_pay_channel"] = "PP";
    sdk::bridge::Mgr::SetBridgeForTest(std::move(b));
    auto opener = std::make_unique<engine::RecordingUrlOpener>();
    urls = opener.get();
    engine::UrlOpener::SetCurrent(std::move(opener));
    // The openers and the bootstrap come after the bridge and the URL opener, so that they run
    // against the test's server address and never against a real browser.
    AccountDialogOpeners::Install();
    Boot();
    engine::Object::Create("toasts")->AddComponent<ToastWatcher>()->texts = &toasts;
    driver().Step();
  }
  // Releases the recording opener together with the test; urls must not be used after this.
  ~AccountFlows() override { engine::UrlOpener::SetCurrent(nullptr); }

  // Engine time at 1/60 s, each reply let in before the next frame; toasts noted every frame.
  void Seconds(double seconds) {
    // The added half rounds to the nearest frame. Without it a value such as 0.3 - 2.0 / 60, which
    // is 16 frames, could fall to 15 through floating-point error.
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) {
      // Waits in real time, up to 3 s a frame, so that engine time does not run ahead of a reply
      // and set off timers too early.
      RunUntil([] { return engine::Http().pendingCount() == 0; }, 3s);
      driver().Step();
    }
  }

  // Frames until the condition holds (and three more) or 10 s of real time went by: the peer
  // answers on its own threads.
  bool Until(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!done() && std::chrono::steady_clock::now() < end) {
      driver().Step();
      std::this_thread::sleep_for(1ms);
    }
    Seconds(3.0 / 60);
    // Asked again after the extra frames, so a condition that held for a moment and then lapsed
    // counts as a failure, as does running out of time.
    return done();
  }
  // Until no account request runs.
  bool Settled() {
    return Until([] {
      // Both must be clear: no transfer under way and the login manager's own flag dropped. If
      // nothing was sent this holds at once, so the tests also call it to let a few frames pass
      // before checking that the peer's log is empty.
      return engine::Http().pendingCount() == 0 && !LoginNetManager::Instance().isRequesting;
    });
  }
  bool Toasted(const std::string& text) const {
    // Searches everything noted since the start of the test, including toasts that have gone. A
    // text shown twice cannot be told from one shown once.
    const auto& shown = toasts;
    return std::find(shown.begin(), shown.end(), text) != shown.end();
  }
  size_t Count(std::string_view path) const {
    size_t n = 0;
    // The whole path has to match, and the boolean result adds 0 or 1.
    for (const auto& e : peer.log()) n += e.path == path;
    return n;
  }
  // Taps a child of the dialog's content once its opening is over.
  template <class T>
  void Tap(T* dialog, const std::string& path) {
    // A failed ASSERT leaves this helper but not the test that called it, which then runs on. The
    // same holds for Type() and LogIn().
    ASSERT_NE(nullptr, dialog);
    Seconds(0.5);
    // The window and its content both bear the dialog's short name, and dots in the path become
    // slashes. "loginBtn" on the login dialog gives GRoot/LoginDialog/LoginDialog/loginBtn.
    std::string objectPath = std::string("GRoot/") + T::kShortName + "/" + T::kShortName + "/";
    for (char c : path) objectPath += c == '.' ? '/' : c;
    ASSERT_TRUE(ui.Tap(objectPath)) << objectPath;
  }
  static void Type(gui::Panel* content, const std::string& path, const std::string& text) {
    auto* input = dynamic_cast<gui::TextInput*>(content->GetChildByPath(path));
    ASSERT_NE(nullptr, input) << path;
    input->SetText(text);
    // Raised by hand so that the dialog's listeners learn of the new text without simulated key
    // strokes.
    input->onChanged.Raise(text);
  }
  static std::string State(gui::Panel* content, const std::string& field) {
    auto* com = dynamic_cast<gui::Panel*>(content->GetChild(field));
    gui::Controller* state = com ? com->GetController("state") : nullptr;
    // The tests expect "ok" or "no" here. A missing field or controller yields "(none)", which
    // fails the comparison with a readable message and avoids a null access.
    return state ? state->selectedPage() : "(none)";
  }
  static std::string Page(gui::Panel* content, const std::string& controller) {
    gui::Controller* c = content ? content->GetController(controller) : nullptr;
    return c ? c->selectedPage() : "(none)";
  }
  std::string AddPlayer(std::string email, std::string phone = "",
                        std::string password = "secret1") {
    // The id is left empty and the peer returns the one it assigned, which tests pass on to
    // SetWallet() and wallet(). The default password is the one LogIn() types.
    return peer.AddAccount({.id = "",
                            .email = std::move(email),
                            .phone = std::move(phone),
                            .password = std::move(password)});
  }
  // Logs in through the login dialog by e-mail.
  void LogIn(const std::string& email, const std::string& password = "secret1") {
    // The account must exist at the peer before this is called. On return the login is done, but
    // the wallet may still be on its way.
    LoginDialog* dialog = LoginDialog::OpenDialog();
    Type(dialog->contentPane(), "emailInput.input", email);
    Type(dialog->contentPane(), "pwdInput.input", password);
    Tap(dialog, "loginBtn");
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(LoginNetManager::Instance().isLogin());
  }

  SwitchableBridge* bridge = nullptr;
  engine::RecordingUrlOpener* urls = nullptr;
  engine::UiTestDriver ui{driver()};
  std::vector<std::string> toasts;
};

}  // namespace

// --- login ---

TEST_F(AccountFlows, LoginByPhoneSendsTheCodeFollowedByTheNumber) {
  // The peer knows the number with its country code in front: region "44" and the typed
  // "7700900123" must be sent joined as "447700900123".
  AddPlayer("", "447700900123");
  LoginDialog* dialog = LoginDialog::OpenDialog();
  gui::Panel* content = dialog->contentPane();
  Tap(dialog, "Phone");
  EXPECT_EQ("phone", Page(content, "type"));
  auto* region = dynamic_cast<gui::ComboBox*>(content->GetChildByPath("phoneInput.region"));
  ASSERT_NE(nullptr, region);
  ASSERT_EQ(212u, region->items().size());
  region->SetValue("44");
  Type(content, "phoneInput.input", "7700900123");
  Type(content, "pwdInput.input", "secret1");
  Tap(dialog, "loginBtn");
  // Read straight after the tap and before waiting for the reply, so it shows that storing the
  // number does not depend on a successful login.
  EXPECT_EQ("447700900123", LoginUIManager::GetLastUserPhone()) << "stored before sending";
  ASSERT_TRUE(Settled());
  ASSERT_EQ(1u, Count("/hpay/sys/login"));
  EXPECT_NE(std::string::npos, peer.log().front().body.find("\"phone\":\"447700900123\""));
  EXPECT_TRUE(LoginNetManager::Instance().isLogin());
  EXPECT_TRUE(Toasted("Login Successful"));
  EXPECT_FALSE(dialog->isOpen());
}

TEST_F(AccountFlows, LoginChecksComeFirst) {
  LoginDialog* dialog = LoginDialog::OpenDialog();
  gui::Panel* content = dialog->contentPane();
  Tap(dialog, "Phone");
  Tap(dialog, "loginBtn");
  EXPECT_TRUE(content->GetChild("phoneErrorTips")->visible()) << "empty phone";
  EXPECT_EQ("ok", State(content, "emailInput")) << "the e-mail is not checked on this tab";
  // Changing the tab clears the phone hint, and the next tap checks the e-mail field instead.
  Tap(dialog, "Email");
  EXPECT_FALSE(content->GetChild("phoneErrorTips")->visible());
  Tap(dialog, "loginBtn");
  EXPECT_EQ("no", State(content, "emailInput"));
  EXPECT_EQ("no", State(content, "pwdInput"));
  Settled();
  EXPECT_TRUE(peer.log().empty()) << "nothing sent";

  // With valid input the next obstacle is the network. The dialog closes in favour of the
  // no-network dialog before a request is made.
  bridge->networkOk = false;
  Type(content, "emailInput.input", "player@example.com");
  Type(content, "pwdInput.input", "secret1");
  Tap(dialog, "loginBtn");
  EXPECT_FALSE(dialog->isOpen());
  EXPECT_TRUE(NoNetWorkDialog::isShowing());
  Settled();
  EXPECT_TRUE(peer.log().empty());
}

TEST_F(AccountFlows, LoginFailuresAsTheServerAnswers) {
  AddPlayer("player@example.com");
  struct Case {
    const char* name;
    // Prepares the peer for the row. The first row needs no fault, because the typed password
    // differs from the stored one. The open field tells whether the dialog survives the reply, and
    // marks gives the state expected on both input fields.
    std::function<void()> arrange;
    bool open;
    const char* marks;
  };
  const std::vector<Case> cases = {
      {"wrong password", [] {}, true, "no"},
      {"rejected", [this] { peer.SetFault("/hpay/sys/login", {.code = 1002502}); }, true, "ok"},
      {"forced", [this] { peer.SetFault("/hpay/sys/login", {.code = 1002203}); }, false, "ok"},
      {"no reply", [this] { peer.SetFault("/hpay/sys/login", {.httpStatus = 500}); }, true, "ok"},
  };
  for (const Case& c : cases) {
    c.arrange();
    LoginDialog* dialog = LoginDialog::OpenDialog();
    gui::Panel* content = dialog->contentPane();
    Type(content, "emailInput.input", "player@example.com");
    Type(content, "pwdInput.input", "wrong-password");
    Tap(dialog, "loginBtn");
    ASSERT_TRUE(Settled()) << c.name;
    EXPECT_EQ(c.open, dialog->isOpen()) << c.name;
    EXPECT_FALSE(LoginNetManager::Instance().isLogin()) << c.name;
    // The fields are read only while the dialog is open; in the forced case it has closed and its
    // content is left alone. Closing it at the end of the round gives the next row a fresh dialog.
    if (c.open) {
      EXPECT_EQ(c.marks, State(content, "emailInput")) << c.name;
      EXPECT_EQ(c.marks, State(content, "pwdInput")) << c.name;
      EXPECT_EQ("player@example.com",
                dynamic_cast<gui::TextInput*>(content->GetChildByPath("emailInput.input"))->text())
          << c.name << ": the typed text stays";
      dialog->Close();
      Seconds(0.5);
    }
  }
  // None of the failed logins may touch the rubies.
  EXPECT_TRUE(loot.sets.empty());
}

TEST_F(AccountFlows, ALoginSetsTheRubiesFromTheWallet) {
  const std::string id = AddPlayer("player@example.com");
  peer.SetWallet(id, 321);
  LogIn("player@example.com");
  // The wallet comes with a request of its own after the login, so waiting for the login alone
  // could be too early.
  ASSERT_TRUE(Until([this] { return !loot.sets.empty(); }));
  EXPECT_EQ(std::vector<int>{321}, loot.sets);
  EXPECT_TRUE(Toasted("Login Successful"));
  EXPECT_EQ("player@example.com", LoginUIManager::GetLastUserAccount());
  EXPECT_EQ("secret1", LoginUIManager::GetLastUserPwd());
}

TEST_F(AccountFlows, LoginTapsCountOncePerHalfSecond) {
  LoginDialog* dialog = LoginDialog::OpenDialog();
  gui::Panel* content = dialog->contentPane();
  auto* email = dynamic_cast<gui::TextInput*>(content->GetChildByPath("emailInput.input"));
  Seconds(1);  // past the first half second of the run
  const std::string button = "GRoot/LoginDialog/LoginDialog/loginBtn";
  // Tapped through the driver directly, because the Tap() helper waits half a second first and
  // would hide the limit under test.
  ASSERT_TRUE(ui.Tap(button));
  EXPECT_EQ("no", State(content, "emailInput"));
  // Resetting the mark makes the next tap observable: a tap that counts turns the field back to
  // "no", an ignored one leaves it "ok".
  email->onFocusIn.Raise();  // back to "ok"
  Seconds(0.3 - 2.0 / 60);   // a tap takes two frames
  ASSERT_TRUE(ui.Tap(button));
  EXPECT_EQ("ok", State(content, "emailInput")) << "0.3 s after the last: ignored";
  // The ignored tap must not restart the waiting time. Only 0.3 s have passed since it, so this
  // tap counts only if the time is measured from the first one, 36 frames or 0.6 s ago.
  Seconds(0.3 - 2.0 / 60);
  ASSERT_TRUE(ui.Tap(button));
  EXPECT_EQ("no", State(content, "emailInput")) << "0.6 s after the last that counted";
}

// --- registration ---

TEST_F(AccountFlows, RegistrationConfirmsTheEmailFirst) {
  RegisterDialog* dialog = RegisterDialog::OpenDialog();
  gui::Panel* content = dialog->contentPane();
  Type(content, "emailInput.input", "new@example.com");
  Type(content, "pwdInput.input", "secret1");
  Type(content, "pwdConfirmInput.input", "secret1");
  Tap(dialog, "signUpBtn");
  RegisterEmailConfirmDialog* confirm = RegisterEmailConfirmDialog::GetDialog();
  // The sign-up button sends nothing yet; it opens this dialog, which repeats the address for the
  // player to check.
  ASSERT_NE(nullptr, confirm);
  EXPECT_EQ("new@example.com", confirm->contentPane()->GetChild("email")->text());
  Seconds(1);
  // Going back must leave the registration dialog open with its texts intact.
  Tap(confirm, "modify");
  Settled();
  EXPECT_TRUE(dialog->isOpen());
  EXPECT_TRUE(peer.log().empty()) << "nothing sent";
  EXPECT_EQ("new@example.com",
            dynamic_cast<gui::TextInput*>(content->GetChildByPath("emailInput.input"))->text());
  EXPECT_EQ(
      "secret1",
      dynamic_cast<gui::TextInput*>(content->GetChildByPath("pwdConfirmInput.input"))->text());
}

TEST_F(AccountFlows, RegistrationFailures) {
  AddPlayer("taken@example.com");
  // Runs the form up to the confirmed address and waits for the outcome. The dialog is returned so
  // that the caller can see whether it stayed open.
  auto signUp = [this](const std::string& email) {
    RegisterDialog* dialog = RegisterDialog::OpenDialog();
    gui::Panel* content = dialog->contentPane();
    Type(content, "emailInput.input", email);
    Type(content, "pwdInput.input", "secret1");
    Type(content, "pwdConfirmInput.input", "secret1");
    Tap(dialog, "signUpBtn");
    Seconds(1);
    Tap(RegisterEmailConfirmDialog::GetDialog(), "confirm");
    Settled();
    return dialog;
  };
  RegisterDialog* dialog = signUp("taken@example.com");
  EXPECT_TRUE(Toasted("Register Error:Email already registered"));
  EXPECT_TRUE(dialog->isOpen());
  // Closed, with time to finish, so that the second attempt starts from a newly opened dialog.
  dialog->Close();
  Seconds(1);

  // From here no reply comes at all. The dialog gives way to the no-network dialog, whereas a
  // refusal by the server left it open for another try.
  peer.Stop();
  dialog = signUp("new@example.com");
  EXPECT_FALSE(dialog->isOpen());
  EXPECT_TRUE(NoNetWorkDialog::isShowing());
}

TEST_F(AccountFlows, ARegistrationLogsInAndLoadsTheWallet) {
  RegisterDialog* dialog = RegisterDialog::OpenDialog();
  gui::Panel* content = dialog->contentPane();
  Type(content, "emailInput.input", "new@example.com");
  Type(content, "pwdInput.input", "secret1");
  Type(content, "pwdConfirmInput.input", "secret1");
  Tap(dialog, "signUpBtn");
  Seconds(1);
  Tap(RegisterEmailConfirmDialog::GetDialog(), "confirm");
  // Registration, login and wallet are three requests in a row. Settled() alone could return in a
  // gap between two of them, so the last one is awaited first.
  ASSERT_TRUE(Until([this] { return Count(Peer::kLoadPath) == 1; })) << "the wallet asked";
  ASSERT_TRUE(Settled());
  EXPECT_TRUE(Toasted("Register Successful"));
  EXPECT_TRUE(LoginNetManager::Instance().isLogin()) << "the automatic login";
  EXPECT_FALSE(LoginDialog::isShowing()) << "opened, then closed by the login";
  EXPECT_EQ(1u, Count("/hpay/sys/register"));
  EXPECT_EQ(1u, Count("/hpay/sys/login"));
  EXPECT_EQ("new@example.com", LoginUIManager::GetLastUserAccount());
  EXPECT_EQ("", LoginUIManager::GetLastUserPhone()) << "the e-mail tab sends an empty phone";
  EXPECT_TRUE(loot.sets.empty()) << "a new account's wallet holds no client data: unchanged";
}

TEST_F(AccountFlows, TheTestFillerNeedsTheLogAndItsPassword) {
  // Of the four combinations, only the log switched on together with a configured password shows
  // the filler button.
  for (const bool log : {false, true})
    for (const char* password : {"", "98765432"}) {
      bridge->testConfig =
          *password ? std::string("{\"register_test_password\":\"") + password + "\"}" : "";
      sdk::SdkTest::Init();  // which sets the log switch from the configuration
      // Has to follow Init(), or the value from the configuration would replace the one under
      // test.
      Util::SetIsLog(log);
      RegisterDialog* dialog = RegisterDialog::OpenDialog();
      gui::Widget* fill = dialog->contentPane()->GetChild("testBtn");
      const bool shown = log && *password;
      EXPECT_EQ(shown, fill->visible()) << log << " '" << password << "'";
      if (shown) {
        Tap(dialog, "testBtn");
        EXPECT_EQ(password, dialog->inputItem().password());
        EXPECT_EQ(password, dialog->inputItem().pwdConfirm());
        const std::string email = dialog->inputItem().email();
        // The made-up address has ten characters, the @ sign at index 10, five more characters and
        // ".com" from index 16, which makes 20.
        EXPECT_EQ(20u, email.size()) << email;
        EXPECT_EQ(".com", email.substr(16)) << email;
        EXPECT_EQ('@', email[10]) << email;
        // No error bits: the filled form passes the dialog's own format check as it stands.
        EXPECT_EQ(0u, static_cast<uint32_t>(dialog->inputItem().GetInputFormatErrorTag()));
      }
      dialog->Close();
      Seconds(0.5);
    }
}

// --- password recovery ---

TEST_F(AccountFlows, RecoveryResetsThePasswordAndLogsInWithTheWallet) {
  const std::string id = AddPlayer("player@example.com", "", "old-secret");
  peer.SetWallet(id, 700);
  ForgotPasswordDialog* forgot = ForgotPasswordDialog::OpenDialog();
  Type(forgot->contentPane(), "emailInput.input", "player@example.com");
  Tap(forgot, "confirmBtn");
  ASSERT_TRUE(Settled());
  EXPECT_TRUE(Toasted("Send Secure Code Successful"));
  ResetPasswordDialog* reset = ResetPasswordDialog::GetDialog();
  ASSERT_NE(nullptr, reset);
  // The address typed in the first dialog is handed on, so the player does not enter it again.
  EXPECT_EQ("player@example.com", reset->email());
  gui::Panel* content = reset->contentPane();

  // A wrong code marks its field and keeps the dialog and the passwords, so the second attempt
  // below has to type the code alone.
  Type(content, "secureCodeInput.input", "0000");
  Type(content, "pwdInput.input", "new-secret");
  Type(content, "pwdConfirmInput.input", "new-secret");
  Tap(reset, "confirmBtn");
  ASSERT_TRUE(Settled());
  EXPECT_TRUE(Toasted("Error:Wrong security code"));
  EXPECT_TRUE(reset->isOpen());
  EXPECT_EQ("no", State(content, "secureCodeInput"));
  EXPECT_EQ("new-secret", reset->inputItem().password()) << "texts kept";

  // The valid code is read from the peer, in place of the e-mail. If none was issued the field
  // stays empty and the wait below fails.
  Type(content, "secureCodeInput.input", peer.securityCode("player@example.com").value_or(""));
  Seconds(0.5);
  Tap(reset, "confirmBtn");
  ASSERT_TRUE(Until([this] { return !loot.sets.empty(); }));
  EXPECT_TRUE(LoginNetManager::Instance().isLogin());
  EXPECT_EQ(std::vector<int>{700}, loot.sets);
  // The automatic login used the new password, and that is the one remembered.
  EXPECT_EQ("new-secret", LoginUIManager::GetLastUserPwd());

  // After the login, changes in the game travel back to the server: 700 from the wallet plus 5
  // must arrive there as 705.
  loot.Change(5);
  ASSERT_TRUE(Until([&] { return peer.wallet(id) == 705; }));
}

// --- account panel ---

TEST_F(AccountFlows, ThePanelShowsTheAccountAndFollowsLogins) {
  AddPlayer("", "447700900123");
  AccountDialog* panel = AccountDialog::OpenDialog();
  EXPECT_EQ(AccountDialog::kLoggedOut, panel->page());
  // A login in a dialog over the panel.
  LoginDialog* login = LoginDialog::OpenDialog();
  gui::Panel* content = login->contentPane();
  Tap(login, "Phone");
  dynamic_cast<gui::ComboBox*>(content->GetChildByPath("phoneInput.region"))->SetValue("44");
  Type(content, "phoneInput.input", "7700900123");
  Type(content, "pwdInput.input", "secret1");
  Tap(login, "loginBtn");
  ASSERT_TRUE(Settled());
  // The panel was open beneath the login dialog all the time and has to change its page by itself,
  // without being reopened.
  EXPECT_EQ(AccountDialog::kLoggedIn, panel->page()) << "when the login dialog closed";
  panel->Close();
  Seconds(0.5);
  panel = AccountDialog::OpenDialog();
  EXPECT_EQ("447700900123", panel->contentPane()->GetChild("email")->text()) << "the phone";

  Tap(panel, "CU");
  // The recording opener notes the address, so no browser starts; one tap must give exactly one
  // entry.
  ASSERT_EQ(1u, urls->opened().size());
  EXPECT_EQ(AccountDialog::ContactUrl(), urls->opened().back());

  Tap(panel, "logout");
  // Checked without waiting for a reply: the toast, the cleared login and the new login dialog are
  // there right after the tap.
  EXPECT_TRUE(Toasted("Logout Successful"));
  EXPECT_FALSE(LoginNetManager::Instance().isLogin());
  EXPECT_TRUE(LoginDialog::isShowing());
  EXPECT_EQ(0, loot.rubies) << "a logout sets the rubies to 0";
  LoginDialog::GetDialog()->Close();
  Seconds(0.5);
  // A purchase check without a login fails. With no stored account left it leads to the
  // registration guide, which shows that the logout also cleared the remembered data.
  EXPECT_FALSE(LoginUIManager::CheckValidBuy());
  EXPECT_TRUE(RegisterGuideDialog::isShowing()) << "nothing stored any more";
}

TEST_F(AccountFlows, DeletionAsksAndWipesEverything) {
  AddPlayer("player@example.com");
  LogIn("player@example.com");
  // A setting that has nothing to do with the account, to show that the deletion wipes the whole
  // store and not just the login entries.
  engine::Settings().SetString("profile-v12-00", "{}");
  AccountDialog* panel = AccountDialog::OpenDialog();
  Tap(panel, "Cancelaccount");
  Tap(AccountDeletionDialog::GetDialog(), "Cancel");
  Settled();
  EXPECT_EQ(0u, Count("/hpay/sys/del")) << "Cancel sends nothing";
  EXPECT_TRUE(panel->isOpen());
  EXPECT_EQ(AccountDialog::kLoggedIn, panel->page());

  Tap(panel, "Cancelaccount");
  Tap(AccountDeletionDialog::GetDialog(), "DELETE");
  // Taken while the panel still exists. It turns null when the panel is destroyed, whereas the
  // plain pointer would give no sign of it.
  const engine::Ref<AccountDialog> open(panel);
  ASSERT_TRUE(Until([] { return engine::Engine::Get().isShutDown(); })) << "the application quits";
  EXPECT_TRUE(peer.accounts().empty()) << "gone at the server";
  EXPECT_TRUE(Toasted("Cancel Account Successful"));
  EXPECT_FALSE(engine::Settings().HasKey("profile-v12-00")) << "every setting wiped";
  EXPECT_FALSE(engine::Settings().HasKey("user_last_account"));
  // Checked apart from the settings keys, through the manager that hands out the stored password.
  EXPECT_EQ("", LoginUIManager::GetLastUserPwd()) << "the credential too";
  EXPECT_FALSE(open) << "everything went with the quit";
}

TEST_F(AccountFlows, DeletionFailures) {
  AddPlayer("player@example.com");
  LogIn("player@example.com");
  AccountDialog* panel = AccountDialog::OpenDialog();
  // The peer refuses with a message of its own, which must appear in the toast. The account panel
  // stays open, so the deletion can be tried again.
  peer.SetFault("/hpay/sys/del", {.code = 1002004, .message = "Account not found"});
  Tap(panel, "Cancelaccount");
  Tap(AccountDeletionDialog::GetDialog(), "DELETE");
  ASSERT_TRUE(Settled());
  EXPECT_TRUE(Toasted("Logout Error:Account not found"));
  EXPECT_TRUE(panel->isOpen());

  // With the server gone there is no answer to show, so the panel closes and the no-network dialog
  // takes its place.
  peer.Stop();
  Tap(panel, "Cancelaccount");
  Tap(AccountDeletionDialog::GetDialog(), "DELETE");
  ASSERT_TRUE(Settled());
  EXPECT_FALSE(panel->isOpen());
  EXPECT_TRUE(NoNetWorkDialog::isShowing());
}

TEST_F(AccountFlows, TheTestPageShowsTheAccountButNoPassword) {
  const std::string id = AddPlayer("player@example.com");
  LogIn("player@example.com");
  LoginTestDialog* page = LoginTestDialog::OpenDialog();
  const std::string text = page->contentPane()->GetChild("text")->text();
  // The whole text is compared, so an additional line would fail the test as well; the search for
  // the password then states the point of it explicitly.
  EXPECT_EQ("Account:player@example.com\nid:" + id + "\n", text);
  EXPECT_EQ(std::string::npos, text.find("secret1"));
  // The local logout reports no value, so the page takes it for a missing network.
  Tap(page, "logoutBtn");
  EXPECT_FALSE(LoginNetManager::Instance().isLogin());
  EXPECT_FALSE(page->isOpen());
  EXPECT_TRUE(NoNetWorkDialog::isShowing());
}
