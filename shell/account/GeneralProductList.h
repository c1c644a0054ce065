#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "shell/framework/shop/GeneralProductItemData.h"

namespace engine {
class Button;
class Image;
class Label;
class RectTransform;
}  // namespace engine

// A product tile: its texts, picture and buy button, each optional. Buying starts web pay.
class GeneralProductLisItem final : public engine::Component {
 public:
  engine::Ref<engine::Label> ProductTitle;
  engine::Ref<engine::Label> ProductDescribe;
  engine::Ref<engine::Label> Price;
  engine::Ref<engine::Label> PropCount;  // its own text and every text below it
  engine::Ref<engine::Image> propIma;
  engine::Ref<engine::Button> Buy;

  // Null logs "empty" and shows nothing.
  void SetData(const GeneralProductItemData* product);
  void BuyItem();
  const std::optional<GeneralProductItemData>& product() const { return _product; }

 private:
  std::optional<GeneralProductItemData> _product;
  bool _buyBound = false;
};

// The product grid: one copy of the tile template `Item` (a resource template path) per store
// product under `Content`, three to a row of 300 units; filled once, when it starts.
class GeneralProductList final : public engine::Component {
 public:
  static constexpr float kRowHeight = 300;
  static constexpr int kColumns = 3;

  std::string Item;
  engine::Ref<engine::RectTransform> Content;

  void Start() override { UpdataList(); }
  void UpdataList();
  // A refill replaces the tiles of the last fill.
  void UpdataList(const std::vector<GeneralProductItemData>& products);
  size_t tileCount() const { return _tiles.size(); }

 private:
  std::vector<engine::Ref<engine::Object>> _tiles;
};

// The shop's fixed values; only the store product list is read at run time.
class GameConfig final {
 public:
  static constexpr int ProductId = 21037;
  static constexpr bool IapTest = false;
  static constexpr bool IapModel = false;
  static const std::vector<GeneralProductItemData>& GeneralProductItemDatas();
};
