/*
 * Pairs an InputField, which does the editing, with the inherited label, which does the showing.
 * Typed text arrives through the field's callback, and text set by code goes through the field
 * first. Show then refreshes the label with the prompt, the mask or the plain text, chosen from
 * text_, focused_ and password_.
 */
#include "engine/gui/TextInput.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Utf8.h"

namespace engine::gui {

void TextInput::Awake() {
  TextField::Awake();
  SetSingleLine(true);
  field_ = gameObject().AddComponent<InputField>();
  field_->SetTransition(engine::Transition::None);  // the label keeps its own colour
  field_->onValueChanged.Add([this](const std::string& t) {
    text_ = t;
    Show();
    onChanged.Raise(t);
  });
  field_->onSubmit.Add([this](const std::string& t) { onSubmit.Raise(t); });
  field_->onEndEdit.Add([this](const std::string&) { SyncFocus(); });
}

// Polls the field as well, so a focus change that comes with neither onEndEdit nor RequestFocus is
// still noticed.
void TextInput::Update() { SyncFocus(); }

void TextInput::SyncFocus() {
  if (disposed_) return;
  const bool now = field_->isFocused();
  // Several paths call in here for the same change; this test lets only the first of them raise
  // the event.
  if (now == focused_) return;
  // Stored before the event is raised, so a handler that reads focused() sees the new state.
  focused_ = now;
  Show();
  (now ? onFocusIn : onFocusOut).Raise();
}

void TextInput::RequestFocus() {
  if (disposed_) return;
  field_->ActivateInputField();
  SyncFocus();
}

void TextInput::SetText(std::string text) {
  if (disposed_) return;
  field_->SetTextWithoutNotify(text);
  text_ = field_->text();  // as the field keeps it (filtered, within the length)
  Show();
}

void TextInput::SetPromptText(std::string prompt) {
  if (disposed_) return;
  prompt_ = std::move(prompt);
  Show();
}

void TextInput::SetDisplayAsPassword(bool password) {
  if (disposed_) return;
  password_ = password;
  Show();
}

int TextInput::maxLength() const { return field_->characterLimit(); }

void TextInput::SetMaxLength(int length) {
  if (!disposed_) field_->SetCharacterLimit(length);
}

bool TextInput::editable() const { return field_->interactable(); }

void TextInput::SetEditable(bool editable) {
  if (!disposed_) field_->SetInteractable(editable);
}

std::string TextInput::DisplayText() const {
  if (text_.empty()) return focused_ ? std::string() : prompt_;
  if (password_) return std::string(Utf8Length(text_), '*');
  return text_;
}

void TextInput::Show() {
  // The prompt may carry colour tags; what was typed shows as typed.
  label().SetRichText(text_.empty() && !focused_);
  Refresh();
}

}  // namespace engine::gui
