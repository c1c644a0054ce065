// The account dialogs' input fields on the real "UserLogin" contents: commits clear blank
// fields and mark wrong ones, the tags name every wrong field, the agreement switch shakes.
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/Controller.h"
#include "engine/gui/TextField.h"
#include "engine/gui/TextInput.h"
#include "engine/gui/Transition.h"
#include "shell/account/LoginInputItem.h"
#include "tests/shell/account/AccountUiTestSupport.h"

namespace gui = engine::gui;

namespace {

// Reads and drives a content by the names of its children. A field is a panel that holds an
// "input" child and a "state" controller, whose page is "ok" or "no"; its error text is a separate
// child of the content.
class InputItem : public AccountUi {
 protected:
  // Gives null both when the path leads nowhere and when it leads to another kind of widget.
  gui::TextInput* Input(gui::Panel* content, const std::string& field) {
    return dynamic_cast<gui::TextInput*>(content->GetChildByPath(field + ".input"));
  }
  // A field that is missing or has no such controller gives "(none)", so a comparison with "ok" or
  // "no" fails instead of following a null pointer.
  std::string State(gui::Panel* content, const std::string& field) {
    auto* com = dynamic_cast<gui::Panel*>(content->GetChild(field));
    gui::Controller* state = com ? com->GetController("state") : nullptr;
    return state ? state->selectedPage() : "(none)";
  }
  // A missing widget counts as not shown.
  bool Shown(gui::Panel* content, const std::string& tips) {
    gui::Widget* w = content->GetChild(tips);
    return w && w->visible();
  }
  // What the player does: types into the field, then leaves it.
  void Commit(gui::Panel* content, const std::string& field, const std::string& text) {
    // The assertion after this leaves only Commit, not the calling test. The events are raised
    // directly, the change before the loss of focus, as in a real edit.
    gui::TextInput* input = Input(content, field);
    ASSERT_NE(nullptr, input) << field;
    input->SetText(text);
    input->onChanged.Raise(text);
    input->onFocusOut.Raise();
  }
};

}  // namespace

TEST_F(InputItem, ABlankFieldIsClearedOnCommitAndShownGrey) {
  gui::Panel* content = Content("注册界面");
  ASSERT_NE(nullptr, content);
  LoginInputItem item;
  // Selects the stricter e-mail rule; without it the address with an inner space below would pass,
  // as it does on the login content.
  item.isRegister = true;
  item.Init(content);
  gui::TextInput* email = Input(content, "emailInput");
  // The field is dimmed to 0.4 while it is empty and goes back to 1 once it holds text.
  EXPECT_FLOAT_EQ(0.4f, email->alpha()) << "empty at start";
  EXPECT_FALSE(Shown(content, "emailErrorTips"));

  Commit(content, "emailInput", "   ");
  EXPECT_EQ("", email->text()) << "spaces only: cleared";
  EXPECT_FLOAT_EQ(0.4f, email->alpha());
  EXPECT_EQ("no", State(content, "emailInput"));
  EXPECT_TRUE(Shown(content, "emailErrorTips"));
  EXPECT_EQ("Invalid email address.", content->GetChild("emailErrorTips")->text());

  Commit(content, "emailInput", " a b@c.d ");
  EXPECT_EQ(" a b@c.d ", email->text()) << "a text with more than spaces keeps them";
  EXPECT_FLOAT_EQ(1.0f, email->alpha());
  EXPECT_EQ("no", State(content, "emailInput"));
  EXPECT_EQ("Invalid email format. No spaces allowed.",
            content->GetChild("emailErrorTips")->text());

  email->onFocusIn.Raise();
  EXPECT_EQ("ok", State(content, "emailInput")) << "focus clears the mark";
  EXPECT_FALSE(Shown(content, "emailErrorTips"));
  Commit(content, "emailInput", "me@example.com");
  EXPECT_EQ("ok", State(content, "emailInput"));
  EXPECT_FALSE(Shown(content, "emailErrorTips"));
}

TEST_F(InputItem, EveryWrongFieldIsTaggedAndTheSwitchShakes) {
  gui::Panel* content = Content("注册界面");
  ASSERT_NE(nullptr, content);
  LoginInputItem item;
  item.isRegister = true;
  item.Init(content);
  EXPECT_TRUE(Input(content, "pwdInput")->displayAsPassword());
  EXPECT_TRUE(Input(content, "pwdConfirmInput")->displayAsPassword());
  EXPECT_EQ("on", dynamic_cast<gui::Panel*>(content->GetChild("agreeBtn"))
                      ->GetController("switch")
                      ->selectedPage());
  EXPECT_EQ("yes", content->GetController("agree")->selectedPage());

  // Each text breaks one rule: the e-mail has no dot after the at sign, the password is one
  // character short of six, and the confirmation is long enough but differs from the password.
  item.SetEmail("ab@cd");
  item.SetPassword("12345");
  item.SetPwdConfirm("123456");
  Frames(30);  // the opening settles
  // The agreement starts switched on, so a single tap withdraws it and adds the fourth error.
  ASSERT_TRUE(ui.Tap("GRoot/注册界面/agreeBtn"));
  EXPECT_FALSE(item.isAgree());
  EXPECT_EQ("off", dynamic_cast<gui::Panel*>(content->GetChild("agreeBtn"))
                       ->GetController("switch")
                       ->selectedPage());
  EXPECT_EQ("no", content->GetController("agree")->selectedPage());

  const InputFormatErrorTag tags = item.CheckInputTextFormat();
  // The tags are bits that add up: 4 + 8 + 16 + 32 = 60. No field was committed here, so the marks
  // checked below come from this call alone.
  EXPECT_EQ(60u, static_cast<uint32_t>(tags)) << "e-mail 4, password 8, confirmation 16, agree 32";
  for (const char* field : {"emailInput", "pwdInput", "pwdConfirmInput"})
    EXPECT_EQ("no", State(content, field)) << field;
  for (const char* tips : {"emailErrorTips", "pwdErrorTips", "pwdConfirmErrorTips"})
    EXPECT_TRUE(Shown(content, tips)) << tips;
  gui::Transition* shake =
      dynamic_cast<gui::Panel*>(content->GetChild("agreeBtn"))->GetTransition("shake");
  ASSERT_NE(nullptr, shake);
  EXPECT_TRUE(shake->playing());
  // Six frames are 0.1 s, so the second check comes shortly after the first one started the shake.
  Frames(6);
  item.CheckInputTextFormat();
  EXPECT_TRUE(shake->playing()) << "replayed from its start";

  // Marks are never taken back by the tags: None only refreshes the error texts.
  item.UpdateTagErrorState(InputFormatErrorTag::None);
  EXPECT_EQ("no", State(content, "pwdInput"));
  EXPECT_TRUE(Shown(content, "pwdErrorTips"));
}

TEST_F(InputItem, AContentWithoutSwitchOrConfirmationNeverReportsThem) {
  gui::Panel* content = Content("登录界面");
  ASSERT_NE(nullptr, content);
  LoginInputItem item;
  item.Init(content);
  // Both fields are still empty, which gives 4 + 8 = 12. The bits 16 and 32 stay clear because
  // this content has neither a confirmation nor a switch.
  EXPECT_EQ(12u, static_cast<uint32_t>(item.GetInputFormatErrorTag())) << "e-mail and password";
  // isRegister was left unset on this item, so the space in the address is no error.
  item.SetEmail("a b@c.d");  // allowed at login
  item.SetPassword("123456");
  EXPECT_EQ(0u, static_cast<uint32_t>(item.CheckInputTextFormat()));
  EXPECT_EQ("ok", State(content, "emailInput"));

  // A reset content: the code, the password and its confirmation, no e-mail.
  gui::Panel* reset = Content("重置密码界面");
  LoginInputItem resetItem;
  resetItem.Init(reset);
  resetItem.SetSecureCode("123");
  resetItem.SetPassword("abcdef");
  resetItem.SetPwdConfirm("abcdef");
  // 64 is the bit of the secure code, whose three characters are one too few. The six-letter
  // password matches its confirmation, and the absent e-mail field does not add its 4.
  EXPECT_EQ(64u, static_cast<uint32_t>(resetItem.CheckInputTextFormat()));
  EXPECT_EQ("no", State(reset, "secureCodeInput"));
  EXPECT_TRUE(Shown(reset, "secureCodeErrorTips"));
}

// Each tap on a view button flips the masking of the field it sits in: the first shows the
// password, the second hides it again, and the confirmation stays masked meanwhile.
TEST_F(InputItem, ViewButtonsShowTheirOwnFieldInClear) {
  gui::Panel* content = Content("注册界面");
  LoginInputItem item;
  item.Init(content);
  Frames(2);
  ASSERT_TRUE(ui.Tap("GRoot/注册界面/pwdInput/viewBtn"));
  EXPECT_FALSE(Input(content, "pwdInput")->displayAsPassword());
  EXPECT_TRUE(Input(content, "pwdConfirmInput")->displayAsPassword());
  ASSERT_TRUE(ui.Tap("GRoot/注册界面/pwdInput/viewBtn"));
  EXPECT_TRUE(Input(content, "pwdInput")->displayAsPassword());
}
