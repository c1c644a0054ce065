#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"

namespace engine {

enum class ContentType : uint8_t {
  Standard,       // any printable character
  IntegerNumber,  // digits only
  Alphanumeric,   // ASCII letters and digits
};

// A one-line text field. A tap focuses it (so does ActivateInputField); while focused it takes
// the text typed each frame from Input::inputString() (the platform's text input, never key
// codes), keeps only what the content type allows up to characterLimit code points (0: no
// limit), deletes the last character on Backspace and submits on Return (onSubmit, then it
// loses focus). A press elsewhere ends the edit. The text goes to the text component with rich
// text off, so typed tags show as typed.
class InputField final : public Selectable {
 public:
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onSubmit;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Filtered like typed text; raises onValueChanged when it changed.
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);

  ContentType contentType() const { return contentType_; }
  void SetContentType(ContentType t) { contentType_ = t; }
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit) { characterLimit_ = limit < 0 ? 0 : limit; }

  Label* textComponent() const { return textComponent_.get(); }
  void SetTextComponent(Label* label);
  Graphic* placeholder() const { return placeholder_.get(); }
  void SetPlaceholder(Graphic* g);

  bool isFocused() const;
  void ActivateInputField();
  void DeactivateInputField();

  // Whether c may be typed into this field.
  bool Accepts(char32_t c) const;

  void OnPointerClick(const PointerEventData& data) override;
  void OnDisable() override;

 private:
  friend class UiEventSystem;
  std::string Filter(std::string_view current, std::string_view typed) const;
  void Type(std::string_view typed);
  void Backspace();
  void Submit();
  void Assign(std::string text, bool notify);
  void UpdateLabel();

  std::string text_;
  ContentType contentType_ = ContentType::Standard;
  int characterLimit_ = 0;
  Ref<Label> textComponent_;
  Ref<Graphic> placeholder_;
};

}  // namespace engine
