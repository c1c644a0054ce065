/*
 * Fills a grid with one tile per store product and sizes the scroll content to fit. The list
 * copies the template, hands each copy its product through SetData and remembers it for the next
 * refill. A tile keeps its own copy of the product, and its buy button passes that product's id to
 * WebPayManager.
 */
#include "shell/account/GeneralProductList.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "shell/account/WebPayManager.h"
#include "shell/framework/Util.h"

void GeneralProductLisItem::SetData(const GeneralProductItemData* product) {
  if (product == nullptr) {
    engine::Log::Info("empty");
    return;
  }
  // Kept as a copy because BuyItem runs on a later click, when the caller's pointer may no longer
  // be valid.
  _product = *product;
  // An empty title leaves the template's own text in place; description and picture work the same
  // way.
  if (engine::Label* title = ProductTitle.get(); title && !product->ProductTitle.empty()) {
    title->SetText(product->ProductTitle);
  }
  if (engine::Label* text = ProductDescribe.get(); text && !product->ProductDescribe.empty()) {
    text->SetText(product->ProductDescribe);
  }
  if (engine::Label* price = Price.get()) price->SetText("$" + Util::Text(product->Price));
  if (engine::Image* image = propIma.get(); image && !product->ItemImageName.empty()) {
    image->SetSprite("ima/" + product->ItemImageName);
  }
  if (engine::Label* count = PropCount.get()) {
    const std::string text = std::to_string(product->propCount);
    count->SetText(text);
    for (engine::Label* inner : count->gameObject().GetComponentsInChildren<engine::Label>(true)) {
      inner->SetText(text);
    }
  }
  // SetData can run again on the same tile; without the flag each run would add a handler and one
  // click would request several payments.
  if (engine::Button* buy = Buy.get(); buy && !_buyBound) {
    _buyBound = true;
    buy->onClick.Add([this] { BuyItem(); });
  }
}

void GeneralProductLisItem::BuyItem() {
  if (_product) WebPayManager::Instance().RequestPay(_product->ProductId);
}

void GeneralProductList::UpdataList() { UpdataList(GameConfig::GeneralProductItemDatas()); }

void GeneralProductList::UpdataList(const std::vector<GeneralProductItemData>& products) {
  engine::RectTransform* content = Content.get();
  // Returns before the old tiles are destroyed, so an empty product list leaves the last fill on
  // screen.
  if (Item.empty() || content == nullptr || products.empty()) return;
  for (const engine::Ref<engine::Object>& tile : _tiles) {
    // A tile destroyed elsewhere reads as null here and is skipped.
    if (engine::Object* live = tile.get()) engine::Object::Destroy(live);
  }
  _tiles.clear();
  for (const GeneralProductItemData& product : products) {
    engine::Object* copy = engine::Resources::Instantiate(Item);
    if (copy == nullptr) return;
    _tiles.emplace_back(copy);
    if (auto* tile = copy->GetComponent<GeneralProductLisItem>()) tile->SetData(&product);
    copy->SetParent(&content->gameObject(), false);
    copy->SetLocalScale({1, 1, 1});
    copy->SetLocalPosition({0, 0, 0});
  }
  // Rounds up to whole rows: 7 products give (7 + 3 - 1) / 3 = 3 rows and a height of 900, while 6
  // give 2 rows and 600.
  const int rows = (static_cast<int>(products.size()) + kColumns - 1) / kColumns;
  content->SetSizeDelta({content->sizeDelta().x, kRowHeight * static_cast<float>(rows)});
}

const std::vector<GeneralProductItemData>& GameConfig::GeneralProductItemDatas() {
  return Util::GetShopItemData();
}
