#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/gui/Widget.h"

namespace engine {
class Label;
}

namespace engine::gui {

enum class AlignType : uint8_t { Left, Center, Right };
enum class VertAlignType : uint8_t { Top, Middle, Bottom };

// A text of one style: font (Config's default when none is given), size, colour, alignment,
// outline. With template variables on, "{name}" and "{name=default}" in the text show the
// variable's value (SetVar, then FlushVars), or the default, or nothing.
class TextField : public Widget {
 public:
  std::string text() const override { return text_; }
  void SetText(std::string text) override;

  const std::string& font() const;
  void SetFont(std::string font);
  float fontSize() const;
  void SetFontSize(float size);
  Color color() const;
  void SetColor(Color color);
  AlignType align() const { return align_; }
  void SetAlign(AlignType align);
  VertAlignType verticalAlign() const { return valign_; }
  void SetVerticalAlign(VertAlignType align);
  bool singleLine() const;
  void SetSingleLine(bool single);
  bool stroke() const { return stroke_; }
  void SetStroke(bool outline);

  bool templateVars() const { return templateVars_; }
  void SetTemplateVars(bool on);
  void SetVar(const std::string& name, std::string value) { vars_[name] = std::move(value); }
  void FlushVars() { Refresh(); }

  // The width the text takes on one line.
  float textWidth() const;
  // What the label shows now (template variables filled in).
  const std::string& shownText() const;
  engine::Label& label() const { return *label_; }

  void Awake() override;

 protected:
  // The label's text for the current state; kinds that show something else override it.
  virtual std::string DisplayText() const;
  void Refresh();
  std::string ApplyTemplate(const std::string& text) const;

  std::string text_;

 private:
  engine::Label* label_ = nullptr;
  AlignType align_ = AlignType::Left;
  VertAlignType valign_ = VertAlignType::Top;
  bool stroke_ = false;
  bool templateVars_ = false;
  std::map<std::string, std::string> vars_;
};

}  // namespace engine::gui
