#pragma once

#include <string>

#include "engine/gui/TextField.h"

namespace engine {
class InputField;
}

namespace engine::gui {

// A one-line text input over the engine's InputField: a tap focuses it and typed text goes in.
// The prompt shows while it is empty and not focused; with displayAsPassword every character
// shows as '*'. onChanged hears what the player types (not SetText); onFocusIn and onFocusOut
// the start and end of an edit; onSubmit the Return key.
class TextInput : public TextField {
 public:
  Event<> onFocusIn;
  Event<> onFocusOut;
  Event<const std::string&> onChanged;
  Event<const std::string&> onSubmit;

  std::string text() const override { return text_; }
  void SetText(std::string text) override;
  const std::string& promptText() const { return prompt_; }
  void SetPromptText(std::string prompt);
  bool displayAsPassword() const { return password_; }
  void SetDisplayAsPassword(bool password);
  int maxLength() const;
  void SetMaxLength(int length);
  bool editable() const;
  void SetEditable(bool editable);

  bool focused() const { return focused_; }
  void RequestFocus();
  InputField& field() const { return *field_; }

  // The press goes to the input field on the same object.
  bool HandlesPress() const override { return false; }
  void Awake() override;
  void Update() override;

 protected:
  std::string DisplayText() const override;

 private:
  void SyncFocus();
  void Show();

  InputField* field_ = nullptr;
  std::string prompt_;
  bool password_ = false;
  bool focused_ = false;
};

}  // namespace engine::gui
