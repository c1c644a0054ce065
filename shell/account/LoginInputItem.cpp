/*
 * Connects the text inputs of a dialog to their format checks and shows the outcome. Init finds
 * the fields, resets their look and then attaches the listeners; from then on focus clears a mark,
 * typing only changes the text's look, and submitting or leaving a field runs its check. The page
 * of a field's "state" controller is the only record of a wrong field: SetState writes it, IsWrong
 * reads it back and RefreshErrorTips derives the error texts from it. For a whole form,
 * CheckInputTextFormat collects the failures as tags and marks them together.
 */
#include "shell/account/LoginInputItem.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "engine/gui/Panel.h"
#include "engine/gui/TextField.h"
#include "engine/gui/TextInput.h"
#include "engine/gui/Transition.h"
#include "engine/ui/UiTypes.h"
#include "shell/account/LoginInputChecks.h"
#include "shell/account/LoginObjectMap.h"
#include "shell/framework/SUiPackageExtend.h"

namespace gui = engine::gui;

namespace {

// Empty once trimmed and stripped of its spaces: nothing but white space.
bool IsBlank(const std::string& text) {
  // An empty text counts as blank too, since the loop finds nothing to refuse.
  const icu::UnicodeString s = icu::UnicodeString::fromUTF8(text);
  for (int32_t i = 0; i < s.length(); i = s.moveIndex32(i, 1))
    if (!u_isUWhiteSpace(s.char32At(i))) return false;
  return true;
}

}  // namespace

void LoginInputItem::Init(gui::Panel* container) {
  _container = engine::Ref<gui::Panel>(container);
  engine::TryParseHtmlColor(kNormalTextColor, _normalTextColor);
  const LoginObjectMap map(container);
  // One name yields two lookups: "emailInput" for the component that carries the mark, and "input"
  // inside it for the text.
  auto field = [&map](Field& f, const char* name) {
    gui::Panel* com = nullptr;
    gui::TextInput* input = nullptr;
    map.GetObj(com, {name});
    map.GetObj(input, {name, "input"});
    f.com = engine::Ref<gui::Panel>(com);
    f.input = engine::Ref<gui::TextInput>(input);
  };
  field(_firstName, "firstNameInput");
  field(_lastName, "lastNameInput");
  field(_email, "emailInput");
  field(_pwd, "pwdInput");
  field(_pwdConfirm, "pwdConfirmInput");
  field(_secureCode, "secureCodeInput");
  auto text = [&map](engine::Ref<gui::TextField>& tips, const char* name) {
    gui::TextField* t = nullptr;
    map.GetObj(t, {name});
    tips = engine::Ref<gui::TextField>(t);
  };
  text(_nameErrorTips, "nameErrorTips");
  text(_emailErrorTips, "emailErrorTips");
  text(_pwdErrorTips, "pwdErrorTips");
  text(_pwdConfirmErrorTips, "pwdConfirmErrorTips");
  text(_secureCodeErrorTips, "secureCodeErrorTips");
  text(_zipCodeText, "zipCodeText");
  text(_zipCodeErrorTips, "zipCodeErrorTips");
  gui::Panel* agree = nullptr;
  map.GetObj(agree, {"agreeBtn"});
  _agreeBtn = engine::Ref<gui::Panel>(agree);

  for (auto* tips : {&_nameErrorTips, &_emailErrorTips, &_pwdErrorTips, &_pwdConfirmErrorTips,
                     &_secureCodeErrorTips, &_zipCodeErrorTips})
    ShowTips(*tips, false);
  // Pushes the initial flag into both controllers, so the view agrees with isAgree() before the
  // first click.
  if (_agreeBtn) SetAgree(_isAgree);
  for (Field* f : {&_firstName, &_lastName, &_email, &_pwd, &_pwdConfirm, &_secureCode})
    SetState(*f, "ok");
  // Passwords never show in clear until the player asks.
  for (Field* f : {&_pwd, &_pwdConfirm})
    if (gui::TextInput* input = f->input.get()) input->SetDisplayAsPassword(true);
  // Gives texts that are already in the inputs their colour and alpha without running a check.
  RefreshInputChangeState();

  // Attached last, so the setup above cannot trigger them.
  Listen(_firstName, Check::Name);
  Listen(_lastName, Check::Name);
  Listen(_email, Check::Email);
  Listen(_pwd, Check::Pwd);
  Listen(_pwdConfirm, Check::PwdConfirm);
  Listen(_secureCode, Check::SecureCode);
  for (Field* f : {&_pwd, &_pwdConfirm}) {
    gui::Panel* com = f->com.get();
    gui::Widget* view = com ? com->GetChild("viewBtn") : nullptr;
    if (!view) continue;
    // Each password field switches its own masking and needs only its input, so a Ref to that is
    // captured instead of this.
    view->onClick.Add([input = f->input](gui::EventContext&) {
      if (gui::TextInput* i = input.get()) i->SetDisplayAsPassword(!i->displayAsPassword());
    });
  }
  if (gui::Panel* agreeBtn = _agreeBtn.get())
    agreeBtn->onClick.Add([this](gui::EventContext&) { SetAgree(!_isAgree); });
}

// The check is passed along because a Field does not know its own kind. onChanged gets none:
// typing never judges a text, so a half-typed address is not marked.
void LoginInputItem::Listen(Field& field, Check check) {
  gui::TextInput* input = field.input.get();
  if (!input) return;
  // The item lives as long as its dialog, which owns the inputs.
  const Field* f = &field;
  // The mark goes first, then the texts follow from it. The error text shared by the two names
  // stays while the other name is still marked.
  input->onFocusIn.Add([this, f] {
    SetState(*f, "ok");
    RefreshErrorTips();
  });
  input->onChanged.Add([this, f](const std::string&) { OnChange(*f); });
  input->onSubmit.Add([this, f, check](const std::string&) { OnCommit(*f, check); });
  // Submitting and then leaving a field commits twice; with the text unchanged, the second run
  // reaches the same result.
  input->onFocusOut.Add([this, f, check] { OnCommit(*f, check); });
}

// The flag and both controllers change together here, so every change of the agreement has to go
// through this method.
void LoginInputItem::SetAgree(bool agree) {
  _isAgree = agree;
  SUiPackageExtend::ApplyControllerPage(_agreeBtn.get(), "switch", agree ? "on" : "off");
  SUiPackageExtend::ApplyControllerPage(_container.get(), "agree", agree ? "yes" : "no");
}

std::string LoginInputItem::TextOf(const Field& field) {
  const gui::TextInput* input = field.input.get();
  return input ? input->text() : std::string();
}

void LoginInputItem::SetTextOf(const Field& field, std::string text) {
  if (gui::TextInput* input = field.input.get()) input->SetText(std::move(text));
}

void LoginInputItem::SetState(const Field& field, const char* page) {
  SUiPackageExtend::ApplyControllerPage(field.com.get(), "state", page);
}

bool LoginInputItem::IsWrong(const Field& field) {
  return SUiPackageExtend::IsControllerPage(field.com.get(), "state", "no");
}

void LoginInputItem::ShowTips(const engine::Ref<gui::TextField>& tips, bool show) {
  if (gui::TextField* t = tips.get()) t->SetVisible(show);
}

// Judges the current text without touching the mark. The e-mail case has a side effect: it writes
// the message into the error text whether or not that is visible.
bool LoginInputItem::Passes(const Field& field, Check check) {
  const std::string text = TextOf(field);
  switch (check) {
    case Check::Name:
      return LoginInputChecks::VerifyName(text);
    case Check::Email: {
      std::string message;
      const bool ok = LoginInputChecks::VerifyEmail(text, isRegister, message);
      if (gui::TextField* tips = _emailErrorTips.get()) tips->SetText(message);
      return ok;
    }
    case Check::Pwd:
      return LoginInputChecks::VerifyPassword(text);
    // Compared with the password as it stands now, so the result can change when only the password
    // was edited.
    case Check::PwdConfirm:
      return LoginInputChecks::IsSamePassword(password(), text);
    case Check::SecureCode:
      return LoginInputChecks::VerifySecureCode(text);
  }
  return false;
}

// Affects only the look: blank text is dimmed to 0.4, other text is fully opaque, and a mark stays
// as it is.
void LoginInputItem::OnChange(const Field& field) {
  gui::TextInput* input = field.input.get();
  if (!input) return;
  input->SetColor(_normalTextColor);
  input->SetAlpha(IsBlank(input->text()) ? GRAY_ALPHA : 1.0f);
}

void LoginInputItem::OnCommit(const Field& field, Check check) {
  gui::TextInput* input = field.input.get();
  if (!input) return;
  // Done before the check, because VerifyName accepts spaces and would pass a name made of three
  // of them.
  if (IsBlank(input->text()) && !input->text().empty()) input->SetText("");
  OnChange(field);
  // The one place where a check can set either page; UpdateTagErrorState only adds marks.
  SetState(field, Passes(field, check) ? "ok" : "no");
  RefreshErrorTips();
}

// Does not stop at the first failure: a bad address and a five-letter password give Email | Pwd.
// The input is tested first because Passes would read a missing field as empty and fail it. No
// field is marked here.
InputFormatErrorTag LoginInputItem::GetInputFormatErrorTag() {
  InputFormatErrorTag tags = InputFormatErrorTag::None;
  if (_firstName.input && !Passes(_firstName, Check::Name)) tags |= InputFormatErrorTag::FirstName;
  if (_lastName.input && !Passes(_lastName, Check::Name)) tags |= InputFormatErrorTag::LastName;
  if (_email.input && !Passes(_email, Check::Email)) tags |= InputFormatErrorTag::Email;
  if (_secureCode.input && !Passes(_secureCode, Check::SecureCode))
    tags |= InputFormatErrorTag::SecureCode;
  if (_pwd.input && !Passes(_pwd, Check::Pwd)) tags |= InputFormatErrorTag::Pwd;
  if (_pwdConfirm.input && !Passes(_pwdConfirm, Check::PwdConfirm))
    tags |= InputFormatErrorTag::PwdConfirm;
  // Without a switch there is nothing to agree to, so the tag is left out.
  if (_agreeBtn && !_isAgree) tags |= InputFormatErrorTag::Agree;
  return tags;
}

// A mark set earlier survives a call that does not name its field, until focus or a passing commit
// removes it.
void LoginInputItem::UpdateTagErrorState(InputFormatErrorTag tags) {
  // Agree is not in the table, since it has no field to mark and answers with the shake instead.
  const std::pair<InputFormatErrorTag, const Field*> marks[] = {
      {InputFormatErrorTag::FirstName, &_firstName},
      {InputFormatErrorTag::LastName, &_lastName},
      {InputFormatErrorTag::Email, &_email},
      {InputFormatErrorTag::SecureCode, &_secureCode},
      {InputFormatErrorTag::Pwd, &_pwd},
      {InputFormatErrorTag::PwdConfirm, &_pwdConfirm},
  };
  for (const auto& [tag, field] : marks)
    if (HasTag(tags, tag)) SetState(*field, "no");
  if (HasTag(tags, InputFormatErrorTag::Agree))
    if (gui::Panel* agree = _agreeBtn.get())
      if (gui::Transition* shake = agree->GetTransition("shake")) {
        // Stopped first, so a shake still running from an earlier press starts again.
        shake->Stop();
        shake->Play();
      }
  RefreshErrorTips();
}

InputFormatErrorTag LoginInputItem::CheckInputTextFormat() {
  const InputFormatErrorTag tags = GetInputFormatErrorTag();
  UpdateTagErrorState(tags);
  return tags;
}

void LoginInputItem::ShowTagErrorState(InputFormatErrorTag tags) {
  // Called for its side effect, with the result dropped: it refreshes the e-mail message before
  // the mark below makes that text visible.
  GetInputFormatErrorTag();
  UpdateTagErrorState(tags);
}

void LoginInputItem::RefreshErrorTips() {
  // Both names share one text, so it hides only when neither is marked.
  ShowTips(_nameErrorTips, IsWrong(_firstName) || IsWrong(_lastName));
  ShowTips(_emailErrorTips, IsWrong(_email));
  ShowTips(_pwdErrorTips, IsWrong(_pwd));
  ShowTips(_pwdConfirmErrorTips, IsWrong(_pwdConfirm));
  ShowTips(_secureCodeErrorTips, IsWrong(_secureCode));
}

void LoginInputItem::RefreshInputChangeState() {
  for (const Field* f : {&_email, &_firstName, &_lastName, &_pwd, &_pwdConfirm, &_secureCode})
    OnChange(*f);
}

// Acts as if the player had left every field, so the empty fields of an untouched form end up
// marked wrong.
void LoginInputItem::RefreshInputCommitState() {
  OnCommit(_email, Check::Email);
  OnCommit(_firstName, Check::Name);
  OnCommit(_lastName, Check::Name);
  OnCommit(_pwd, Check::Pwd);
  // Has to follow the password, whose commit may replace a blank text that the confirmation is
  // compared with.
  OnCommit(_pwdConfirm, Check::PwdConfirm);
  OnCommit(_secureCode, Check::SecureCode);
}

// In this group a getter returns an empty string for a missing field and a setter then does
// nothing. The setters call no check and leave the mark alone, so RefreshInputCommitState is the
// way to judge texts set from code.
std::string LoginInputItem::email() const { return TextOf(_email); }
void LoginInputItem::SetEmail(std::string text) { SetTextOf(_email, std::move(text)); }
std::string LoginInputItem::password() const { return TextOf(_pwd); }
void LoginInputItem::SetPassword(std::string text) { SetTextOf(_pwd, std::move(text)); }
std::string LoginInputItem::firstName() const { return TextOf(_firstName); }
void LoginInputItem::SetFirstName(std::string text) { SetTextOf(_firstName, std::move(text)); }
std::string LoginInputItem::lastName() const { return TextOf(_lastName); }
void LoginInputItem::SetLastName(std::string text) { SetTextOf(_lastName, std::move(text)); }
std::string LoginInputItem::secureCode() const { return TextOf(_secureCode); }
void LoginInputItem::SetSecureCode(std::string text) { SetTextOf(_secureCode, std::move(text)); }
std::string LoginInputItem::pwdConfirm() const { return TextOf(_pwdConfirm); }
void LoginInputItem::SetPwdConfirm(std::string text) { SetTextOf(_pwdConfirm, std::move(text)); }

// Speaks for the password field only, and is false without one; the confirmation field keeps its
// own masking.
bool LoginInputItem::displayAsPassword() const {
  const gui::TextInput* input = _pwd.input.get();
  return input && input->displayAsPassword();
}

void LoginInputItem::SetDisplayAsPassword(bool masked) {
  if (gui::TextInput* input = _pwd.input.get()) input->SetDisplayAsPassword(masked);
}
