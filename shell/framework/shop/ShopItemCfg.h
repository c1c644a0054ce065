#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// One product of the shop catalogue (the resource "ShopItem", a JSON array of these objects; the
// members are named as the fields).
struct ShopItemRow {
  int ProductId = 0;
  std::string ProductTitle;
  std::string IapProductId;  // the platform store's id
  float Price = 0;           // US dollars
  std::string PriceType;
  int propCount = 0;  // rubies given; -1 is unlimited
  std::string ProductDescribe;
  std::string FGuiItemUrl;    // icon in the UI package "UserLogin"
  std::string ItemImageName;  // sprite under "ima/"
  int itemType = 0;           // item kind sent with the pay link
};

// The catalogue by product id. The one in use is Util::ShopItemCfg(); this class's own static
// table is kept for callers that deserialise a catalogue themselves.
class ShopItemCfg final {
 public:
  using Row = ShopItemRow;

  // Rows in array order; throws std::runtime_error for a text that is not an array of rows.
  static std::vector<Row> Parse(std::string_view json);

  static void Deserialize(std::string_view json);
  static void ClearData();
  static const Row* FindByINDEX(int productId);
  static const std::map<int, Row>& GetDic();
};
