#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "foundation/utils/Extensions.h"
#include "foundation/utils/PrefabFactory.h"
#include "foundation/utils/ShadowFollow.h"
#include "tests/foundation/HelpersFixture.h"

namespace {

// The parts of the game's button that the bindings use.
struct FakeButton {
  engine::Event<> onClick, onDown;
  int upSoundAsks = 0, downSoundAsks = 0;
  void AddOnUpSound() { ++upSoundAsks; }
  void AddOnDownSound() { ++downSoundAsks; }
};

struct Listener {
  int clicks = 0;
  void OnClicked() { ++clicks; }
};

class Copyable final : public engine::Component {
 public:
  int _a = 0;
  std::string _b;
  int _notCopied = 0;
  static constexpr auto kCopyableFields = std::make_tuple(&Copyable::_a, &Copyable::_b);
};
class OtherComponent final : public engine::Component {};

}  // namespace

using ExtensionsTest = HelpersFixture;

TEST_F(ExtensionsTest, OnClickBindsOnceAndOnDownAddsEachTime) {
  FakeButton button;
  Listener listener;
  Extensions::OnClick(button, &listener, &Listener::OnClicked);
  Extensions::OnClick(button, &listener, &Listener::OnClicked);
  button.onClick.Raise();
  EXPECT_EQ(listener.clicks, 1);
  EXPECT_EQ(button.upSoundAsks, 2);

  Listener pressed;
  Extensions::OnDown(button, &pressed, &Listener::OnClicked, true);
  Extensions::OnDown(button, &pressed, &Listener::OnClicked, false);
  button.onDown.Raise();
  EXPECT_EQ(pressed.clicks, 2);
  EXPECT_EQ(button.downSoundAsks, 1);
}

TEST_F(ExtensionsTest, LayerAndSortingOrderReachEveryDescendant) {
  engine::Object* root = engine::Object::Create("root");
  engine::Object* child = engine::Object::Create("child", root);
  engine::Object* grandchild = engine::Object::Create("grandchild", child);
  child->SetActive(false);
  auto* a = root->AddComponent<engine::SpriteRenderer>();
  auto* b = grandchild->AddComponent<engine::SpriteRenderer>();
  Extensions::SetLayer(*root, 9);
  Extensions::SetSortingOrder(*root, 7);
  for (engine::Object* o : {root, child, grandchild}) EXPECT_EQ(o->layer(), 9) << o->name();
  EXPECT_EQ(a->sortingOrder(), 7);
  EXPECT_EQ(b->sortingOrder(), 7);  // under an inactive parent too
}

TEST_F(ExtensionsTest, VectorsColoursAndTexts) {
  EXPECT_EQ(Extensions::Clamp({2, -4}), engine::Vec2(0.5f, -1));
  EXPECT_EQ(Extensions::Clamp({-3, 1.5f}), engine::Vec2(-1, 0.5f));
  EXPECT_EQ(Extensions::XY({1, 2, 3}), engine::Vec2(1, 2));

  struct ColourCase {
    const char* text;
    engine::Color expected;
  };
  const ColourCase colours[] = {
      {"#122B4AFF", {18 / 255.0f, 43 / 255.0f, 74 / 255.0f, 1}},
      {"#c38e6c", {195 / 255.0f, 142 / 255.0f, 108 / 255.0f, 1}},
      {"not a colour", {0, 0, 0, 0}},
      {"", {0, 0, 0, 0}},
  };
  for (const auto& c : colours) {
    const engine::Color got = Extensions::ToColor(c.text);
    EXPECT_NEAR(got.r, c.expected.r, 1e-6) << c.text;
    EXPECT_NEAR(got.g, c.expected.g, 1e-6) << c.text;
    EXPECT_NEAR(got.b, c.expected.b, 1e-6) << c.text;
    EXPECT_NEAR(got.a, c.expected.a, 1e-6) << c.text;
  }

  struct TextCase {
    const char* in;
    const char* out;
  };
  for (const auto& c :
       {TextCase{"abca", "AbcA"}, TextCase{"", ""}, TextCase{"chestTimedFree", "ChestTimedFree"},
        TextCase{"Already", "Already"}, TextCase{"9lives", "9lives"}})
    EXPECT_EQ(Extensions::ToUpperFirst(c.in), c.out) << c.in;
}

TEST_F(ExtensionsTest, PickDrawsFromTheEngineRandomAndNotForAnEmptyList) {
  int draws = 0;
  engine::Random::SetSource(std::make_unique<CountingSource>(draws, 0xFFFFFFFFu));
  EXPECT_EQ(Extensions::Pick(std::vector<int>{}), 0);
  EXPECT_EQ(Extensions::Pick(std::vector<std::string>{}), "");
  EXPECT_EQ(draws, 0);
  const std::vector<int> list = {10, 20, 30};
  const int picked = Extensions::Pick(list);
  EXPECT_EQ(draws, 1);
  EXPECT_NE(std::find(list.begin(), list.end(), picked), list.end()) << picked;
}

// The engine's integer range maps a draw v to (v * count) >> 32, so for three elements 0 gives
// index 0, 0x55555556 index 1 (0x100000002 >> 32) and 0xFFFFFFFF index 2 (0x2FFFFFFFD >> 32):
// a pick from the wrong range (one short, or from 1) gives another element for one of them.
TEST_F(ExtensionsTest, PickTakesTheElementAtTheDrawnIndex) {
  engine::Random::SetSource(
      std::make_unique<engine::ScriptedSource>(std::vector<uint32_t>{0, 0x55555556u, 0xFFFFFFFFu}));
  const std::vector<int> list = {10, 20, 30};
  EXPECT_EQ(Extensions::Pick(list), 10);
  EXPECT_EQ(Extensions::Pick(list), 20);
  EXPECT_EQ(Extensions::Pick(list), 30);
  engine::Random::SetSource(
      std::make_unique<engine::ScriptedSource>(std::vector<uint32_t>{0xFFFFFFFFu}));
  EXPECT_EQ(Extensions::Pick(std::vector<std::string>{"only"}), "only");
}

TEST_F(ExtensionsTest, ShuffleRejectsBiasedBytesAndEndsForLongLists) {
  {  // 0 or 1 element: no draw
    std::vector<size_t> requests;
    engine::SecureRandom::SetCurrent(
        std::make_unique<ScriptedSecureRandom>(std::vector<uint8_t>{}, &requests));
    std::vector<int> none, one = {5};
    Extensions::Shuffle(none);
    Extensions::Shuffle(one);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(one, std::vector<int>{5});
  }
  {  // n = 3: 255 is not below 3 * 85 and is drawn again; 4 % 3 = 1 swaps [1] and [2]; then
     // n = 2: 254 is not below 2 * 127; 3 % 2 = 1 swaps [1] with itself.
    std::vector<size_t> requests;
    engine::SecureRandom::SetCurrent(
        std::make_unique<ScriptedSecureRandom>(std::vector<uint8_t>{255, 4, 254, 3}, &requests));
    std::vector<char> list = {'a', 'b', 'c'};
    Extensions::Shuffle(list);
    EXPECT_EQ(list, (std::vector<char>{'a', 'c', 'b'}));
    EXPECT_EQ(requests, (std::vector<size_t>{1, 1, 1, 1}));
  }
  for (size_t n : {size_t{255}, size_t{256}, size_t{1000}}) {
    SCOPED_TRACE(n);
    std::vector<size_t> requests;
    engine::SecureRandom::SetCurrent(
        std::make_unique<ScriptedSecureRandom>(std::vector<uint8_t>{}, &requests));
    std::vector<int> list(n);
    std::iota(list.begin(), list.end(), 0);
    Extensions::Shuffle(list);  // all-zero draws are always accepted
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 0; i < n; ++i) ASSERT_EQ(sorted[i], static_cast<int>(i));
    EXPECT_EQ(requests.size(), n - 1);
    // Bytes while the remaining count fits one, 32-bit values above.
    EXPECT_EQ(requests.front(), n > 255 ? 4u : 1u);
    EXPECT_EQ(requests.back(), 1u);
  }
}

// Above 255 elements a draw takes four bytes (in the machine's order) and is kept below
// n * floor(0xFFFFFFFF / n); at 255 and below one byte, kept below n * floor(255 / n).
// n = 257: 0xFFFFFFFF is not below 257 * 16711935 = 0xFFFFFFFF, drawn again; 1000 % 257 = 229,
//          so [229] and [256] swap.
// n = 256: 0xFFFFFF00 is not below 256 * 16777215 = 0xFFFFFF00, drawn again; 0x12345678 % 256 =
//          0x78 = 120, so [120] and [255] swap.
// n = 255: byte 254 is below 255; 254 % 255 = 254 swaps [254] with itself.
// n = 254: byte 254 is not below 254, drawn again; byte 7 swaps [7] and [253].
// n = 253 down to 2: the script has run out, zero bytes swap [0] with [n - 1] each time, which
//          moves every element of 1..252 one place down and the first to 252.
TEST_F(ExtensionsTest, ShuffleOfMoreThan255UsesEveryScriptedDrawInOrder) {
  std::vector<uint8_t> bytes;
  for (uint32_t v : {0xFFFFFFFFu, 1000u, 0xFFFFFF00u, 0x12345678u}) {
    uint8_t four[4];
    std::memcpy(four, &v, 4);
    bytes.insert(bytes.end(), four, four + 4);
  }
  for (uint8_t b : {uint8_t{254}, uint8_t{254}, uint8_t{7}}) bytes.push_back(b);
  std::vector<size_t> requests;
  engine::SecureRandom::SetCurrent(std::make_unique<ScriptedSecureRandom>(bytes, &requests));
  std::vector<int> list(257);
  std::iota(list.begin(), list.end(), 0);
  Extensions::Shuffle(list);

  // Before the zero bytes: [7] = 253, [120] = 255, [229] = 256, [253] = 7, [255] = 120,
  // [256] = 229, every other [i] = i. The zero bytes then put [i + 1] at i for i < 252 and [0]
  // at 252.
  std::vector<int> expected(257);
  for (int i = 0; i < 252; ++i) expected[static_cast<size_t>(i)] = i + 1;
  expected[6] = 253;
  expected[119] = 255;
  expected[228] = 256;
  expected[252] = 0;
  expected[253] = 7;
  expected[254] = 254;
  expected[255] = 120;
  expected[256] = 229;
  EXPECT_EQ(list, expected);
  std::vector<size_t> expectedRequests = {4, 4, 4, 4, 1, 1, 1};
  expectedRequests.resize(expectedRequests.size() + 252, 1);
  EXPECT_EQ(requests, expectedRequests);
}

TEST_F(ExtensionsTest, GetCopyOfCopiesDeclaredFieldsOfTheSameTypeOnly) {
  engine::Object* o = engine::Object::Create("o");
  auto* from = o->AddComponent<Copyable>();
  auto* to = o->AddComponent<Copyable>();
  from->_a = 4;
  from->_b = "four";
  from->_notCopied = 9;
  EXPECT_EQ(Extensions::GetCopyOf<Copyable>(*to, *from), to);
  EXPECT_EQ(to->_a, 4);
  EXPECT_EQ(to->_b, "four");
  EXPECT_EQ(to->_notCopied, 0);
  auto* other = o->AddComponent<OtherComponent>();
  EXPECT_EQ(Extensions::GetCopyOf<Copyable>(*to, *other), nullptr);
}

TEST_F(ExtensionsTest, PrefabFactoryCopiesTemplatesAndWarnsForMissingOnes) {
  engine::Resources::ClearTemplates();
  PrefabFactory::ClearCache();
  engine::Resources::RegisterTemplate("FX/Spark",
                                      [](engine::Object& root) { root.SetTag("Spark"); });

  engine::Object* spark = PrefabFactory::CreatePrefab("FX/Spark");
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->name(), "Spark(Clone)");
  EXPECT_EQ(spark->tag(), "Spark");

  for (const char* path : {"", "FX/Missing"}) {
    log->Clear();
    EXPECT_EQ(PrefabFactory::CreatePrefab(path), nullptr);
    EXPECT_TRUE(log->Contains(
        std::string("Sprite instance creation failed. Prefab doesn't exist: ") + path))
        << path;
  }

  // A given source wins over the path; a cached miss is looked up again once it exists.
  engine::Object* fromSource = PrefabFactory::CreatePrefab("FX/Missing", std::string("FX/Spark"));
  ASSERT_NE(fromSource, nullptr);
  EXPECT_EQ(fromSource->name(), "Spark(Clone)");
  PrefabFactory::Cache("FX/Later");
  engine::Resources::RegisterTemplate("FX/Later", [](engine::Object&) {});
  engine::Object* later = PrefabFactory::CreatePrefab("FX/Later");
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(later->name(), "Later(Clone)");
  engine::Resources::ClearTemplates();
  PrefabFactory::ClearCache();
}

TEST_F(ExtensionsTest, ShadowFollowCopiesLocalPlacementBehindItsTarget) {
  engine::Object* target = engine::Object::Create("target");
  engine::Object* shadow = engine::Object::Create("shadow");
  auto* follow = shadow->AddComponent<ShadowFollow>();
  driver.Step();
  EXPECT_EQ(shadow->localPosition(), engine::Vec3(0, 0, 0));  // nothing to follow yet
  follow->SetToFollow(target);
  target->SetLocalPosition({1, 2, 3});
  target->SetLocalScale({2, 2, 1});
  driver.Step();
  EXPECT_EQ(shadow->localPosition(), engine::Vec3(1, 2, 3.2f));
  EXPECT_EQ(shadow->localScale(), engine::Vec3(2, 2, 1));
  engine::Object::DestroyImmediate(target);
  driver.Step();
  EXPECT_EQ(shadow->localPosition(), engine::Vec3(1, 2, 3.2f));
}
