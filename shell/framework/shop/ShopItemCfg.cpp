/*
 * Turns the catalogue's JSON text into rows. Parse only returns them, while Deserialize also files
 * them by product id in a static table that the lookups read.
 */
#include "shell/framework/shop/ShopItemCfg.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

std::map<int, ShopItemRow>& IdMap() {
  static std::map<int, ShopItemRow> map;
  return map;
}

// A field that is absent or null keeps the row's default; a value of an incompatible type throws,
// which Parse passes on as std::runtime_error.
template <class T>
void Take(const nlohmann::json& row, const char* name, T& field) {
  if (auto it = row.find(name); it != row.end() && !it->is_null()) field = it->get<T>();
}

}  // namespace

std::vector<ShopItemRow> ShopItemCfg::Parse(std::string_view json) {
  nlohmann::json parsed;
  try {
    parsed = nlohmann::json::parse(json);
  } catch (const nlohmann::json::exception& e) {
    // The library's exceptions do not derive from std::runtime_error, so callers catching that
    // type need this translation.
    throw std::runtime_error(e.what());
  }
  if (!parsed.is_array()) throw std::runtime_error("the catalogue is not a JSON array");
  std::vector<Row> rows;
  try {
    for (const nlohmann::json& item : parsed) {
      if (!item.is_object()) throw std::runtime_error("a catalogue row is not a JSON object");
      Row row;
      Take(item, "ProductId", row.ProductId);
      Take(item, "ProductTitle", row.ProductTitle);
      Take(item, "IapProductId", row.IapProductId);
      Take(item, "Price", row.Price);
      Take(item, "PriceType", row.PriceType);
      Take(item, "propCount", row.propCount);
      Take(item, "ProductDescribe", row.ProductDescribe);
      Take(item, "FGuiItemUrl", row.FGuiItemUrl);
      Take(item, "ItemImageName", row.ItemImageName);
      Take(item, "itemType", row.itemType);
      rows.push_back(std::move(row));
    }
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(e.what());
  }
  return rows;
}

void ShopItemCfg::Deserialize(std::string_view json) {
  // Parsing finishes before the table is touched. Rows are added to those present and an id
  // already there keeps its old row, so replacing a catalogue takes ClearData first.
  for (Row& row : Parse(json)) IdMap().emplace(row.ProductId, std::move(row));
}

void ShopItemCfg::ClearData() { IdMap().clear(); }

// The pointer leads into the table and is valid until ClearData.
const ShopItemRow* ShopItemCfg::FindByINDEX(int productId) {
  const auto found = IdMap().find(productId);
  return found == IdMap().end() ? nullptr : &found->second;
}

const std::map<int, ShopItemRow>& ShopItemCfg::GetDic() { return IdMap(); }
