// Util's shop catalogue: the rows and the two views built from them.
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/resources/Resources.h"
#include "shell/framework/Util.h"

namespace {

// What has been built so far in this run. A null pointer means not built yet, while an empty
// container means built with nothing in it.
struct Catalogue {
  std::unique_ptr<std::map<int, ShopItemRow>> rows;
  std::unique_ptr<std::vector<GeneralProductItemData>> products;
  std::unique_ptr<std::vector<ShopGoodItem>> goods;
};

Catalogue& State() { return engine::RunState<Catalogue>(); }

// The rows in product-id order, telling once per build about ids that do not run 0, 1, 2...
template <class Make>
void EachRowInOrder(const char* view, Make make) {
  // The first view asked for loads the rows. If loading fails, rows stays null and make is not
  // called.
  if (!State().rows) Util::ShopItemInit();
  if (!State().rows) return;
  int expected = 0;
  for (const auto& [id, row] : *State().rows) {
    // Ids 0, 1, 3 give one warning, "no product 2", and row 3 is still handed on. Counting then
    // resumes at 4, so a gap is told once.
    if (id != expected)
      engine::Log::Warning(std::string("Shop catalogue: no product ") + std::to_string(expected) +
                           " for the " + view + "; the ids go on at " + std::to_string(id));
    make(row);
    expected = id + 1;
  }
}

}  // namespace

// Does not load anything: null until ShopItemInit has succeeded.
const std::map<int, ShopItemRow>* Util::ShopItemCfg() { return State().rows.get(); }

// The stored rows are replaced only at the very end, so a failed load keeps the earlier ones.
void Util::ShopItemInit() {
  std::optional<std::string> text = engine::Resources::LoadText("ShopItem");
  if (!text) {
    engine::Log::Warning("Failed to load the shop catalogue: no resource 'ShopItem'");
    return;
  }
  std::vector<ShopItemRow> parsed;
  try {
    parsed = ShopItemCfg::Parse(*text);
  } catch (const std::runtime_error& e) {
    engine::Log::Warning(std::string("Failed to read the shop catalogue 'ShopItem': ") + e.what());
    return;
  }
  auto rows = std::make_unique<std::map<int, ShopItemRow>>();
  for (ShopItemRow& row : parsed) {
    // Copied out first, because the warning needs the id after the row has been handed over by
    // move.
    const int id = row.ProductId;
    if (!rows->emplace(id, std::move(row)).second)
      engine::Log::Warning("Shop catalogue: product " + std::to_string(id) +
                           " is listed twice; the later row is skipped");
  }
  State().rows = std::move(rows);
}

const std::vector<GeneralProductItemData>& Util::GetShopItemData() {
  if (!State().products) {
    State().products = std::make_unique<std::vector<GeneralProductItemData>>();
    EachRowInOrder("store products", [](const ShopItemRow& row) {
      State().products->push_back(GeneralProductItemData::FromRow(row));
    });
  }
  return *State().products;
}

const std::vector<ShopGoodItem>& Util::GetShopGoodItem() {
  if (!State().goods) {
    State().goods = std::make_unique<std::vector<ShopGoodItem>>();
    // Rounding clears the float's error: 4.99 is held as about 4.98999977, which becomes 499
    // hundredths and then 4.99 as a double.
    EachRowInOrder("web-shop goods", [](const ShopItemRow& row) {
      // Two decimals, halves to even (the default rounding mode).
      const double price = std::nearbyint(static_cast<double>(row.Price) * 100) / 100;
      State().goods->emplace_back(0, row.ProductId, row.propCount, price, row.FGuiItemUrl,
                                  "ui://UserLogin/" + row.FGuiItemUrl, row.itemType);
    });
  }
  return *State().goods;
}
