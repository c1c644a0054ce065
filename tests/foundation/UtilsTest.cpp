/*
 * Checks small helpers on worked values: duration texts, decimal rounding, random ids, sprite
 * tags, element damage factors, object lookup, hit tests and notch detection. Several of them keep
 * static state, such as the element maps, the device model and the random source, so those tests
 * set that state before calling and the order of their lines matters.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/utils/ElementExtension.h"
#include "foundation/utils/InlineSprites.h"
#include "foundation/utils/Utils.h"
#include "tests/foundation/HelpersFixture.h"

// The unit is picked before rounding, so 59.6 stays in the seconds form and reads "60s" while 60
// reads "1m 00s". From an hour up the seconds are dropped, 7199 giving "1h 59m", and zero minutes
// are left out. Negative durations read as zero.
TEST(UtilsTime, DurationTexts) {
  struct Case {
    float seconds;
    const char* text;
  };
  const Case cases[] = {
      {3600, "1h"},   {3660, "1h 01m"}, {7199, "1h 59m"}, {90, "1m 30s"}, {59.4f, "59s"},
      {59.6f, "60s"}, {0, "00s"},       {5, "05s"},       {0.5f, "01s"},  {60, "1m 00s"},
      {36000, "10h"}, {-5, "00s"},      {-3600, "00s"},   {-0.4f, "00s"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utils::Time::SecondToLongString(c.seconds), c.text) << c.seconds;

  // The short form rounds up to the next whole second, so 59.01 already reads "1:00". Minutes are
  // not padded and do not turn into hours.
  const Case shortCases[] = {
      {61.2f, "1:02"}, {0, "0:00"}, {59.01f, "1:00"}, {600, "10:00"}, {-7, "0:00"}};
  for (const Case& c : shortCases)
    EXPECT_EQ(Utils::Time::SecondToString(c.seconds), c.text) << c.seconds;

  // Durations too long for a whole count read as the longest one instead of overflowing.
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(Utils::Time::SecondToLongString(inf), Utils::Time::SecondToLongString(1e14f));
  EXPECT_EQ(Utils::Time::SecondToLongString(1e30f), Utils::Time::SecondToLongString(1e14f));
  EXPECT_EQ(Utils::Time::SecondToString(inf), Utils::Time::SecondToString(1e14f));
  // The float nearest to 1e14 is 100000000376832, which is 1666666672947 minutes and 12 seconds,
  // so this text shows the cap that the comparisons above only imply.
  EXPECT_EQ(Utils::Time::SecondToString(1e30f), "1666666672947:12");
}

TEST(UtilsMath, RoundsMidpointsAwayFromZeroAndToTensWithNegativeDecimals) {
  struct Case {
    double value;
    int decimals;
    double expected;
  };
  // Negative decimals round to tens, hundreds and so on: 1250 at -2 gives 1300. Scaling 1e300 by
  // 10 to the 15th would pass the largest double, so such a value has to come back unchanged. At
  // -39 the step is 1e39, far above 5, which therefore gives 0.
  const Case cases[] = {
      {1234.5, 0, 1235},
      {1234.5, -2, 1200},
      {-2.5, 0, -3},
      {2.5, 0, 3},
      {1250, -2, 1300},
      {1.25, 1, 1.3},
      {-1.25, 1, -1.3},
      {1234.4, -1, 1230},
      {0.0, 3, 0.0},
      // Extremes stay finite: no fraction to round, or a power past float's range.
      {1e300, 15, 1e300},
      {-1e300, 10, -1e300},
      {5, -39, 0},
      {1e300, -39, 1e300},
  };
  // Results such as 1.3 have no exact binary form, so the comparison allows a few units in the
  // last place.
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(Utils::Math::ROUND(c.value, c.decimals), c.expected)
        << c.value << " @ " << c.decimals;
}

using UtilsGuid = HelpersFixture;

// The alphabet has the ten digits and the lower-case letters without i, j, l, o and u. Lengths of
// zero or below give an empty id.
TEST_F(UtilsGuid, GeneratesIdsFromTheAlphabetByRandomKeys) {
  const std::string alphabet = "0123456789abcdefghkmnpqrstvwxyz";
  ASSERT_EQ(alphabet.size(), 31u);
  EXPECT_EQ(Utils::Math::GenerateGUID(0), "");
  EXPECT_EQ(Utils::Math::GenerateGUID(-3), "");
  // Repeated because the ids are random here, and a single run could miss a stray character.
  for (int run = 0; run < 20; ++run) {
    const std::string id = Utils::Math::GenerateGUID(8);
    ASSERT_EQ(id.size(), 8u) << id;
    for (char c : id) EXPECT_NE(alphabet.find(c), std::string::npos) << id;
  }

  // Every character gets a 16-byte key and the smallest keys win: with keys that fall as the
  // pool goes on (copy 0 of the alphabet first), the last characters come first.
  std::vector<uint8_t> bytes;
  // An id of length 2 draws from two copies of the alphabet, 62 entries in all. Entry i gets
  // sixteen bytes of value 255 - i, so keys run from 255 down to 194 without wrapping, and the
  // last two entries, z and then y, hold the smallest.
  for (int i = 0; i < 31 * 2; ++i)
    for (int b = 0; b < 16; ++b) bytes.push_back(static_cast<uint8_t>(255 - i));
  std::vector<size_t> requests;
  engine::SecureRandom::SetCurrent(std::make_unique<ScriptedSecureRandom>(bytes, &requests));
  EXPECT_EQ(Utils::Math::GenerateGUID(2), "zy");
  // One request of 16 bytes for each of the 62 entries. Drawing keys in any other portion would
  // change which bytes each entry gets.
  EXPECT_EQ(requests, std::vector<size_t>(62, 16));
}

// An id without a sprite gives an empty string rather than a tag, and this includes some ids that
// start with "loot".
TEST(InlineSprites, LootIconsAndTags) {
  EXPECT_EQ(InlineSprites::GetInlineSprite(InlineSprites::Coin), "<sprite=3>");
  const std::map<std::string, std::string> cases = {
      {"lootCoin", "<sprite=3>"}, {"lootLife", "<sprite=1>"}, {"lootRuby", "<sprite=2>"},
      {"lootKey", "<sprite=5>"},  {"lootKingToken", ""},      {"", ""},
      {"lootItemBomb", ""},
  };
  for (const auto& [id, tag] : cases) EXPECT_EQ(InlineSprites::GetLootInlineSprite(id), tag) << id;
}

// The maps are static and shared by the whole process, so they are emptied both before and after
// use. Strong maps an attacker to the element it deals double damage to, and Weak to the one it
// deals half to. An entry works in one direction only: A against B gives 2, but B against A stays
// 1.
TEST(ElementExtension, FactorsAndImagePaths) {
  ElementExtension::Strong().clear();
  ElementExtension::Weak().clear();
  EXPECT_EQ(ElementExtension::GetDamageFactor(Element::A, Element::B), 1.0f);  // empty maps
  ElementExtension::Strong()[Element::A] = Element::B;
  ElementExtension::Weak()[Element::B] = Element::C;
  EXPECT_EQ(ElementExtension::GetDamageFactor(Element::A, Element::B), 2.0f);
  EXPECT_EQ(ElementExtension::GetDamageFactor(Element::B, Element::C), 0.5f);
  EXPECT_EQ(ElementExtension::GetDamageFactor(Element::B, Element::A), 1.0f);
  EXPECT_EQ(ElementExtension::GetDamageFactor(Element::None, Element::B), 1.0f);
  EXPECT_EQ(ElementExtension::GetDamageFactor(Element::A, Element::None), 1.0f);
  ElementExtension::Strong().clear();
  ElementExtension::Weak().clear();
  EXPECT_EQ(ElementExtension::GetImagePath(Element::A), "Elements/element_A");
  EXPECT_EQ(ElementExtension::GetImagePath(Element::None), "Elements/element_None");
}

using UtilsComponent = HelpersFixture;

// Both "target" objects match. The deeper one wins because the subtree of the first child is
// searched before the second child, even though that first child is inactive.
TEST_F(UtilsComponent, GetChildWalksDepthFirstIncludingInactiveAndItself) {
  engine::Object* root = engine::Object::Create("root");
  engine::Object* a = engine::Object::Create("a", root);
  engine::Object* deep = engine::Object::Create("target", a);
  engine::Object* later = engine::Object::Create("target", root);
  a->SetActive(false);
  EXPECT_EQ(Utils::Component::GetChild(root, "target"), deep);
  EXPECT_NE(Utils::Component::GetChild(root, "target"), later);
  EXPECT_EQ(Utils::Component::GetChild(root, "root"), root);
  EXPECT_EQ(Utils::Component::GetChild(root, "none"), nullptr);
  EXPECT_EQ(Utils::Component::GetChild(nullptr, "root"), nullptr);

  // Centre (1, 1) with half sizes 1 and 2 covers x from 0 to 2 and y from -1 to 3. The depth of 5
  // plays no part in the test.
  const engine::Bounds box{{1, 1, 5}, {1, 2, 0}};
  EXPECT_TRUE(Utils::Component::HitTest(box, 0, -1));  // corner, edges included
  EXPECT_TRUE(Utils::Component::HitTest(box, 2, 3));
  EXPECT_FALSE(Utils::Component::HitTest(box, 2.01f, 1));
  EXPECT_FALSE(Utils::Component::HitTest(box, 1, -1.01f));
}

// Matching is case-sensitive. The list is consulted on each call, so adding a model takes effect
// for a device that was set earlier.
TEST(UtilsDevices, NotchModelsAreMatchedExactly) {
  Utils::Devices::SetDeviceModel("iPhone10,3");
  EXPECT_TRUE(Utils::Devices::HasNotch());
  Utils::Devices::SetDeviceModel("iphone10,3");
  EXPECT_FALSE(Utils::Devices::HasNotch());
  Utils::Devices::SetDeviceModel("Pixel 7");
  EXPECT_FALSE(Utils::Devices::HasNotch());
  Utils::Devices::AddNotchDevices({"Pixel 7"});
  EXPECT_TRUE(Utils::Devices::HasNotch());
  Utils::Devices::SetDeviceModel("");
  EXPECT_FALSE(Utils::Devices::HasNotch());
}
