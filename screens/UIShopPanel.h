#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "progression/FreeRubiesProfile.h"
#include "screens/UIMenuPage.h"

struct ShopProductConfig;
class PlayerChestManager;
class UIGameButton;
class UIRewardsController;
class UIShopPanelBox;
class UIShopPanelBoxChest;

// The shop: two premium chests bought for rubies, opened at once and revealed through the
// page's own reward controller. It also carries the product lists (none is ever filled) and
// loads the free-rubies record.
class UIShopPanel final : public UIMenuPage {
 public:
  static constexpr const char* kTemplate = "UI/ShopPanel";
  static constexpr const char* kPremium1 = "chestPremium1";
  static constexpr const char* kPremium2 = "chestPremium2";
  static constexpr const char* kPremium1Picture = "UI/UI_shop_chest02";
  static constexpr const char* kPremium2Picture = "UI/UI_shop_chest03";
  static constexpr const char* kRubiesColor = "#FF3346FF";
  static constexpr const char* kCoinsColor = "#FF8E02FF";
  static constexpr const char* kVideoFont =
      "Fonts & Materials/FiraSansExtraCondensed-ExtraBold SDF";
  static constexpr const char* kVideoMaterial =
      "Fonts & Materials/FiraSansExtraCondensed-ExtraBold SDF - NoOutline";
  static constexpr const char* kNotEnoughRubies = "You don't have enough rubies";

  struct Fields {
    UIGameButton* closeButton = nullptr;
    engine::RectTransform* viewportContent = nullptr;
    engine::RectTransform* chestContent = nullptr;
    engine::RectTransform* rubiesContent = nullptr;
    engine::RectTransform* coinsContent = nullptr;
  };
  UIShopPanel() = default;
  explicit UIShopPanel(const Fields& fields);
  ~UIShopPanel() override;

  // Once, by the home panel as it is made: the reward controller, the free-rubies record and
  // the two chest tiles.
  void Init(PlayerChestManager& chestManager);
  void OnPush() override;
  // Only while the page is the top.
  void OnCloseButtonClicked();
  void OnPremium1ButtonClicked();
  void OnPremium2ButtonClicked();
  void UpdateContent();
  void RefreshProducts();
  void RefreshRubies();
  void RefreshCoins();
  // Buys a coin pack with rubies; nothing calls it.
  void OnProductClicked(const ShopProductConfig& productConfig);
  UIShopPanelBox* CreateProductBox(const ShopProductConfig& product);
  static int GetCoinsPackRewardAmount(const ShopProductConfig& config);
  void LoadFreeRubiesProfile();
  // Nothing calls it: the record is only ever read.
  void SaveFreeRubiesProfile();
  void RefreshFreeRubiesButton() {}
  void RegisterEvents() {}
  void UnRegisterEvents() {}

  UIShopPanelBoxChest* chestPremium1() const { return _chestPremium1.get(); }
  UIShopPanelBoxChest* chestPremium2() const { return _chestPremium2.get(); }
  UIRewardsController* rewardController() const { return _menuRewardController.get(); }
  const FreeRubiesProfile& freeRubiesProfile() const { return _freeRubiesProfile; }

 private:
  void BuyPremium(const char* chestId);
  UIShopPanelBoxChest* CreateChestTile(const char* chestId, const char* picture,
                                       void (UIShopPanel::*onClick)());

  engine::Ref<UIGameButton> _closeButton;
  engine::Ref<engine::RectTransform> _viewportContent, _chestContent, _rubiesContent, _coinsContent;
  engine::Ref<UIRewardsController> _menuRewardController;
  engine::Ref<UIShopPanelBox> _freeRubiesShopBox;
  PlayerChestManager* _chestManager = nullptr;
  FreeRubiesProfile _freeRubiesProfile;
  engine::Ref<UIShopPanelBoxChest> _chestPremium1, _chestPremium2;
  std::map<std::string, engine::Ref<UIShopPanelBox>> _productBoxes;
};
