/*
 * Turns label text into positioned runs for drawing. Parse reads the tags into a flat glyph list,
 * Compute measures the glyphs, splits them into lines and places the runs, and layout() keeps the
 * result until its key changes. The preferred sizes call Compute directly and leave the cache
 * alone. Metrics come from the UI service, or from a built-in fallback when there is none, with a
 * generation number that is part of the cache key.
 */
#include "engine/ui/Label.h"

#include <limits>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

const FontMetrics& Metrics(uint64_t& generation) {
  if (Engine* e = Engine::TryGet())
    if (const UiEventSystem* ui = e->FindService<UiEventSystem>()) {
      generation = ui->fontMetricsGeneration();
      return ui->fontMetrics();
    }
  static const ApproximateFontMetrics fallback;
  generation = 0;
  return fallback;
}

// One parsed character, inline sprite or line break. A sprite index of 0 or more takes priority
// over c, and advance stays 0 until Compute measures it.
struct Glyph {
  char32_t c = 0;
  int sprite = -1;
  Color color;
  bool lineBreak = false;
  float advance = 0;
  bool isSpace() const { return sprite < 0 && (c == U' ' || c == U'\t'); }
};

// Tag text as ASCII; false when it holds anything else (then it is no tag of ours).
bool TagText(std::u32string_view s, std::string& out) {
  out.clear();
  for (char32_t c : s) {
    if (c > 0x7E || c < 0x20) return false;
    out.push_back(static_cast<char>(c));
  }
  return true;
}

std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

bool ParseIndex(std::string_view v, int& out) {
  v = Unquote(v);
  // At most six digits keep n at 999999 or less, so the int cannot overflow.
  if (v.empty() || v.size() > 6) return false;
  int n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  out = n;
  return true;
}

Glyph LineBreak() {
  Glyph g;
  g.lineBreak = true;
  return g;
}

Glyph Sprite(int index, float alpha) {
  Glyph g;
  g.sprite = index;
  // Sprites take the label's alpha but ignore its colour and any open colour tag.
  g.color = {1, 1, 1, alpha};
  return g;
}

Glyph Char(char32_t c, Color color) {
  Glyph g;
  g.c = c;
  g.color = color;
  return g;
}

// Unclosed, unknown or malformed tags stay as text: the '<' is pushed as a character and the scan
// goes on just after it. With rich off all tags are text, but newlines still break.
std::vector<Glyph> Parse(std::string_view text, Color base, bool rich) {
  const std::u32string s = DecodeUtf8(text);
  std::vector<Glyph> out;
  out.reserve(s.size());
  std::vector<Color> colors;
  std::string tag;
  for (size_t i = 0; i < s.size(); ++i) {
    const char32_t c = s[i];
    if (c == U'\n') {
      out.push_back(LineBreak());
      continue;
    }
    // Dropped so that CR LF makes one break.
    if (c == U'\r') continue;
    if (rich && c == U'<') {
      const size_t close = s.find(U'>', i + 1);
      if (close != std::u32string::npos &&
          TagText(std::u32string_view(s).substr(i + 1, close - i - 1), tag)) {
        bool consumed = true;
        int index = 0;
        Color col;
        if (tag == "br") {
          out.push_back(LineBreak());
        } else if (tag == "/color") {
          if (!colors.empty()) colors.pop_back();
        } else if (tag.starts_with("color=") &&
                   TryParseHtmlColor(Unquote(std::string_view(tag).substr(6)), col)) {
          // A tag colour at alpha 0.5 in a label at alpha 0.5 gives 0.25, so fading the label
          // fades tagged text too.
          col.a *= base.a;
          colors.push_back(col);
        } else if (tag.starts_with("sprite=") &&
                   ParseIndex(std::string_view(tag).substr(7), index)) {
          out.push_back(Sprite(index, base.a));
        } else if (tag.starts_with("sprite index=") &&
                   ParseIndex(std::string_view(tag).substr(13), index)) {
          out.push_back(Sprite(index, base.a));
        } else {
          consumed = false;
        }
        if (consumed) {
          i = close;
          continue;
        }
      }
    }
    out.push_back(Char(c, colors.empty() ? base : colors.back()));
  }
  return out;
}

}  // namespace

namespace {
// The part after the last " - " (drawing asks on every frame: no copy).
std::string_view VariantOf(std::string_view material) {
  // The result points into material and must not outlive the caller's string.
  const size_t pos = material.rfind(" - ");
  return pos == std::string_view::npos ? material : material.substr(pos + 3);
}
}  // namespace

std::string Label::materialVariant() const { return std::string(VariantOf(fontMaterial_)); }

FontMaterialStyle Label::materialStyle() const {
  if (Engine* e = Engine::TryGet())
    if (const UiEventSystem* ui = e->FindService<UiEventSystem>())
      return ui->FontMaterial(VariantOf(fontMaterial_));
  // The default style has a white face tint, so RunDrawColor leaves the colour unchanged by it.
  return {};
}

bool Label::HasCharacter(char32_t c) const {
  uint64_t generation = 0;
  return Metrics(generation).HasCharacter(font_, c);
}

std::string Label::parsedText() const {
  std::string out;
  for (const Glyph& g : Parse(text_, color(), richText_)) {
    if (g.lineBreak)
      out.push_back('\n');
    else if (g.sprite >= 0)
      AppendUtf8(out, U'\uFFFC');
    else
      AppendUtf8(out, g.c);
  }
  return out;
}

TextLayout Label::Compute(float width, bool wrap) const {
  uint64_t generation = 0;
  const FontMetrics& m = Metrics(generation);
  std::vector<Glyph> glyphs = Parse(text_, color(), richText_);
  const float spriteAdvance = m.SpriteAdvance(font_, fontSize_);
  for (Glyph& g : glyphs)
    if (!g.lineBreak) g.advance = g.sprite >= 0 ? spriteAdvance : m.Advance(font_, g.c, fontSize_);

  // Break into lines [begin, end): at breaks, and when wrapping at the last space of a line
  // that got too wide (the space itself is dropped), else before the glyph that overflows.
  struct Span {
    size_t begin, end;
  };
  std::vector<Span> spans;
  // The slack keeps a line from wrapping when its summed advances land a rounding error above the
  // width.
  const float limit = width + 1e-3f;
  size_t begin = 0;
  size_t lastSpace = std::numeric_limits<size_t>::max();
  float x = 0;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& g = glyphs[i];
    if (g.lineBreak) {
      spans.push_back({begin, i});
      begin = i + 1;
      lastSpace = std::numeric_limits<size_t>::max();
      x = 0;
      continue;
    }
    // A space never triggers a wrap, a width of zero turns wrapping off, and i > begin leaves at
    // least one glyph on the line. At font size 36 the approximate metrics make each glyph 19.8
    // wide: in "aaa bbb" at width 100, five glyphs take 99, the sixth would reach 118.8, and the
    // line splits into "aaa" and "bbb".
    if (wrap && width > 0 && !g.isSpace() && i > begin && x + g.advance > limit) {
      if (lastSpace != std::numeric_limits<size_t>::max() && lastSpace >= begin) {
        spans.push_back({begin, lastSpace});
        begin = lastSpace + 1;
      } else {
        spans.push_back({begin, i});
        begin = i;
      }
      lastSpace = std::numeric_limits<size_t>::max();
      x = 0;
      // Glyphs carried over from the old line already fill part of the new one; in that example x
      // restarts at 19.8 for the first b.
      for (size_t k = begin; k < i; ++k) x += glyphs[k].advance;
    }
    if (g.isSpace()) lastSpace = i;
    x += g.advance;
  }
  // Closes the last line in every case, so text ending in a break gets an empty line after it.
  spans.push_back({begin, glyphs.size()});

  TextLayout out;
  const float lh = m.LineHeight(font_, fontSize_);
  const Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
  const Vec2 align = AnchorFraction(alignment_);
  const float blockHeight = lh * static_cast<float>(spans.size());
  // With r.y = 0, height 100 and a block of 86.4, align.y of 1, 0.5 and 0 gives a top of 100, 93.2
  // and 86.4. A block taller than the rect makes the difference negative and spills out by the
  // same rule.
  const float top = r.y + r.height - (r.height - blockHeight) * (1 - align.y);
  for (size_t li = 0; li < spans.size(); ++li) {
    const Span& sp = spans[li];
    size_t end = sp.end;
    while (end > sp.begin && glyphs[end - 1].isSpace()) --end;  // trailing spaces take no room
    float lineWidth = 0;
    for (size_t k = sp.begin; k < end; ++k) lineWidth += glyphs[k].advance;
    TextLine line;
    const float bottom = top - lh * static_cast<float>(li + 1);
    const float x0 = r.x + (r.width - lineWidth) * align.x;
    line.rect = {x0, bottom, lineWidth, lh};
    float cx = x0;
    for (size_t k = sp.begin; k < end; ++k) {
      const Glyph& g = glyphs[k];
      if (g.sprite >= 0) {
        // Centres the sprite in the line: with a line height of 43.2 and font size 36 it sits 3.6
        // above the bottom.
        line.runs.push_back(
            {"", g.sprite, g.color, {cx, bottom + (lh - fontSize_) / 2, g.advance, fontSize_}});
      } else if (!line.runs.empty() && !line.runs.back().isSprite() &&
                 line.runs.back().color == g.color) {
        // Neighbours of equal colour share a run, even across tags; a sprite or another colour
        // starts a new one.
        AppendUtf8(line.runs.back().text, g.c);
        line.runs.back().rect.width += g.advance;
      } else {
        TextRun run{"", -1, g.color, {cx, bottom, g.advance, lh}};
        AppendUtf8(run.text, g.c);
        line.runs.push_back(std::move(run));
      }
      cx += g.advance;
    }
    out.width = std::max(out.width, lineWidth);
    out.lines.push_back(std::move(line));
  }
  // Empty text still made one empty span; clearing it gives a height of 0.
  if (glyphs.empty()) out.lines.clear();
  out.height = lh * static_cast<float>(out.lines.size());
  return out;
}

const TextLayout& Label::layout() const {
  uint64_t generation = 0;
  Metrics(generation);
  const Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
  // The rect's position is in the key as well as its size, because runs store final positions in
  // local space. Anything new that Compute reads must be added here, or layout() returns stale
  // lines.
  const Key key{revision_,  fontSize_, r.x,       r.y,     r.width,   r.height,
                alignment_, richText_, wordWrap_, color(), generation};
  if (!cached_ || !(key == key_)) {
    layout_ = Compute(r.width, wordWrap_);
    key_ = key;
    cached_ = true;
  }
  // The next recompute overwrites the object behind this reference.
  return layout_;
}

// With wrapping off, the width of 0 plays no part in breaking lines.
float Label::preferredWidth() const { return Compute(0, false).width; }

float Label::preferredHeight() const {
  const Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
  return Compute(r.width, wordWrap_).height;
}

Color Label::RunDrawColor(const TextRun& run) const {
  // Starts from the run's colour, since drawColor() would multiply in the label's own colour and
  // alpha a second time.
  Color c = Multiply(Multiply(run.color, tint()), materialStyle().faceTint);
  c.a *= inheritedAlpha();
  return c;
}

}  // namespace engine
