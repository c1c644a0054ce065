#pragma once

#include "shell/framework/SDialogX.h"
#include "shell/framework/shop/ShopGoodItem.h"

// The web shop: one item per web-shop good with its count and a buy button. Types 0 and 1 start
// web pay; 2 and 3 only show the test toast.
class ShopDialog final : public SDialogX<ShopDialog> {
 public:
  static constexpr const char* kShortName = "ShopDialog";
  static constexpr const char* kTestTip = "。。。。。Test。。。。。";
  static constexpr float kBuyClickInterval = 1;
  static constexpr int kOpenGoodId = 99;

  void ClickShopItem(const ShopGoodItem& good, engine::gui::Widget& item);

 protected:
  void OnConstruct() override { SetContentWith("UserLogin", "商店页面", FixMode::Center); }
  void OnInit() override {}
  void OnEnter() override;
  void OnExit() override {}
  void InitTouchListener() override;

 private:
  void BuyItem();
  void onSuccessPurchaser();
};
