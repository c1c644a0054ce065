/*
 * Holds the text of an input field and passes each change through Assign. Typed or set text first
 * goes through Filter; Assign then stores it, refreshes the label and placeholder, and raises
 * onValueChanged if asked to and the text differs. Focus lives in UiEventSystem, so isFocused
 * compares against its field and no flag is kept here. Submit raises onSubmit before the edit ends
 * with onEndEdit.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/UiEventSystem.h"
#include "engine/ui/Utf8.h"

namespace engine {

bool InputField::Accepts(char32_t c) const {
  if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return false;  // control characters
  switch (contentType_) {
    case ContentType::Standard:
      return true;
    case ContentType::IntegerNumber:
      return c >= U'0' && c <= U'9';
    case ContentType::Alphanumeric:
      return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
  }
  return false;
}

// Appends to current without checking it again. With integers, a limit of 5 and current "1234",
// typing "a56" skips the a, takes the 5 and stops at the 6, giving "12345".
std::string InputField::Filter(std::string_view current, std::string_view typed) const {
  std::string out(current);
  size_t count = Utf8Length(current);
  for (char32_t c : DecodeUtf8(typed)) {
    if (!Accepts(c)) continue;
    if (characterLimit_ > 0 && count >= static_cast<size_t>(characterLimit_)) break;
    AppendUtf8(out, c);
    ++count;
  }
  return out;
}

// An empty current makes the filter judge and cut the whole new text.
void InputField::SetText(std::string_view text) { Assign(Filter("", text), true); }
void InputField::SetTextWithoutNotify(std::string_view text) { Assign(Filter("", text), false); }

void InputField::Assign(std::string text, bool notify) {
  const bool changed = text != text_;
  text_ = std::move(text);
  // Label and placeholder are up to date before handlers run.
  UpdateLabel();
  if (changed && notify) onValueChanged.Raise(text_);
}

void InputField::Type(std::string_view typed) { Assign(Filter(text_, typed), true); }

void InputField::Backspace() {
  std::string t = text_;
  if (PopUtf8(t)) Assign(std::move(t), true);
}

void InputField::Submit() {
  // A copy, so a handler that sets the text does not change the string later handlers receive.
  const std::string t = text_;
  onSubmit.Raise(t);
  DeactivateInputField();
}

void InputField::SetTextComponent(Label* label) {
  textComponent_ = label;
  UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
  placeholder_ = g;
  UpdateLabel();
}

void InputField::UpdateLabel() {
  if (Label* l = textComponent_.get()) {
    l->SetRichText(false);
    l->SetText(text_);
  }
  if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

bool InputField::isFocused() const {
  const UiEventSystem* ui = Engine::Get().FindService<UiEventSystem>();
  return ui && ui->focusedInputField() == this;
}

void InputField::ActivateInputField() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  Engine::Get().Service<UiEventSystem>().SetFocus(this);
}

void InputField::DeactivateInputField() {
  if (!isFocused()) return;
  // Focus is given up before the event, so onEndEdit handlers run with the edit already over and
  // may focus another field.
  Engine::Get().Service<UiEventSystem>().SetFocus(nullptr);
  const std::string t = text_;
  onEndEdit.Raise(t);
}

void InputField::OnPointerClick(const PointerEventData& data) {
  if (data.button == 0 && IsInteractable()) ActivateInputField();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  // A field switched off in the middle of an edit still raises onEndEdit.
  DeactivateInputField();
}

}  // namespace engine
