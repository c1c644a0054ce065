// The product grid's tiles (copies of a template), the web shop dialog and its counts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Object.h"
#include "engine/gui/ListView.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "shell/account/GeneralProductList.h"
#include "shell/account/ShopDialog.h"
#include "shell/account/WebPayRewardDialog.h"
#include "shell/framework/STopUILayer.h"
#include "tests/shell/account/AccountUiTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

// One catalogue row as JSON. The price goes in as bare text, so "0.125" becomes a JSON number with
// exactly those digits, while the title is built from the id: Row(1, ...) gives "T1". A count of
// -1 stands for an endless amount, which the dialogs print as "+∞".
std::string Row(int id, const char* price, int count) {
  return R"({"ProductId":)" + std::to_string(id) + R"(,"ProductTitle":"T)" + std::to_string(id) +
         R"(","IapProductId":"p","Price":)" + price + R"(,"PriceType":"USD","propCount":)" +
         std::to_string(count) +
         R"(,"ProductDescribe":"","FGuiItemUrl":"gem_pack1","ItemImageName":"rubies_small","itemType":1})";
}

// A tile template: texts, a picture and a buy button, the count with a shadow text below it.
void RegisterTile() {
  // The path has to equal the Item that Grid() sets, as that string is the only link between the
  // grid and this template. The function builds the whole tile under the root it is handed, so
  // nothing outlives it except objects owned by that root.
  engine::Resources::RegisterTemplate("Test/ProductTile", [](engine::Object& root) {
    root.AddComponent<engine::RectTransform>();
    auto* tile = root.AddComponent<GeneralProductLisItem>();
    auto label = [&root](const char* name) {
      engine::Object* o = engine::Object::Create(name);
      o->SetParent(&root, false);
      return o->AddComponent<engine::Label>();
    };
    tile->ProductTitle = label("title");
    tile->Price = label("price");
    tile->PropCount = label("count");
    engine::Object* shadow = engine::Object::Create("shadow");
    // The shadow hangs under the count's own object, not under the tile's root. The tile has no
    // field for it, so the code that fills the count has to find it as a child.
    shadow->SetParent(&tile->PropCount->gameObject(), false);
    shadow->AddComponent<engine::Label>();
    engine::Object* buy = engine::Object::Create("buy");
    buy->SetParent(&root, false);
    tile->Buy = buy->AddComponent<engine::Button>();
    // No description and no picture: those parts are skipped.
  });
}

class ShopTiles : public AccountUi {
 protected:
  ShopTiles() : root_(engine::Resources::Root()) {}
  // The resource root and the templates are shared by the whole process. The root is put back
  // here, before the member folder_ deletes its directory, so that no later test reads from a
  // folder that is gone.
  ~ShopTiles() override {
    engine::Resources::SetRoot(root_);
    engine::Resources::ClearTemplates();
  }
  // Writes a catalogue whose rows differ only in their id, 0 to rows - 1, and points the resources
  // at it. The stream is a temporary, so the file is flushed and closed at the end of that
  // statement, before the root changes. With 0 rows the file is a valid empty array, "[]".
  void Catalogue(int rows, const char* price = "0.125", int count = 500) {
    std::string json = "[";
    for (int i = 0; i < rows; ++i) json += (i ? "," : "") + Row(i, price, count);
    std::ofstream(folder_.path() / "ShopItem.json") << json + "]";
    engine::Resources::SetRoot(folder_.path());
  }
  // Builds the grid on a canvas of its own. Item and Content must be set before the first frame,
  // because the grid fills itself when it starts. The content's height of 77 is no multiple of
  // 300, so a test can tell an untouched size from a computed one.
  GeneralProductList* Grid(bool withItem = true) {
    engine::Object* canvas = engine::Object::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* content = engine::RectTransform::Create("Content", canvas);
    content->SetSizeDelta({900, 77});
    auto* grid = canvas->AddComponent<GeneralProductList>();
    RegisterTile();
    if (withItem) grid->Item = "Test/ProductTile";
    grid->Content = content;
    return grid;
  }

 private:
  std::filesystem::path root_;
  engine::testing_support::TempFolder folder_;
};

TEST_F(ShopTiles, TheGridIsThreeTilesARowOf300) {
  struct Case {
    int rows;
    float height;
  };
  // The height is the row count rounded up, times 300: 7 tiles need 3 rows (900), 6 need 2 (600)
  // and 1 needs 1 (300). With no products the height is left at the 77 from Grid().
  for (const Case c : {Case{7, 900}, Case{6, 600}, Case{1, 300}, Case{0, 77}}) {
    SCOPED_TRACE(c.rows);
    // The catalogue is read once per run: these lists stand in for its products.
    std::vector<GeneralProductItemData> products(static_cast<size_t>(c.rows));
    GeneralProductList* grid = Grid();
    // No frame runs in this test, so the size and the tiles checked below come from this call
    // alone and not from the fill at start.
    grid->UpdataList(products);
    EXPECT_EQ(grid->Content->sizeDelta(), engine::Vec2(900, c.height));
    EXPECT_EQ(grid->Content->gameObject().childCount(), static_cast<size_t>(c.rows));
    // The grid sits on the canvas object, so this removes the canvas with its content and tiles at
    // once, and the next case begins without them.
    engine::Object::DestroyImmediate(&grid->gameObject());
  }
}

TEST_F(ShopTiles, ATileShowsItsProductAndARefillReplacesTheTiles) {
  Catalogue(2, "0.125", 1200);
  GeneralProductList* grid = Grid();
  Frames(1);  // it fills when it starts
  ASSERT_EQ(grid->tileCount(), 2u);
  const auto tiles = grid->Content->gameObject().GetComponentsInChildren<GeneralProductLisItem>();
  ASSERT_EQ(tiles.size(), 2u);
  const GeneralProductLisItem& second = *tiles[1];
  EXPECT_EQ(second.product()->ProductId, 1);
  EXPECT_EQ(second.ProductTitle->text(), "T1");
  // The tile keeps all three decimals of the row, where WebPayManager::GetPrice would shorten
  // 0.125 to "0.12".
  EXPECT_EQ(second.Price->text(), "$0.125") << "the row's own price, not the good's";
  // The tile prints the bare number, without the plus sign and thousands comma that the dialogs
  // use.
  EXPECT_EQ(second.PropCount->text(), "1200");
  EXPECT_EQ(
      second.PropCount->gameObject().FindChild("shadow")->GetComponent<engine::Label>()->text(),
      "1200");
  EXPECT_EQ(tiles[0]->gameObject().localScale(), engine::Vec3(1, 1, 1));

  grid->UpdataList();
  // The frame lets the removal of the old tiles finish before the children are counted.
  Frames(1);
  EXPECT_EQ(grid->Content->gameObject().childCount(), 2u) << "no second set of tiles";

  // Without a template nothing is made.
  GeneralProductList* bare = Grid(false);
  bare->UpdataList();
  EXPECT_EQ(bare->Content->gameObject().childCount(), 0u);
  EXPECT_EQ(bare->Content->sizeDelta(), engine::Vec2(900, 77));
}

TEST_F(ShopTiles, TheWebShopListsCountsAndTheTestTypesOnlyToast) {
  // Called for its change of root; the file it writes is replaced at once. Catalogue gives each
  // row the same count, and this test needs two different ones.
  Catalogue(0);
  std::ofstream(std::filesystem::path(engine::Resources::Root()) / "ShopItem.json")
      << "[" + Row(0, "1", -1) + "," + Row(1, "2", 12345) + "]";
  ShopDialog* dialog = ShopDialog::OpenDialog();
  ASSERT_NE(dialog, nullptr);
  auto* list = dynamic_cast<engine::gui::ListView*>(dialog->contentPane()->GetChild("itemList"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->numItems(), 2);
  auto count = [list](size_t i) {
    return dynamic_cast<engine::gui::Panel*>(list->GetChildAt(i))->GetChild("count")->text();
  };
  EXPECT_EQ(count(0), "+∞");
  EXPECT_EQ(count(1), "+12,345");

  // The number of children before the click is also the index at which the new toast appears,
  // which is why the size is asserted before GetChildAt(before) is used.
  const size_t before = STopUILayer::instance().numChildren();
  const ShopGoodItem test(2, 5, 1, 1, "x", "ui://UserLogin/x", 1);
  dialog->ClickShopItem(test, *list->GetChildAt(0));
  ASSERT_EQ(STopUILayer::instance().numChildren(), before + 1);
  EXPECT_EQ(STopUILayer::instance().GetChildAt(before)->text(), "。。。。。Test。。。。。");
}

TEST_F(ShopTiles, ThePayRewardShowsTheGoodsCountAndClosesOnceAfterTwoSeconds) {
  Catalogue(0);
  std::ofstream(std::filesystem::path(engine::Resources::Root()) / "ShopItem.json")
      << "[" + Row(0, "1", -1) + "," + Row(1, "2", 12345) + "]";
  struct Case {
    int id;
    const char* text;
  };
  for (const Case c : {Case{0, "+∞"}, Case{1, "+12,345"}}) {
    SCOPED_TRACE(c.id);
    // The only argument is the product id. The dialog finds the count and the picture through it
    // in the catalogue.
    const SDialog::Args args{c.id};
    WebPayRewardDialog* dialog = WebPayRewardDialog::OpenDialog(&args);
    ASSERT_NE(dialog, nullptr);
    engine::gui::Panel* content = dialog->contentPane();
    EXPECT_EQ(content->GetChild("reward1")->text(), c.text);
    EXPECT_EQ(content->GetChild("reward2")->text(), c.text);
    EXPECT_EQ(content->GetChild("icon")->icon(), "ui://UserLogin/gem_pack1");
    EXPECT_FALSE(content->GetChild("btnClaim")->visible());
    EXPECT_EQ(content->GetController("icon")->selectedPage(), "hf");
    // The two checks close in on the two seconds: still open at 1.9 s, gone at 2.1 s.
    Seconds(1.9);
    EXPECT_TRUE(WebPayRewardDialog::isShowing());
    Seconds(0.2);
    EXPECT_FALSE(WebPayRewardDialog::isShowing());
    // One more second runs so that anything left over from the closed dialog happens before the
    // next case opens its own.
    Seconds(1);
  }
}

}  // namespace
