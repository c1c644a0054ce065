/*
 * Keeps the raw text and style choices and forwards them to a label component created in Awake.
 * Text goes to the label through Refresh, which asks the virtual DisplayText what to show, so a
 * subclass can change the display and leave the stored text alone. Getters that read the label
 * need Awake to have run; the setters defined here do nothing after disposal.
 */
#include "engine/gui/TextField.h"

#include "engine/gui/Config.h"
#include "engine/ui/Label.h"

namespace engine::gui {
namespace {

// Relies on TextAnchor being numbered row by row, three to a row: Middle (1) with Center (1) gives
// 4.
TextAnchor AnchorOf(AlignType h, VertAlignType v) {
  return static_cast<TextAnchor>(static_cast<int>(v) * 3 + static_cast<int>(h));
}

}  // namespace

void TextField::Awake() {
  Widget::Awake();
  label_ = gameObject().AddComponent<engine::Label>();
  // Off here, so tags in plain text are not interpreted; RichTextField turns it on after this
  // Awake.
  label_->SetRichText(false);
  label_->SetFont(Config::Get().defaultFont);
  SetStroke(Config::Get().textOutline);
  label_->SetAlignment(AnchorOf(align_, valign_));
}

void TextField::SetText(std::string text) {
  if (disposed_) return;
  text_ = std::move(text);
  Refresh();
}

const std::string& TextField::font() const { return label_->font(); }

void TextField::SetFont(std::string font) {
  if (!disposed_) label_->SetFont(std::move(font));
}

float TextField::fontSize() const { return label_->fontSize(); }

void TextField::SetFontSize(float size) {
  if (!disposed_) label_->SetFontSize(size);
}

Color TextField::color() const { return label_->color(); }

void TextField::SetColor(Color color) {
  if (!disposed_) label_->SetColor(color);
}

void TextField::SetAlign(AlignType align) {
  if (disposed_) return;
  align_ = align;
  label_->SetAlignment(AnchorOf(align_, valign_));
}

void TextField::SetVerticalAlign(VertAlignType align) {
  if (disposed_) return;
  valign_ = align;
  label_->SetAlignment(AnchorOf(align_, valign_));
}

bool TextField::singleLine() const { return !label_->wordWrap(); }

void TextField::SetSingleLine(bool single) {
  if (!disposed_) label_->SetWordWrap(!single);
}

void TextField::SetStroke(bool outline) {
  if (disposed_) return;
  stroke_ = outline;
  label_->SetFontMaterial(outline ? "Outline" : "NoOutline");
}

void TextField::SetTemplateVars(bool on) {
  if (disposed_) return;
  templateVars_ = on;
  Refresh();
}

float TextField::textWidth() const { return label_->preferredWidth(); }

const std::string& TextField::shownText() const { return label_->text(); }

std::string TextField::DisplayText() const { return templateVars_ ? ApplyTemplate(text_) : text_; }

void TextField::Refresh() {
  if (!disposed_) label_->SetText(DisplayText());
}

// With name set to Ann, "Hi {name}, {city=Rome}" gives "Hi Ann, Rome" when city is unset. Only the
// source text is walked, so braces inside an inserted value are not expanded again.
std::string TextField::ApplyTemplate(const std::string& text) const {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    const size_t open = text.find('{', i);
    const size_t close = open == std::string::npos ? open : text.find('}', open + 1);
    // No complete pair of braces is left: the rest is copied as it stands, a lone opening brace
    // included.
    if (close == std::string::npos) {
      out.append(text, i, std::string::npos);
      break;
    }
    out.append(text, i, open - i);
    const std::string tag = text.substr(open + 1, close - open - 1);
    const size_t eq = tag.find('=');
    // Without an equals sign eq is npos, and substr then takes the whole tag as the key.
    const std::string key = tag.substr(0, eq);
    if (auto it = vars_.find(key); it != vars_.end())
      out += it->second;
    else if (eq != std::string::npos)
      out.append(tag, eq + 1, std::string::npos);
    i = close + 1;
  }
  return out;
}

}  // namespace engine::gui
