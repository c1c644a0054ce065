/*
 * Checks the shop's fixed product list, the reward rows that belong to it and the remote rewards
 * read from a sheet. A product leads to its reward through RewardId, which has to name a row in
 * RewardConfigs, and the amounts in both places must agree. Store look-ups use the full identifier
 * with the package prefix, while the rest of the program uses the short product Id. Remote rewards
 * take another path: RemoteRewardConfig::FromCSV turns one data row into a value, and IsValid()
 * decides whether it can be granted.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "foundation/CSVFile.h"
#include "foundation/tables/RemoteRewardConfig.h"
#include "foundation/tables/RewardConfigs.h"
#include "foundation/tables/ShopProductCatalog.h"
#include "tests/foundation/ConfigsFixture.h"

namespace {

// As designed: every product gives rubies, is consumable and costs 0 "lootCoin".
struct ExpectedProduct {
  // These are plain C strings, so an empty text is tested by its first character and not by
  // comparing pointers.
  const char* id;
  const char* storeId;  // after the package prefix; empty: not sold by the store
  const char* title;
  const char* description;
  int amount;
  const char* bonus;
};

// The order counts: the test compares entry i with product i, and the reward rows are expected in
// the same order.
const std::vector<ExpectedProduct> kProducts = {
    {"productRubies1", "rubies1a", "Pack 1", "", 900, ""},
    {"productRubies2", "rubies2", "Pack 2", "", 2000, "+27%"},
    {"productRubies3", "rubies3", "Pack 3", "", 5000, "+58%"},
    {"productRubies4", "rubies4", "Pack 4", "", 12000, "+90%"},
    {"productRubies5", "rubies5", "Pack 5", "", 35000, "+120%"},
    {"productRubiesVideo", "", "video", "Watch a video", 10, ""},
};

// Builds the identifier the store knows, such as the package prefix, a dot and "rubies3".
std::string StoreId(const char* shortId) {
  return std::string(ShopProductConfig::kPackageIdentifier) + "." + shortId;
}

TEST(ShopProductCatalog, ProductsMatchTheDesignInCatalogueOrder) {
  const auto products = ShopProductCatalog::GetAllConfigs();
  // The sizes must match before the loop, which indexes both lists with the same i.
  ASSERT_EQ(products.size(), kProducts.size());
  for (size_t i = 0; i < products.size(); ++i) {
    const ShopProductConfig& p = *products[i];
    const ExpectedProduct& e = kProducts[i];
    SCOPED_TRACE(e.id);
    EXPECT_EQ(p.Id, e.id);
    // A product without a store name must have a completely empty IAPId, not a bare prefix with a
    // dot.
    EXPECT_EQ(p.IAPId, *e.storeId ? StoreId(e.storeId) : "");
    EXPECT_EQ(p.IsInApp(), *e.storeId != '\0');
    EXPECT_EQ(p.Title, e.title);
    EXPECT_EQ(p.Description, e.description);
    EXPECT_EQ(p.Amount, e.amount);
    EXPECT_EQ(p.Bonus, e.bonus);
    EXPECT_EQ(p.IAPType, ShopProductType::Rubies);
    EXPECT_EQ(p.PurchaseType, ProductType::Consumable);
    EXPECT_EQ(p.PriceLootId, "lootCoin");
    EXPECT_EQ(p.PriceLootAmount, 0);
  }
  // The reward and image names follow the product Id: "productRubies1" gives
  // "rewardProductRubies1" and "UI/shopProductRubies1". The first and last products stand for the
  // rest.
  EXPECT_EQ(products[0]->RewardId, "rewardProductRubies1");
  EXPECT_EQ(products[0]->ImagePath, "UI/shopProductRubies1");
  EXPECT_EQ(products[5]->RewardId, "rewardProductRubiesVideo");
  EXPECT_EQ(products[5]->ImagePath, "UI/shopProductRubiesVideo");
  EXPECT_STREQ(ShopProductCatalog::WatchVideoRubiesProductId, "productRubiesVideo");
  // The lists hold pointers, so equality means the same objects are returned again. Callers can
  // compare and keep the pointers.
  EXPECT_EQ(ShopProductCatalog::GetAllConfigs(), products) << "built once";
}

TEST(ShopProductCatalog, LookUps) {
  EXPECT_EQ(ShopProductCatalog::GetProductConfigs(ShopProductType::Rubies),
            ShopProductCatalog::GetAllConfigs());
  // A type without products gives an empty list, not a failure.
  EXPECT_TRUE(ShopProductCatalog::GetProductConfigs(ShopProductType::Coins).empty());
  const ShopProductConfig* pack3 = ShopProductCatalog::GetInAppConfig(StoreId("rubies3"));
  ASSERT_NE(pack3, nullptr);
  EXPECT_EQ(pack3->Id, "productRubies3");
  EXPECT_EQ(ShopProductCatalog::GetInAppConfig("rubies3"), nullptr) << "the prefix belongs to it";
  EXPECT_EQ(ShopProductCatalog::GetInAppConfig(StoreId("rubies9")), nullptr);
  // The video product has an empty IAPId, so a plain comparison would find it here; an empty
  // identifier must be refused instead.
  EXPECT_EQ(ShopProductCatalog::GetInAppConfig(""), nullptr)
      << "the video bundle is not the store's product";
}

using RewardShopRowsTest = ConfigsFixture;

TEST_F(RewardShopRowsTest, OneLootRowPerProductAfterTheMonsterRows) {
  const auto rows = RewardConfigs::Instance().configs().Rows();
  // 36 rows come before the shop's and 6 belong to the shop. A new built-in row changes this total
  // and perhaps the start index 36 used below.
  ASSERT_EQ(rows.size(), 42u);
  // The reward table was built first, so the monster table's rows came in during its Init.
  const std::vector<std::pair<const char*, int>> expected = {
      {"rewardProductRubies1", 900},   {"rewardProductRubies2", 2000},
      {"rewardProductRubies3", 5000},  {"rewardProductRubies4", 12000},
      {"rewardProductRubies5", 35000}, {"rewardProductRubiesVideo", 10},
  };
  for (size_t i = 0; i < expected.size(); ++i) {
    const RewardConfig& row = *rows[36 + i];
    SCOPED_TRACE(expected[i].first);
    EXPECT_EQ(row.Id, expected[i].first);
    EXPECT_EQ(row.RewardType, RewardType::loot);
    EXPECT_EQ(row.RewardTypeId, "lootRuby");
    EXPECT_EQ(row.RewardSubTypeId, "");
    // Minimum and maximum are equal, so the player gets exactly the amount the product shows.
    EXPECT_EQ(row.AmountMin, expected[i].second);
    EXPECT_EQ(row.AmountMax, expected[i].second);
    EXPECT_EQ(row.Weight, 0);
    EXPECT_EQ(row.Percentage, 1.0f);
    EXPECT_EQ(row.ParamInt1, 0);
    EXPECT_FALSE(row.IsCard);
  }
  // Follows the link from the product's side, so a product added without its reward row fails here
  // by name.
  for (const ShopProductConfig* product : ShopProductCatalog::GetAllConfigs())
    EXPECT_NE(RewardConfigs::Instance().GetConfig(product->RewardId), nullptr) << product->Id;
}

TEST(RemoteRewardConfig, ValidityTextAndTheSheetRow) {
  const RemoteRewardConfig& none = RemoteRewardConfig::Invalid;
  // The placeholder is marked by the player id "invalid", which IsValid() refuses even when the
  // other fields are filled in, as one of the cases below shows.
  EXPECT_EQ(none.PlayerId, "invalid");
  EXPECT_EQ(none.PromoCode, "");
  EXPECT_EQ(none.LootId, "");
  EXPECT_EQ(none.Amount, 0);
  EXPECT_FALSE(none.IsValid());

  struct Case {
    RemoteRewardConfig row;
    bool valid;
  };
  // A row needs a player, a code, a loot id and an amount other than 0. A negative amount passes,
  // so validity does not mean that something is added.
  for (const Case& c :
       {Case{{"p1", "CODE", "lootRuby", 50}, true}, Case{{"p1", "CODE", "lootRuby", -5}, true},
        Case{{"p1", "CODE", "lootRuby", 0}, false}, Case{{"invalid", "CODE", "lootRuby", 5}, false},
        Case{{"", "CODE", "lootRuby", 5}, false}, Case{{"p1", "", "lootRuby", 5}, false},
        Case{{"p1", "CODE", "", 5}, false}})
    EXPECT_EQ(c.row.IsValid(), c.valid) << c.row.ToString();
  EXPECT_EQ((RemoteRewardConfig{"p1", "CODE", "lootRuby", 50}).ToString(),
            "[CSVDownloader] PlayerId = p1, PromoCode = CODE, LootId = lootRuby, Amount = 50");

  engine::ScopedLogCapture log;
  // The extra first column shows that cells are found by header name, not by position. Row index 0
  // is the first row after the header.
  const CSVFile sheet(
      "Note\tPlayerId\tPromoCode\tLootId\tAmount\n"
      "x\tAB12CD34\tSPRING\tlootCoin\t250\n"
      "y\tEF56\t\t\t\n");
  const RemoteRewardConfig first = RemoteRewardConfig::FromCSV(sheet, 0);
  EXPECT_EQ(first.PlayerId, "AB12CD34");
  EXPECT_EQ(first.PromoCode, "SPRING");
  EXPECT_EQ(first.LootId, "lootCoin");
  EXPECT_EQ(first.Amount, 250);
  const RemoteRewardConfig second = RemoteRewardConfig::FromCSV(sheet, 1);
  EXPECT_EQ(second.PlayerId, "EF56");
  EXPECT_EQ(second.PromoCode, "");
  EXPECT_EQ(second.Amount, 0);
  EXPECT_FALSE(second.IsValid());
  // Empty cells are ordinary: they read as an empty text or 0 without a warning, and the row then
  // fails IsValid().
  EXPECT_EQ(log->entries().size(), 0u);
}

}  // namespace

namespace {

// Amounts are read exactly; one that does not fit in 32 bits, or no number, is 0 (not valid).
TEST(RemoteRewardConfig, TheAmountIsAnExact32BitInteger) {
  struct Case {
    const char* cell;
    int amount;
    bool warned;
  };
  // The values around 2147483647 and -2147483648 test both ends of the 32-bit range: the last that
  // fits is kept and the next one becomes 0 with a warning. It neither wraps around nor stops at
  // the limit. Exponents and fractions are accepted as long as the rounded result fits.
  const Case cases[] = {
      {"250", 250, false},
      {"-5", -5, false},
      {"+7", 7, false},
      {" 12\r", 12, false},
      {"16777217", 16777217, false},  // a float holds only 16777216
      {"2147483647", 2147483647, false},
      {"-2147483648", INT_MIN, false},
      {"2147483648", 0, true},
      {"-2147483649", 0, true},
      {"99999999999999999999", 0, true},
      {"1e3", 1000, false},
      {"2.5", 2, false},  // halves to even, as the table getters round
      {"3.5", 4, false},
      {"1e10", 0, true},
      {"ten", 0, true},
      {"+-1", 0, true},
      {"", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.cell + "'");
    engine::ScopedLogCapture log;
    // The other cells are filled in, so the amount alone decides whether the row is valid.
    const CSVFile sheet(std::string("PlayerId\tPromoCode\tLootId\tAmount\np1\tCODE\tlootCoin\t") +
                        c.cell + "\n");
    const RemoteRewardConfig row = RemoteRewardConfig::FromCSV(sheet, 0);
    EXPECT_EQ(row.Amount, c.amount);
    EXPECT_EQ(row.IsValid(), c.amount != 0);
    // The warning separates a cell that could not be used from an empty one, although both give 0.
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), c.warned ? 1u : 0u);
    if (c.warned)
      EXPECT_TRUE(log->ContainsSubstring("[CSVDownloader] Failed to read 'Amount' of data row 1"));
  }
}

}  // namespace
