/*
 * Checks how a label turns tagged text into a layout of lines, where a run is either a piece of
 * coloured text or a sprite. The tests set text and options, then read layout() or parsedText()
 * and compare runs, rects, colours and line breaks. The expected sizes follow from the font
 * metrics, so changing the default metrics changes the numbers here. Several tests reuse one label
 * for many cases, which also shows that a setter called after a layout takes effect at the next
 * read. Font material variants and the UTF-8 helpers come last.
 */
#include "UiTestSupport.h"
#include "engine/ui/Utf8.h"

using namespace engine;

namespace {

// The object tree owns the label, so callers keep a plain pointer and free nothing. The size goes
// in as a size delta, and the alignment test relies on it being the real width and height of the
// rect.
Label* MakeLabel(Object& parent, const std::string& text, Vec2 size = {600, 100},
                 float fontSize = 40) {
  auto* rt = RectTransform::Create("Label", &parent);
  rt->SetSizeDelta(size);
  auto* label = rt->gameObject().AddComponent<Label>();
  label->SetFontSize(fontSize);
  label->SetText(text);
  return label;
}

// Gives each line a pair of brackets, so a wrong break shows in the failure text. "one\ntwo"
// becomes ['one']['two']. The line-breaking test compares against this exact format, so changing
// it means changing the expected strings there.
std::string Describe(const TextLayout& l) {
  std::string s;
  for (const TextLine& line : l.lines) {
    s += "[";
    for (const TextRun& r : line.runs)
      s += r.isSprite() ? "<sprite " + std::to_string(r.sprite) + ">" : "'" + r.text + "'";
    s += "]";
  }
  return s;
}

}  // namespace

TEST_F(UiTest, LabelLaysOutAnAmountAndItsCoinSpriteOnOneLine) {
  Canvas* canvas = MakeCanvas();
  Label* label = MakeLabel(canvas->gameObject(), "+1 500<sprite=3>");
  label->SetColor({1, 1, 0, 1});
  const TextLayout& l = label->layout();
  // These two are ASSERTs because the lines below index the runs, which would be out of range with
  // fewer.
  ASSERT_EQ(1u, l.lines.size()) << Describe(l);
  ASSERT_EQ(2u, l.lines[0].runs.size()) << Describe(l);
  const TextRun& number = l.lines[0].runs[0];
  const TextRun& coin = l.lines[0].runs[1];
  EXPECT_EQ("+1 500", number.text);
  EXPECT_EQ(Color(1, 1, 0, 1), number.color);
  EXPECT_EQ(3, coin.sprite);
  // The label is yellow, yet the sprite stays white: the label's colour tints text runs and leaves
  // sprites alone.
  EXPECT_EQ(Color::white(), coin.color);
  // Six glyphs of 0.55 x 40, then a 40-wide sprite right after them, centred on the line.
  EXPECT_FLOAT_EQ(132, number.rect.width);
  EXPECT_FLOAT_EQ(number.rect.x + number.rect.width, coin.rect.x);
  EXPECT_FLOAT_EQ(40, coin.rect.width);
  EXPECT_FLOAT_EQ(number.rect.center().y, coin.rect.center().y);
  // 132 for the text plus 40 for the sprite.
  EXPECT_FLOAT_EQ(172, l.width);
  // One line is 1.2 times the font size: 1.2 x 40 = 48.
  EXPECT_FLOAT_EQ(48, l.height);
  // The sprite counts as one character in the parsed text, U+FFFC, whose UTF-8 bytes are EF BF BC.
  EXPECT_EQ("+1 500\xEF\xBF\xBC", label->parsedText());
  EXPECT_FLOAT_EQ(172, label->preferredWidth());
}

TEST_F(UiTest, LabelColorTagColoursOnlyItsSpan) {
  Canvas* canvas = MakeCanvas();
  Label* label = MakeLabel(canvas->gameObject(), "Tap <color=red>RESET</color> now", {2000, 100});
  label->SetColor({1, 1, 1, 0.5f});
  const TextLayout& l = label->layout();
  ASSERT_EQ(1u, l.lines.size());
  ASSERT_EQ(3u, l.lines[0].runs.size()) << Describe(l);
  // The spaces next to the tags belong to the outer runs, so none is lost or coloured red.
  EXPECT_EQ("Tap ", l.lines[0].runs[0].text);
  EXPECT_EQ(Color(1, 1, 1, 0.5f), l.lines[0].runs[0].color);
  EXPECT_EQ("RESET", l.lines[0].runs[1].text);
  EXPECT_EQ(Color(1, 0, 0, 0.5f), l.lines[0].runs[1].color);  // the label's alpha still applies
  EXPECT_EQ(" now", l.lines[0].runs[2].text);
  EXPECT_EQ(Color(1, 1, 1, 0.5f), l.lines[0].runs[2].color);
}

TEST_F(UiTest, LabelColorTagsTakeNamesAndHexFormsAndNest) {
  struct Case {
    const char* text;
    const char* spanText;
    Color color;
  };
  // Six hex digits leave alpha at 1, eight carry it in the last pair (0x80 / 255 is about 0.502),
  // and three stand for one digit per channel. Names may be quoted and in capitals, and with
  // nested tags the inner colour wins.
  const Case cases[] = {
      {"<color=#FF4364>12</color>", "12", {1, 0x43 / 255.0f, 0x64 / 255.0f, 1}},
      {"<color=#FF436480>12</color>", "12", {1, 0x43 / 255.0f, 0x64 / 255.0f, 0x80 / 255.0f}},
      {"<color=#0F0>12</color>", "12", {0, 1, 0, 1}},
      {"<color=\"blue\">New</color>", "New", {0, 0, 1, 1}},
      {"<color=YELLOW>x</color>", "x", {1, 1, 0, 1}},
      {"<color=red>a<color=blue>b</color></color>", "b", {0, 0, 1, 1}},
  };
  Canvas* canvas = MakeCanvas();
  Label* label = MakeLabel(canvas->gameObject(), "");
  for (const Case& k : cases) {
    label->SetText(k.text);
    // Without this flag a case whose span is missing from the layout would pass, as no colour
    // would be compared.
    bool found = false;
    for (const TextRun& r : label->layout().lines.at(0).runs)
      if (r.text == k.spanText) {
        found = true;
        EXPECT_NEAR(k.color.r, r.color.r, 1e-4f) << k.text;
        EXPECT_NEAR(k.color.g, r.color.g, 1e-4f) << k.text;
        EXPECT_NEAR(k.color.b, r.color.b, 1e-4f) << k.text;
        EXPECT_NEAR(k.color.a, r.color.a, 1e-4f) << k.text;
      }
    EXPECT_TRUE(found) << k.text << " -> " << Describe(label->layout());
  }
}

TEST_F(UiTest, LabelKeepsTextThatIsNoTagOfOurs) {
  struct Case {
    const char* text;
    bool rich;
    const char* shown;
  };
  // An unknown tag, or a known one with a bad value, stays in the text as typed. A closing colour
  // tag is still removed when its opening tag was kept, so the second case ends in "x". With rich
  // text off nothing is parsed.
  const Case cases[] = {
      {"a<b>c", true, "a<b>c"},
      {"<color=nocolour>x</color>", true, "<color=nocolour>x"},
      {"<sprite=x>", true, "<sprite=x>"},
      {"1 < 2", true, "1 < 2"},
      {"<color=red>x</color>", false, "<color=red>x</color>"},
  };
  Canvas* canvas = MakeCanvas();
  Label* label = MakeLabel(canvas->gameObject(), "", {2000, 100});
  for (const Case& k : cases) {
    label->SetText(k.text);
    // Set in each case, since the label is shared and the last case turns it off.
    label->SetRichText(k.rich);
    EXPECT_EQ(k.shown, label->parsedText()) << k.text;
  }
}

// At 11 px a glyph, a width of 80 holds seven glyphs (77), so "aaa bbb" fits and the space at the
// break is dropped. A word too long for the line is cut: 50 holds four glyphs (44) but not five
// (55). A sprite is as wide as the font size, so "aa " and the sprite take 33 + 20 = 53, and " bb"
// would bring that to 86, over 70.
TEST_F(UiTest, LabelBreaksLinesAtBreaksAndWrapsAtSpaces) {
  struct Case {
    const char* text;
    float width;
    bool wrap;
    const char* lines;
  };
  // Font size 20: glyphs 11 px wide.
  const Case cases[] = {
      {"one\ntwo", 1000, true, "['one']['two']"},
      {"one<br>two", 1000, true, "['one']['two']"},
      {"aaa bbb ccc", 80, true, "['aaa bbb']['ccc']"},
      {"aaa bbb ccc", 80, false, "['aaa bbb ccc']"},
      {"abcdefghij", 50, true, "['abcd']['efgh']['ij']"},
      {"aa <sprite=1> bb", 70, true, "['aa '<sprite 1>]['bb']"},
  };
  Canvas* canvas = MakeCanvas();
  for (const Case& k : cases) {
    Label* label = MakeLabel(canvas->gameObject(), k.text, {k.width, 100}, 20);
    label->SetWordWrap(k.wrap);
    EXPECT_EQ(k.lines, Describe(label->layout())) << k.text << " in " << k.width;
    Object::DestroyImmediate(&label->gameObject());
  }
}

TEST_F(UiTest, LabelAlignmentPlacesLinesInItsRect) {
  struct Case {
    TextAnchor alignment;
    float x, y;  // of the first run's rect, local space of a 400 x 100 rect around its centre
  };
  // "abcd" is 4 x 22 = 88 wide and 48 high. The y axis points up and a rect starts at its lower
  // left corner, so a line touching the top edge at 50 has y = 50 - 48 = 2.
  const Case cases[] = {
      {TextAnchor::UpperLeft, -200, 50 - 48},
      {TextAnchor::MiddleCenter, -44, -24},
      {TextAnchor::LowerRight, 200 - 88, -50},
  };
  Canvas* canvas = MakeCanvas();
  Label* label = MakeLabel(canvas->gameObject(), "abcd", {400, 100}, 40);
  for (const Case& k : cases) {
    label->SetAlignment(k.alignment);
    const Rect r = label->layout().lines.at(0).runs.at(0).rect;
    EXPECT_FLOAT_EQ(k.x, r.x) << static_cast<int>(k.alignment);
    EXPECT_FLOAT_EQ(k.y, r.y) << static_cast<int>(k.alignment);
  }
}

namespace {
// Its sizes differ from the default ones, so a label still measuring with the old metrics gives a
// wrong width.
class WideMetrics final : public FontMetrics {
 public:
  float Advance(std::string_view, char32_t, float fontSize) const override { return fontSize; }
  float LineHeight(std::string_view, float fontSize) const override { return 2 * fontSize; }
  float SpriteAdvance(std::string_view, float fontSize) const override { return 2 * fontSize; }
  bool HasCharacter(std::string_view, char32_t c) const override { return c == U'x'; }
};
}  // namespace

TEST_F(UiTest, LabelMeasuresWithTheInstalledFontMetrics) {
  Canvas* canvas = MakeCanvas();
  Label* label = MakeLabel(canvas->gameObject(), "ab", {1000, 100}, 10);
  // Default metrics: two glyphs of 0.55 x 10.
  EXPECT_FLOAT_EQ(11, label->layout().width);
  struct Case {
    char32_t c;
    bool has;
  };
  for (const Case& k : {Case{U'A', true}, Case{U'\u00E9', true}, Case{U'\u20AC', true},
                        Case{U'\u4E2D', false}, Case{U'\n', false}})
    EXPECT_EQ(k.has, label->HasCharacter(k.c)) << static_cast<uint32_t>(k.c);
  // The system takes ownership. The label was already laid out, so the next read must drop that
  // result: two glyphs of 10 give 20.
  system.SetFontMetrics(std::make_unique<WideMetrics>());
  EXPECT_FLOAT_EQ(20, label->layout().width);
  EXPECT_FLOAT_EQ(20, label->layout().height);
  EXPECT_TRUE(label->HasCharacter(U'x'));
  EXPECT_FALSE(label->HasCharacter(U'A'));
}

TEST_F(UiTest, LabelFontMaterialVariantsHaveTheirStyles) {
  Canvas* canvas = MakeCanvas();
  Label* label = MakeLabel(canvas->gameObject(), "12");
  // The variant is the part after " - ", here "Negative".
  label->SetFontMaterial("FiraSansExtraCondensed-ExtraBold SDF - Negative");
  EXPECT_EQ("Negative", label->materialVariant());
  EXPECT_TRUE(label->materialStyle().outline);
  EXPECT_NE(Color::white(), label->materialStyle().faceTint);
  // The label's own colour is not set here, so a green value below 1 comes from the material's
  // face tint.
  const Color drawn = label->RunDrawColor(label->layout().lines.at(0).runs.at(0));
  EXPECT_LT(drawn.g, 1.0f);
  label->SetFontMaterial("FiraSansExtraCondensed-ExtraBold SDF - NoOutline");
  EXPECT_FALSE(label->materialStyle().outline);
  // A name with no separator is taken whole as the variant.
  label->SetFontMaterial("Outline");
  EXPECT_EQ("Outline", label->materialVariant());
  EXPECT_TRUE(label->materialStyle().outline);
  system.RegisterFontMaterial("Glow", {true, Color::yellow(), 0.3f, Color::white()});
  // A registered style is found by its variant, whatever stands before the separator.
  label->SetFontMaterial("Any - Glow");
  EXPECT_EQ(Color::yellow(), label->materialStyle().outlineColor);
}

TEST(Utf8, DecodesEncodesAndReplacesBadBytes) {
  // Covers sequences of one, two, three and four bytes.
  EXPECT_EQ(U"a\u00E9\u4E2D\U0001F600", DecodeUtf8("a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"));
  // The literal is split because "b" is a hex digit and would otherwise be read as part of the
  // \xFF escape.
  EXPECT_EQ(U"a\uFFFDb", DecodeUtf8("a\xFF"
                                    "b"));
  // A sequence cut short gives one replacement character, not one for each byte.
  EXPECT_EQ(U"\uFFFD", DecodeUtf8("\xE4\xB8"));
  EXPECT_EQ("a\xC3\xA9\xE4\xB8\xAD", EncodeUtf8(U"a\u00E9\u4E2D"));
  std::string s = "x\xE4\xB8\xAD";
  EXPECT_EQ(2u, Utf8Length(s));
  // Removes the whole last character, three bytes here, and not just one byte.
  EXPECT_TRUE(PopUtf8(s));
  EXPECT_EQ("x", s);
}
