// Random utilities on a scripted source: each operation's draw and its bounds.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "shell/framework/RandomUtil.h"

using Master::RandomUtil;

namespace {

constexpr uint32_t kTop = 0xFFFFFFFFu;  // the largest raw draw: the top of every range

class RandomUtilTest : public ShellTest {
 protected:
  // The shared source answers these raw values in turn and counts its draws.
  CountingSource& Script(std::vector<uint32_t> raws) {
    auto source = std::make_unique<CountingSource>(std::move(raws));
    // The reference is taken before ownership moves to the random system. Read its count before
    // the next Script call, which puts another source in its place.
    CountingSource& ref = *source;
    engine::Random::SetSource(std::move(source));
    return ref;
  }
};

// One type serves several tests: the threshold is compared with a condition in some and used as a
// weight in others, and ToString gives the text expected in log lines such as "result:mid".
struct Entry {
  int threshold;
  std::string name;
  std::vector<int> weights;
  std::string ToString() const { return name; }
};

}  // namespace

TEST_F(RandomUtilTest, ChanceDrawsOnceOnlyBetweenTheEnds) {
  // A chance of 0.5 becomes 500000 in a million. A draw of 499999 is below it and hits; 500000 is
  // not and misses.
  CountingSource& s = Script({RawFor(499999, 1000000)});
  EXPECT_TRUE(RandomUtil::IsInChance(0.5));
  EXPECT_EQ(1u, s.draws);
  Script({RawFor(500000, 1000000)});
  EXPECT_FALSE(RandomUtil::IsInChance(0.5)) << "the draw must be below 500000";
  // The chances 0 and 1 are settled without touching the source, so they do not shift the sequence
  // of later draws.
  CountingSource& none = Script({0});
  EXPECT_FALSE(RandomUtil::IsInChance(0));
  EXPECT_TRUE(RandomUtil::IsInChance(1));
  EXPECT_EQ(0u, none.draws);
}

TEST_F(RandomUtilTest, RangesAndTheirTops) {
  // The one raw value answers each of the draws that follow, up to the next script.
  Script({kTop});
  EXPECT_EQ(5, RandomUtil::FromTo(2, 5)) << "both ends included";
  EXPECT_EQ(4, RandomUtil::Range(2, 5)) << "the top excluded";
  // The upper end is the largest int, so forming "top + 1" in plain int arithmetic would overflow;
  // the inclusive range has to cope with that.
  EXPECT_EQ(std::numeric_limits<int>::max(), RandomUtil::FromTo(std::numeric_limits<int>::max() - 1,
                                                                std::numeric_limits<int>::max()));
  EXPECT_FLOAT_EQ(3.0f, RandomUtil::FromTo(1.0f, 3.0f));
  EXPECT_FLOAT_EQ(1.0f, RandomUtil::value());
  Script({0});
  EXPECT_EQ(2, RandomUtil::FromTo(2, 5));
  EXPECT_FLOAT_EQ(1.0f, RandomUtil::FromTo(1.0f, 3.0f));
  // A raw 0 gives the lower half of a two-way draw: -1 for the sign and the second argument for
  // the pick.
  EXPECT_EQ(-1, RandomUtil::sign());
  EXPECT_EQ("b", RandomUtil::RandomAorB<std::string>("a", "b"));
  Script({RawFor(1, 2)});
  EXPECT_EQ(1, RandomUtil::sign());
}

TEST_F(RandomUtilTest, WeightedIndexSkipsZeroWeightsAndDrawsNothingWithoutAPositiveTotal) {
  // The running sums are 0, 3, 3, 4 and the first sum that reaches the roll wins. Rolls 1 to 3
  // stop at index 1 and roll 4 at index 3. Because rolls start at 1, a leading zero weight cannot
  // be chosen.
  const std::vector<int> weights = {0, 3, 0, 1};
  // Rolls 1..4 of Range(1, 5).
  const int expected[] = {1, 1, 1, 3};
  for (uint32_t roll = 1; roll <= 4; ++roll) {
    // RawFor takes an offset from zero, so roll 1 is offset 0 of 4.
    Script({RawFor(roll - 1, 4)});
    EXPECT_EQ(expected[roll - 1], RandomUtil::RandomWeightIndex(weights)) << "roll " << roll;
  }
  CountingSource& none = Script({kTop});
  // With no positive total the answer is 0 and the source is left alone. An empty list gives 0 as
  // well, though it has no element 0.
  EXPECT_EQ(0, RandomUtil::RandomWeightIndex(std::vector<int>{0, 0}));
  EXPECT_EQ(0, RandomUtil::RandomWeightIndex(std::vector<int>{}));
  EXPECT_EQ(0u, none.draws);

  ShowSdkLog();
  Script({RawFor(3, 4)});
  EXPECT_EQ(3, RandomUtil::RandomWeightIndex(weights, "pick"));
  EXPECT_EQ(0, RandomUtil::RandomWeightIndex(std::vector<int>{0, 0}, "pick"));
  EXPECT_EQ(3, RandomUtil::RandomWeightIndex(weights)) << "no name, no line";
  // Four logged pieces are compared in one line: roll, total, weights and index. The zero total
  // has a shorter line of its own, and the unnamed call adds none.
  EXPECT_EQ(
      (std::vector<std::string>{"Skelvan:pick->randomKey:4, totalKey:4,weightArray:0,3,0,1,index:3",
                                "Skelvan:pick->totalKey:0"}),
      Lines());
}

TEST_F(RandomUtilTest, WeightedValuesAndRatios) {
  const std::vector<int> weights = {2, 1};
  const std::vector<int> ratios = {10, 20};
  const std::vector<double> realRatios = {0.5, 0.25};
  // The weights 2 and 1 add up to 3, and a roll of 3 passes the first sum of 2. Index 1 then
  // selects weight 1, ratio 20 or real ratio 0.25.
  Script({kTop});  // roll 3: index 1
  EXPECT_EQ(1, RandomUtil::RandomWeightValue(weights));
  EXPECT_EQ(20, RandomUtil::GetRandomByWeight(weights, ratios));
  EXPECT_DOUBLE_EQ(0.25, RandomUtil::GetRandomByWeight(weights, realRatios));
  // The index comes from the weights, so a ratio list that is too short is caught at the pick:
  // index 1 in a list of one throws.
  EXPECT_THROW(RandomUtil::GetRandomByWeight(weights, std::vector<int>{10}), std::out_of_range);

  ShowSdkLog();
  RandomUtil::GetRandomByWeight(weights, ratios, "r");
  EXPECT_EQ("Skelvan:r->target:20--ratioArray:10,20--index:1", Lines().back());
}

// A probability hits when the draw is not above it. Draws run from 1 to 9999, so 0 cannot hit,
// while 9999 already hits on the highest draw just as 10000 does.
TEST_F(RandomUtilTest, ProbabilityInTenThousandths) {
  Script({kTop});  // draw 9999
  EXPECT_TRUE(RandomUtil::GetRandomProb(10000, "k"));
  EXPECT_TRUE(RandomUtil::GetRandomProb(9999, "k"));
  EXPECT_FALSE(RandomUtil::GetRandomProb(9998, "k"));
  Script({0});  // draw 1
  EXPECT_FALSE(RandomUtil::GetRandomProb(0, "k"));
  EXPECT_TRUE(RandomUtil::GetRandomProb(1, "k"));
  ShowSdkLog();
  RandomUtil::GetRandomProb(5, "");  // the line is written whatever the key
  EXPECT_EQ("Skelvan:-RandomProb > ->几率:5 随机值:1 总值10000", Lines().back());
}

TEST_F(RandomUtilTest, ShuffleNeverLeavesAnElementInPlace) {
  // With two elements the sole partner for the last is index 0, so they must swap. A single
  // element has no partner and stays where it is, the one exception to the rule.
  Script({0});
  std::vector<int> two = {1, 2};
  RandomUtil::Shuffle(two);
  EXPECT_EQ((std::vector<int>{2, 1}), two);
  std::array<int, 1> one = {7};
  RandomUtil::Shuffle(one);
  EXPECT_EQ(7, one[0]);

  // Four elements: j for i = 3 in [0, 2], for i = 2 in [0, 1], then 0: six scripts, the six
  // cyclic orders of four, none with an element in place.
  std::set<std::vector<int>> seen;
  // The partner j is drawn from below i, not up to and including i, which is what keeps an element
  // from staying put. There are 3 * 2 * 1 = 6 ways through; including i would allow 24 and let
  // cards stay in place.
  for (uint32_t j3 = 0; j3 < 3; ++j3) {
    for (uint32_t j2 = 0; j2 < 2; ++j2) {
      Script({RawFor(j3, 3), RawFor(j2, 2), 0});
      std::vector<int> cards = {0, 1, 2, 3};
      EXPECT_EQ(&cards, &RandomUtil::Shuffle(cards)) << "the collection itself";
      for (int i = 0; i < 4; ++i) EXPECT_NE(i, cards[static_cast<size_t>(i)]) << j3 << j2;
      seen.insert(cards);
    }
  }
  EXPECT_EQ(6u, seen.size());
}

TEST_F(RandomUtilTest, PicksOfElementsAndSuitedEntries) {
  const std::vector<Entry> entries = {
      {0, "low", {1, 0}}, {10, "mid", {0, 1}}, {20, "high", {1, 1}}};
  const auto threshold = [](const Entry& e) { return e.threshold; };
  // 15 lies between the thresholds 10 and 20, so the entry of the lower one suits it. A condition
  // below the first threshold falls back to the first entry, and one above the last gives the
  // last.
  EXPECT_EQ("mid", RandomUtil::GetSuitData(entries, threshold, 15).name);
  EXPECT_EQ("low", RandomUtil::GetSuitData(entries, threshold, -1).name) << "the first as fallback";
  EXPECT_EQ("high", RandomUtil::GetSuitData(entries, threshold, 25).name);
  const auto real = [](const Entry& e) { return e.threshold + 0.5; };
  // The thresholds here are 0.5, 10.5 and 20.5. Cutting 10.5 down to 10 would make "mid" suit
  // 10.0, so the fraction has to survive the comparison.
  EXPECT_EQ("low", RandomUtil::GetSuitData(entries, real, 10.0).name);
  // An empty list has no first entry to fall back on, so it throws instead.
  EXPECT_THROW(RandomUtil::GetSuitData(std::vector<Entry>{}, threshold, 1), std::out_of_range);
  EXPECT_THROW(RandomUtil::ArrayRandom(std::vector<int>{}), std::out_of_range);

  const auto byThreshold = [](const Entry& e) { return e.threshold; };
  // The thresholds now act as weights 0, 10 and 20, with running sums 0, 10 and 30. Roll 10 is the
  // last that belongs to "mid" and roll 11 the first of "high".
  Script({RawFor(9, 30)});  // roll 10 of [1, 30]: within "mid"'s weight
  EXPECT_EQ("mid", RandomUtil::GetRandomByWeight(entries, byThreshold).name);
  Script({RawFor(10, 30)});
  EXPECT_EQ("high", RandomUtil::GetRandomByWeight(entries, byThreshold).name);
  CountingSource& none = Script({0});
  const auto nothing = [](const Entry&) { return 0; };
  EXPECT_EQ("", RandomUtil::GetRandomByWeight(entries, nothing).name) << "the default";
  EXPECT_EQ(0u, none.draws);

  // Two stages: the suited entry of 15 is "mid", whose weights {0, 1} always pick ratio 2.
  const std::vector<int> ratios = {1, 2};
  const auto weightsOf = [](const Entry& e) { return e.weights; };
  Script({0});
  EXPECT_EQ(2, RandomUtil::GetRandomByWeight(entries, threshold, weightsOf, ratios, 15));
  const std::vector<double> realRatios = {0.1, 0.2};
  // Condition 5 suits "low", whose weights {1, 0} lead to index 0 and so to 0.1.
  EXPECT_DOUBLE_EQ(0.1,
                   RandomUtil::GetRandomByWeight(entries, threshold, weightsOf, realRatios, 5));

  ShowSdkLog();
  RandomUtil::GetSuitData(entries, threshold, 15, "suit");
  EXPECT_EQ("Skelvan:suit->condition:15--result:mid", Lines().back());
  Script({RawFor(9, 30)});
  RandomUtil::GetRandomByWeight(entries, byThreshold, "w");
  // A named pick writes two lines, first the roll and total, then the chosen entry. The suit line
  // from before is still there because the lines add up within a test.
  EXPECT_EQ((std::vector<std::string>{"Skelvan:suit->condition:15--result:mid",
                                      "Skelvan:w->randomKey:10, totalKey:30",
                                      "Skelvan:w->totalWeight:mid"}),
            Lines());
  Script({RawFor(2, 3)});
  const std::array<int, 3> fixed = {4, 5, 6};
  EXPECT_EQ(6, RandomUtil::ArrayRandom(fixed));
}
