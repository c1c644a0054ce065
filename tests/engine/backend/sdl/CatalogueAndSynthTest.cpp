/*
 * Pins what is derived from an asset path: a placeholder picture, and, with a sample rate and a
 * length, a sound clip. The picture tests check the description as a whole, then the initials, the
 * hash and the HSV conversion by themselves. The sound tests follow a clip from the choice of its
 * kind through its samples to the bytes of a WAV file. The tests share no state, so their order
 * does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/backend/sdl/SoundSynth.h"
#include "engine/backend/sdl/SpriteCatalogue.h"

namespace engine {
namespace {

TEST(SpriteCatalogue, PicksTheShapeByPathPrefix) {
  struct Case {
    const char* path;
    PlaceholderShape shape;
    bool glyph;
  };
  const Case cases[] = {
      {"Characters/hero00Skin", PlaceholderShape::Circle, true},
      {"Weapons/axe/axe", PlaceholderShape::Diamond, true},
      {"UI/iconCoin", PlaceholderShape::Circle, true},
      {"UI/InlineSprites/3", PlaceholderShape::Circle, true},
      {"UI/panelBack", PlaceholderShape::RoundedRect, false},
      {"World/w00", PlaceholderShape::Rect, false},
      {"Misc/thing", PlaceholderShape::Rect, true},
      {"", PlaceholderShape::Rect, false},  // no segment, no initials
  };
  // "UI/iconCoin" must give a circle although "UI/panelBack" gives a rounded rectangle, so a broad
  // rule for UI paths must not win over a narrower one.
  for (const Case& c : cases) {
    const PlaceholderSprite s = SpriteCatalogue::Describe(c.path);
    EXPECT_EQ(s.shape, c.shape) << c.path;
    EXPECT_EQ(!s.glyph.empty(), c.glyph) << c.path << " glyph '" << s.glyph << "'";
  }
  EXPECT_EQ(SpriteCatalogue::rules().back().prefix, "") << "the last rule must catch every path";
}

// A capital, a digit, an underscore or a space can start a new word, and at most two initials are
// kept: "hero00Skin" gives H0 without the S, "btn_play_big" gives BP without the last B.
TEST(SpriteCatalogue, GlyphIsTheInitialsOfTheLastSegment) {
  const std::pair<const char*, const char*> cases[] = {
      {"UI/iconCoin", "IC"},
      {"Characters/hero00Skin", "H0"},
      {"Weapons/axe/axe", "A"},
      {"UI/btn_play_big", "BP"},
      {"UI/InlineSprites/3", "3"},
      {"Characters/Goblin King", "GK"},
      {"noFolder", "NF"},
      {"UI/", ""},
      {"UI/__", ""},
  };
  for (auto [path, glyph] : cases) EXPECT_EQ(SpriteCatalogue::GlyphFor(path), glyph) << path;
}

TEST(SpriteCatalogue, ColourIsStableAndDiffersBetweenPaths) {
  EXPECT_EQ(SpriteCatalogue::Describe("Characters/hero00").color,
            SpriteCatalogue::Describe("Characters/hero00").color);
  // FNV-1a pins the colours across runs and machines.
  EXPECT_EQ(SpriteCatalogue::Hash(""), 2166136261u);
  // One round of the hash: the start value, which is also the hash of the empty string, is XORed
  // with 0x61 for 'a' and multiplied by 16777619 modulo 2^32.
  EXPECT_EQ(SpriteCatalogue::Hash("a"), 0xe40c292cu);
  std::set<std::tuple<float, float, float>> colours;
  for (const char* p :
       {"Characters/hero00", "Characters/slime01", "Characters/bat02", "Characters/orc03"}) {
    const Color c = SpriteCatalogue::Describe(p).color;
    colours.insert({c.r, c.g, c.b});
    EXPECT_EQ(c.a, 1) << p;
  }
  EXPECT_EQ(colours.size(), 4u);
}

TEST(SpriteCatalogue, HsvConversionHitsThePrimaries) {
  struct Case {
    float h, s, v;
    Color rgb;
  };
  // Hue wraps round the circle: 360 is red like 0, and -120 is blue like 240. Without saturation
  // the hue drops out and leaves a grey of the given value.
  const Case cases[] = {
      {0, 1, 1, {1, 0, 0}},   {120, 1, 1, {0, 1, 0}},           {240, 1, 1, {0, 0, 1}},
      {60, 1, 1, {1, 1, 0}},  {0, 0, 0.5f, {0.5f, 0.5f, 0.5f}}, {360, 1, 1, {1, 0, 0}},
      {-120, 1, 1, {0, 0, 1}}};
  for (const Case& c : cases) {
    const Color got = SpriteCatalogue::FromHsv(c.h, c.s, c.v);
    EXPECT_NEAR(got.r, c.rgb.r, 1e-5f) << "hue " << c.h;
    EXPECT_NEAR(got.g, c.rgb.g, 1e-5f) << "hue " << c.h;
    EXPECT_NEAR(got.b, c.rgb.b, 1e-5f) << "hue " << c.h;
  }
}

TEST(SoundSynth, ChoosesTheKindFromThePath) {
  const std::pair<const char*, SynthKind> cases[] = {
      {"Music/musicMenu", SynthKind::Tune},     {"Sounds/menuTheme", SynthKind::Tune},
      {"Sounds/bombExplode", SynthKind::Noise}, {"Sounds/heroHit", SynthKind::Noise},
      {"Sounds/buttonClick", SynthKind::Blip},  {"Sounds/coinCollect", SynthKind::Blip},
      {"Sounds/levelUp", SynthKind::Tone},
  };
  for (auto [path, kind] : cases) EXPECT_EQ(SynthKindFor(path), kind) << path;
}

TEST(SoundSynth, MakesAudibleDeterministicSamplesOfTheAskedLength) {
  for (const char* path :
       {"Music/musicMenu", "Sounds/bombExplode", "Sounds/buttonClick", "Sounds/levelUp"}) {
    const auto a = SynthesizeClip(path, 22050, 0.5f);
    EXPECT_EQ(a.size(), 11025u) << path;
    EXPECT_EQ(a, SynthesizeClip(path, 22050, 0.5f)) << path << " is not deterministic";
    int peak = 0;
    for (int16_t s : a) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 3000) << path << " is near silent";
  }
  // Both clips have the same length, so only the path can make them differ.
  EXPECT_NE(SynthesizeClip("Sounds/levelUp", 22050, 0.2f),
            SynthesizeClip("Sounds/levelDown", 22050, 0.2f));
  // Without the cap, 60 s at 1000 samples per second would make 60000 samples.
  EXPECT_EQ(SynthesizeClip("Sounds/levelUp", 1000, 60).size(), 5000u)
      << "one-shots are capped at 5 s";
}

TEST(SoundSynth, EncodesAWaveHeaderThatMatchesTheData) {
  const std::vector<int16_t> samples{0, 1000, -1000, 32000};
  const std::vector<uint8_t> wav = EncodeWav(samples, 8000);
  // Four 16-bit samples add 8 bytes to the 44-byte header. A wrong size ends the test here, before
  // the reads below index up to byte 49.
  ASSERT_EQ(wav.size(), 44u + 8u);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 12), "WAVE");
  auto u32 = [&](size_t at) {
    return wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 | wav[at + 3] << 24;
  };
  // The RIFF size leaves out the first 8 bytes, its tag and the size field itself: 52 - 8 = 44.
  EXPECT_EQ(u32(4), 44u + 8u - 8u);
  EXPECT_EQ(u32(24), 8000u);
  EXPECT_EQ(u32(40), 8u);
  EXPECT_EQ(static_cast<int16_t>(wav[46] | wav[47] << 8), 1000);
  // The bytes 0x18 0xFC join to 64536 as an int; the cast to 16 bits makes that -1000 again.
  EXPECT_EQ(static_cast<int16_t>(wav[48] | wav[49] << 8), -1000);
}

}  // namespace
}  // namespace engine
