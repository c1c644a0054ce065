#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/FontMetrics.h"
#include "engine/ui/Graphic.h"

namespace engine {

// One laid-out piece of a line: a stretch of text in one colour, or one inline sprite.
struct TextRun {
  std::string text;  // UTF-8; empty for a sprite
  int sprite = -1;   // index into the label's sprite atlas; -1 for text
  Color color;       // the label colour, or the <color> tag's (alpha x the label's alpha);
                     // white x the label's alpha for sprites
  Rect rect;         // in the label's local rect space; glyphs go left to right from rect.x,
                     // vertically centred in the rect
  bool isSprite() const { return sprite >= 0; }
};

struct TextLine {
  std::vector<TextRun> runs;
  Rect rect;  // local space; height = the line height
};

struct TextLayout {
  std::vector<TextLine> lines;
  float width = 0;   // the widest line
  float height = 0;  // lines x line height
};

// A rich-text label. Tags (when richText is on): <sprite=N> (or <sprite index=N>) puts sprite N
// of the sprite atlas inline; <color=NAME>, <color=#RRGGBB>, <color=#RRGGBBAA> (also #RGB and
// #RGBA, quotes allowed) colours the text up to its </color> (tags nest); <br> and "\n" break
// lines. Any other text between angle brackets stays as text. Words wrap at spaces when
// wordWrap is on and a line gets wider than the rect; a single word wider than the rect breaks
// between glyphs. Text may overflow the rect (no clipping).
class Label final : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    ++revision_;
  }
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  bool richText() const { return richText_; }
  void SetRichText(bool on) { richText_ = on; }
  bool wordWrap() const { return wordWrap_; }
  void SetWordWrap(bool on) { wordWrap_ = on; }

  // Font asset name ("" = the default font) and font material name.
  const std::string& font() const { return font_; }
  void SetFont(std::string name) {
    if (name == font_) return;
    font_ = std::move(name);
    ++revision_;
  }
  const std::string& fontMaterial() const { return fontMaterial_; }
  void SetFontMaterial(std::string name) { fontMaterial_ = std::move(name); }
  // The material's variant ("Outline", "Negative", "NoOutline", "Default", ...) and its style.
  std::string materialVariant() const;
  FontMaterialStyle materialStyle() const;

  // The one atlas that <sprite=N> indexes.
  const std::string& spriteAtlas() const { return spriteAtlas_; }
  void SetSpriteAtlas(std::string path) { spriteAtlas_ = std::move(path); }

  bool HasCharacter(char32_t c) const;

  // Lines and runs for the current text, size and rect (recomputed when any of them changed).
  const TextLayout& layout() const;
  float preferredWidth() const;   // without wrapping
  float preferredHeight() const;  // at the current width
  // The text without tags; an inline sprite reads as U+FFFC.
  std::string parsedText() const;

  // A run's colour for drawing: run colour x tint x material face tint, alpha x group alpha.
  Color RunDrawColor(const TextRun& run) const;

 private:
  // What the layout was computed from; the text and font by their revision, so checking it on
  // every draw copies no string.
  struct Key {
    uint64_t revision = 0;
    float fontSize = 0, x = 0, y = 0, width = 0, height = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true, wordWrap = true;
    Color color;
    uint64_t metrics = 0;
    bool operator==(const Key&) const = default;
  };
  TextLayout Compute(float width, bool wrap) const;

  std::string text_;
  float fontSize_ = 36;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool richText_ = true;
  bool wordWrap_ = true;
  std::string font_;
  std::string fontMaterial_;
  std::string spriteAtlas_ = "UI/InlineSprites";
  uint64_t revision_ = 0;  // of text_ and font_

  mutable Key key_;
  mutable bool cached_ = false;
  mutable TextLayout layout_;
};

}  // namespace engine
