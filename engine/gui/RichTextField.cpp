/*
 * Turns text with link tags into label text without them, and finds the link under a point.
 * DisplayText strips the link tags and records each link's range in code points, counted as the
 * label's parser would count them. LinkAt walks the laid-out runs, turns the point into an index
 * of the same kind and looks it up in those ranges, so they are only as fresh as the last
 * DisplayText call.
 */
#include "engine/gui/RichTextField.h"

#include "engine/ui/Label.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/Utf8.h"

namespace engine::gui {
namespace {

std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

bool IsAsciiTag(std::u32string_view s) {
  for (char32_t c : s)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

// How many code points the label's parser makes of a rich text (tags of Label.h: <br> and
// "\n" are one line break, <sprite=N> one object, <color=..> and </color> nothing).
size_t ParsedLength(std::u32string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == U'\r') continue;
    if (s[i] == U'<') {
      const size_t close = s.find(U'>', i + 1);
      if (close != std::u32string_view::npos && IsAsciiTag(s.substr(i + 1, close - i - 1))) {
        const std::string tag = EncodeUtf8(s.substr(i + 1, close - i - 1));
        Color c;
        if (tag == "/color" ||
            (tag.starts_with("color=") && TryParseHtmlColor(Unquote(tag.substr(6)), c))) {
          i = close;
          continue;
        }
        if (tag == "br" || tag.starts_with("sprite=") || tag.starts_with("sprite index=")) {
          ++n;
          i = close;
          continue;
        }
      }
    }
    // Also reached by a '<' that opens no known tag and by a colour tag whose value does not
    // parse: such text counts character by character.
    ++n;
  }
  return n;
}

}  // namespace

void RichTextField::Awake() {
  TextField::Awake();
  label().SetRichText(true);
}

std::string RichTextField::DisplayText() const {
  // Links leave only their text; their spans are kept for hit testing.
  links_.clear();
  const std::string source = templateVars() ? ApplyTemplate(text_) : text_;
  std::string out;
  size_t i = 0;
  while (i < source.size()) {
    const size_t open = source.find("<a ", i);
    if (open == std::string::npos) break;
    const size_t gt = source.find('>', open);
    const size_t endTag = gt == std::string::npos ? gt : source.find("</a>", gt);
    // An unclosed link ends the search; the rest, its opening tag included, is appended unchanged
    // after the loop.
    if (endTag == std::string::npos) break;
    std::string_view attrs = std::string_view(source).substr(open + 3, gt - open - 3);
    const size_t href = attrs.find("href=");
    out.append(source, i, open - i);
    Link link;
    link.href = href == std::string_view::npos ? "" : std::string(Unquote(attrs.substr(href + 5)));
    // Counted on the output so far, so the range is half-open in the parsed text: with "Hi "
    // before a link on "you", begin is 3 and end is 6.
    link.begin = ParsedLength(DecodeUtf8(out));
    out.append(source, gt + 1, endTag - gt - 1);
    link.end = ParsedLength(DecodeUtf8(out));
    links_.push_back(std::move(link));
    i = endTag + 4;
  }
  out.append(source, i, std::string::npos);
  return out;
}

std::string RichTextField::LinkAt(Vec2 stagePoint) const {
  if (links_.empty()) return {};
  const Vec2 local = GlobalToLocal(stagePoint);
  const Rect r = rectTransform().rect();
  // Local y runs down from the top while the rect's y runs up, hence the flip: local y 10 in a
  // rect with y -20 and height 40 gives 10.
  const Vec2 p{r.x + local.x, r.y + r.height - local.y};  // the label's rect space
  const engine::Label& l = label();
  const std::u32string parsed = DecodeUtf8(l.parsedText());
  const FontMetrics& metrics = UiEventSystem::Get().fontMetrics();
  size_t cursor = 0;
  for (const TextLine& line : l.layout().lines) {
    for (const TextRun& run : line.runs) {
      const std::u32string text =
          run.isSprite() ? std::u32string(1, U'\uFFFC') : DecodeUtf8(run.text);
      // Searching from the end of the previous run keeps a repeated word from matching its earlier
      // place, so cursor must move on even for runs the point misses.
      const size_t at = parsed.find(text, cursor);
      if (at == std::u32string::npos) return {};
      cursor = at + text.size();
      if (p.y < line.rect.y || p.y > line.rect.y + line.rect.height || p.x < run.rect.x ||
          p.x > run.rect.x + run.rect.width)
        continue;
      size_t index = at;
      float x = run.rect.x;
      for (char32_t c : text) {
        x += run.isSprite() ? run.rect.width : metrics.Advance(l.font(), c, l.fontSize());
        if (p.x <= x) break;
        ++index;
      }
      for (const Link& link : links_)
        if (index >= link.begin && index < link.end) return link.href;
      return {};
    }
  }
  return {};
}

void RichTextField::HandleClick(EventContext& context) {
  if (const std::string href = LinkAt(context.position); !href.empty()) onClickLink.Raise(href);
  // A link handler may dispose this field, so the flag is tested after the event and not before
  // it.
  if (!disposed_) TextField::HandleClick(context);
}

}  // namespace engine::gui
