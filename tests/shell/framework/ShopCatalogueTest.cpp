// The shop catalogue read from a small "ShopItem" of the test's own, and its two views.
#include <gtest/gtest.h>

#include <string>

#include "ShellTestSupport.h"
#include "shell/framework/Util.h"
#include "shell/framework/shop/WebPaySettings.h"

namespace {

// One catalogue row as JSON text. The price is text put in without quotes, so the file holds
// exactly the digits given. The other texts are not escaped and must not contain quotes.
std::string Row(int id, const char* storeId, const char* price, int count, const char* icon = "gem",
                int itemType = 1) {
  return std::string(R"({"ProductId":)") + std::to_string(id) + R"(,"IapProductId":")" + storeId +
         R"(","Price":)" + price + R"(,"propCount":)" + std::to_string(count) +
         R"(,"FGuiItemUrl":")" + icon + R"(","itemType":)" + std::to_string(itemType) +
         R"(,"ProductTitle":"T)" + std::to_string(id) + R"("})";
}

class ShopCatalogue : public ShellTest {
 protected:
  // Call this before the first read through Util, because the views are built once and keep what
  // they found then.
  void Catalogue(const std::string& rows) {
    assets.Write("ShopItem.json", "[" + rows + "]");
    UseOwnResources();
  }
  // The currency setting is itself JSON, handed out by the bridge as the text answer for one key.
  void Rus() { InstallBridge().strings[sdk::SdkConst::JSON_NAME] = R"({"h5_currency":"RUS"})"; }
};

TEST_F(ShopCatalogue, ViewsFollowTheRowsInIdOrderAndAreBuiltOnce) {
  // The rows are written with id 1 first, so the order checked below cannot come from the file.
  Catalogue(Row(1, "b", "4.99", 500, "gem_pack1") + "," + Row(0, "a", "0.125", -1, "gem0", 2));
  const auto& products = Util::GetShopItemData();
  ASSERT_EQ(2u, products.size());
  EXPECT_EQ(0, products[0].ProductId);
  EXPECT_EQ("a", products[0].IapProductId);
  EXPECT_EQ("T1", products[1].ProductTitle);
  EXPECT_EQ(500, products[1].propCount);

  const auto& goods = Util::GetShopGoodItem();
  ASSERT_EQ(2u, goods.size());
  EXPECT_EQ(0, goods[0].type);
  EXPECT_EQ(0, goods[0].id);
  // 0.125 lies exactly between 0.12 and 0.13, and the even last digit wins.
  EXPECT_DOUBLE_EQ(0.12, goods[0].price) << "halves to even";
  EXPECT_EQ(-1, goods[0].rewardCount);
  EXPECT_EQ(2, goods[0].itemType);
  // The good's address is the row's icon name behind a fixed package prefix, and the bare name is
  // kept beside it.
  EXPECT_EQ("ui://UserLogin/gem_pack1", goods[1].iconUrl);
  EXPECT_EQ("gem_pack1", goods[1].iconName);
  EXPECT_DOUBLE_EQ(4.99, goods[1].price);

  // Built once: a catalogue changed on disk afterwards reaches neither view.
  Catalogue(Row(0, "x", "1", 1));
  // The same address means the list was not built again. The goods still number two, although the
  // file now has one row.
  EXPECT_EQ(&products, &Util::GetShopItemData());
  EXPECT_EQ(2u, Util::GetShopGoodItem().size());
}

TEST_F(ShopCatalogue, GapsAndDuplicatesAreSkippedWithAWarning) {
  // The ids are 0, 1, 1, 2, 4. The second 1 is dropped and 3 is reported as absent, which leaves
  // four products. From the gap on, position and id differ: product 4 stands at index 3.
  Catalogue(Row(0, "a", "1", 1) + "," + Row(1, "b", "1", 2) + "," + Row(1, "dup", "1", 9) + "," +
            Row(2, "c", "1", 3) + "," + Row(4, "e", "1", 5));
  const auto& products = Util::GetShopItemData();
  ASSERT_EQ(4u, products.size());
  EXPECT_EQ("b", products[1].IapProductId) << "the first row of an id holds";
  EXPECT_EQ(4, products[3].ProductId) << "the rows after a gap are built";
  const std::string log = AllLines();
  EXPECT_NE(std::string::npos, log.find("product 1 is listed twice")) << log;
  EXPECT_NE(std::string::npos, log.find("no product 3")) << log;
}

TEST_F(ShopCatalogue, AMissingOrBrokenResourceGivesNoProducts) {
  // The test's folder is still empty, so this is the case of the absent resource.
  UseOwnResources();
  EXPECT_TRUE(Util::GetShopItemData().empty());
  EXPECT_EQ(nullptr, Util::ShopItemCfg());
  // Readable JSON, but an object where a list of rows is needed.
  assets.Write("ShopItem.json", R"({"not":"an array"})");
  // Reads the resource again now that the file exists. The result is still null, this time with a
  // line in the log.
  Util::ShopItemInit();
  EXPECT_EQ(nullptr, Util::ShopItemCfg());
  EXPECT_NE(std::string::npos, AllLines().find("Failed to read the shop catalogue")) << AllLines();
}

// The dollar price times 100 is cut, not rounded: 4.999 gives 499.9 and is shown as 499.
TEST_F(ShopCatalogue, RoublesAreWholeHundredthsOfADollar) {
  Rus();
  struct Case {
    double usd;
    double shown;
  };
  // clang-format off
  const Case cases[] = {{4.99, 499}, {4.999, 499}, {0.01, 1}, {19.9, 1990}};
  // clang-format on
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.shown, WebPaySettings::ToCurrencyWithUSD(c.usd));
  // A good built directly converts its dollar price in the constructor, without the rounding to
  // cents that the catalogue applies first.
  EXPECT_DOUBLE_EQ(499, ShopGoodItem(0, 1, 1, 4.99, "", "", 1).price);
  // A catalogue good is rounded to cents first: 4.999 dollars are 5.00, so 500.
  Catalogue(Row(0, "a", "4.999", 1));
  EXPECT_DOUBLE_EQ(500, Util::GetShopGoodItem().at(0).price);
}

// The bridge is installed with no currency answer set. The price comes back unchanged, with no
// rounding to cents either.
TEST_F(ShopCatalogue, DollarsStayWithoutARoubleSetting) {
  InstallBridge();
  EXPECT_DOUBLE_EQ(4.999, WebPaySettings::ToCurrencyWithUSD(4.999));
  EXPECT_FALSE(WebPaySettings::IsRUS());
}

// The resource root is left as it was, so this reads the real catalogue. Each id must equal its
// position, which rules out gaps, and reading it must log no complaint about the catalogue.
TEST_F(ShopCatalogue, TheBuiltInCatalogueRunsFromZeroWithRubyPacks) {
  const auto& goods = Util::GetShopGoodItem();
  ASSERT_FALSE(goods.empty());
  for (size_t i = 0; i < goods.size(); ++i) {
    EXPECT_EQ(static_cast<int>(i), goods[i].id);
    EXPECT_EQ(1, goods[i].itemType);
    EXPECT_GT(goods[i].rewardCount, 0);
  }
  EXPECT_EQ(std::string::npos, AllLines().find("Shop catalogue")) << AllLines();
}

}  // namespace
