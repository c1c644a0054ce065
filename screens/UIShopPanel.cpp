/*
 * Runs the shop page: it builds two chest tiles, sells the chests and passes the rewards to a
 * controller that reveals them. Init has to come first, since it stores the chest manager and
 * makes the tiles and the controller that the other methods use. A press on a tile comes back here
 * through a click handler, and BuyPremium then checks the limit, takes the price, redeems the
 * chest and grants its rewards. Product boxes are filled from the catalog rows, with the store's
 * prices added for rubies.
 */
#include "screens/UIShopPanel.h"

#include <vector>

#include "engine/resources/Resources.h"
#include "engine/storage/StoredSettings.h"
#include "foundation/App.h"
#include "foundation/tables/ChestConfig.h"
#include "foundation/tables/ShopProductCatalog.h"
#include "foundation/tables/ShopProductConfig.h"
#include "foundation/utils/DateTime.h"
#include "foundation/utils/Extensions.h"
#include "progression/ChestData.h"
#include "progression/InAppManager.h"
#include "progression/Player.h"
#include "progression/PlayerChestManager.h"
#include "progression/PlayerLootManager.h"
#include "progression/PlayerRewardManager.h"
#include "progression/Reward.h"
#include "progression/RewardFactory.h"
#include "screens/MenuEvents.h"
#include "screens/UIGameButton.h"
#include "screens/UIMenuStack.h"
#include "screens/UIPageKit.h"
#include "screens/UIRewardsController.h"
#include "screens/UIShopPanelBox.h"
#include "screens/UIShopPanelBoxChest.h"

UIShopPanel::UIShopPanel(const Fields& f)
    : _closeButton(f.closeButton),
      _viewportContent(f.viewportContent),
      _chestContent(f.chestContent),
      _rubiesContent(f.rubiesContent),
      _coinsContent(f.coinsContent) {}

UIShopPanel::~UIShopPanel() = default;

void UIShopPanel::Init(PlayerChestManager& chestManager) {
  // Set before the tiles are made, because CreateChestTile uses the manager without a null test.
  _chestManager = &chestManager;
  if (UIGameButton* close = _closeButton.get()) {
    Extensions::OnClick(*close, this, &UIShopPanel::OnCloseButtonClicked);
    close->ActivateOnBackKey();
  }
  _menuRewardController = UIRewardsController::Create();
  LoadFreeRubiesProfile();
  _chestPremium1 =
      CreateChestTile(kPremium1, kPremium1Picture, &UIShopPanel::OnPremium1ButtonClicked);
  _chestPremium2 =
      CreateChestTile(kPremium2, kPremium2Picture, &UIShopPanel::OnPremium2ButtonClicked);
  UpdateContent();
  RefreshRubies();
  RefreshCoins();
}

// Returns null when the template cannot be made or has no chest component; the page then works
// without that tile.
UIShopPanelBoxChest* UIShopPanel::CreateChestTile(const char* chestId, const char* picture,
                                                  void (UIShopPanel::*onClick)()) {
  engine::Object* o = engine::Resources::Instantiate(UIShopPanelBoxChest::kTemplate);
  UIShopPanelBoxChest* tile = o ? o->GetComponent<UIShopPanelBoxChest>() : nullptr;
  if (!tile) return nullptr;
  tile->Init(_chestManager->GetChestData(chestId), picture);
  if (UIGameButton* button = tile->Button()) Extensions::OnClick(*button, this, onClick);
  if (engine::RectTransform* content = _chestContent.get())
    o->SetParent(&content->gameObject(), false);
  return tile;
}

void UIShopPanel::LoadFreeRubiesProfile() {
  // The date is filled in first, so a player with no stored record gets the present UTC time as
  // ConsumedDate.
  _freeRubiesProfile = FreeRubiesProfile{};
  _freeRubiesProfile.ConsumedDate.Time = DateTime::UtcNow();
  engine::StoredSettings& settings = engine::Settings();
  // A text that is not the record's JSON is reported by the reader and leaves the new record.
  if (settings.HasKey(FreeRubiesProfile::kKey)) {
    // Read into a copy: if Load fails halfway, whatever it has already written is thrown away with
    // the copy.
    FreeRubiesProfile loaded = _freeRubiesProfile;
    if (loaded.Load(settings.GetString(FreeRubiesProfile::kKey))) _freeRubiesProfile = loaded;
  }
}

void UIShopPanel::SaveFreeRubiesProfile() {
  engine::Settings().SetString(FreeRubiesProfile::kKey, _freeRubiesProfile.ToJson());
}

void UIShopPanel::OnPush() {
  RefreshRubies();
  RefreshCoins();
  UpdateContent();
  UIMenuPage::OnPush();
}

void UIShopPanel::OnCloseButtonClicked() {
  if (UIMenuStack::Instance().Peek() == this) Hide();
}

void UIShopPanel::OnPremium1ButtonClicked() { BuyPremium(kPremium1); }
void UIShopPanel::OnPremium2ButtonClicked() { BuyPremium(kPremium2); }

// An opening is refused once OpenedCount reaches Max: with a Max of 3, counts 0, 1 and 2 may go
// on, while 3 returns before anything is paid.
void UIShopPanel::BuyPremium(const char* chestId) {
  Player* player = UIPageKit::ThePlayer();
  if (!_chestManager || !player || !App::IsCreated()) return;
  std::shared_ptr<ChestData> chest = _chestManager->GetChestData(chestId);
  if (!chest) return;
  // Check, pay, act: a refused payment must neither count an opening nor announce one.
  if (chest->OpenedCount() >= chest->Config().Max) return;
  const LootProfile price = chest->GetPrice();
  if (!player->LootManager().TryExpense(price.LootId, price.Amount, CurrencyReason::chestPremium))
    return;
  if (!_chestManager->RedeemChest(*chest)) return;
  RewardFactory* factory = App::Instance().RewardFactory();
  std::vector<std::unique_ptr<Reward>> rewards;
  if (factory)
    for (const std::string& rewardId : chest->Config().RewardIds) {
      std::unique_ptr<Reward> reward = factory->Create(rewardId);
      if (!reward) continue;
      // Redeem needs the pointer while this function still owns the reward; the push_back below
      // moves it away and leaves reward null.
      player->RewardManager().Redeem(reward.get(), CurrencyReason::chestPremium);
      rewards.push_back(std::move(reward));
    }
  // The rewards are granted by now, so a missing controller costs the reveal and not the rewards.
  if (UIRewardsController* controller = _menuRewardController.get())
    controller->Show(std::move(rewards), nullptr);
}

void UIShopPanel::UpdateContent() {
  if (UIShopPanelBoxChest* tile = _chestPremium1.get()) tile->UpdateContent();
  if (UIShopPanelBoxChest* tile = _chestPremium2.get()) tile->UpdateContent();
}

void UIShopPanel::RefreshProducts() {
  RefreshRubies();
  RefreshCoins();
}

void UIShopPanel::RefreshRubies() {
  if (_productBoxes.empty()) return;
  const std::vector<const ShopProductConfig*> rows =
      ShopProductCatalog::GetProductConfigs(ShopProductType::Rubies);
  std::vector<std::string> ids;
  for (const ShopProductConfig* row : rows) ids.push_back(row->IAPId);
  // Without the in-app manager the product list is empty and no store price is found, but the rest
  // of each box is still filled.
  const std::vector<engine::StoreProduct> products = InAppManager::IsCreated()
                                                         ? InAppManager::Instance().GetProducts(ids)
                                                         : std::vector<engine::StoreProduct>{};
  for (const ShopProductConfig* row : rows) {
    // A lookup with [] would add an empty entry for each row without a box, and the empty() test
    // above would then stop working.
    auto it = _productBoxes.find(row->Id);
    UIShopPanelBox* tile = it == _productBoxes.end() ? nullptr : it->second.get();
    if (!tile) continue;
    std::string price;
    // The loop does not stop at a match, so the last product with this id sets the price. A row
    // with an empty IAPId matches nothing.
    for (const engine::StoreProduct& product : products)
      if (!row->IAPId.empty() && product.definitionId == row->IAPId)
        price = product.localizedPriceString;
    if (row->Id == ShopProductCatalog::WatchVideoRubiesProductId) {
      // The Description stands in for the price on this row. The font must be set before
      // UpdateProduct, which drops the characters that the label's font lacks.
      tile->SetPriceFont(kVideoFont, kVideoMaterial);
      price = row->Description;
    }
    tile->UpdateProduct(price, LootProfile::FormatAmount(row->Amount), row->ImagePath,
                        Extensions::ToColor(kRubiesColor), row->Bonus);
  }
}

void UIShopPanel::RefreshCoins() {
  for (const ShopProductConfig* row :
       ShopProductCatalog::GetProductConfigs(ShopProductType::Coins)) {
    auto it = _productBoxes.find(row->Id);
    UIShopPanelBox* tile = it == _productBoxes.end() ? nullptr : it->second.get();
    if (!tile) continue;
    // Coin packs are priced in loot, so the text comes from the row and needs no store lookup.
    tile->UpdateProduct(LootProfile::Create(row->PriceLootId, row->PriceLootAmount).ToString(),
                        LootProfile::FormatAmount(row->Amount), row->ImagePath,
                        Extensions::ToColor(kCoinsColor), row->Bonus);
  }
}

void UIShopPanel::OnProductClicked(const ShopProductConfig& productConfig) {
  Player* player = UIPageKit::ThePlayer();
  if (!player || !App::IsCreated()) return;
  if (!player->LootManager().TryExpense(productConfig.PriceLootId, productConfig.PriceLootAmount,
                                        CurrencyReason::shop)) {
    if (MenuEvents* events = App::Instance().MenuEvents())
      events->OnTextOverlayRequested(kNotEnoughRubies, {0, 300, 0});
    return;
  }
  RewardFactory* factory = App::Instance().RewardFactory();
  std::unique_ptr<Reward> reward = factory ? factory->Create(productConfig.RewardId) : nullptr;
  if (!reward) return;
  player->RewardManager().Redeem(reward.get(), CurrencyReason::shop);
  std::vector<std::unique_ptr<Reward>> rewards;
  rewards.push_back(std::move(reward));
  if (UIRewardsController* controller = _menuRewardController.get())
    controller->Show(std::move(rewards), nullptr);
}

UIShopPanelBox* UIShopPanel::CreateProductBox(const ShopProductConfig& product) {
  engine::Object* o = engine::Resources::Instantiate(UIShopPanelBox::kTemplate);
  UIShopPanelBox* tile = o ? o->GetComponent<UIShopPanelBox>() : nullptr;
  // Init returns the box itself, so this is the tile's own address; null means that the template
  // or its component was missing.
  return tile ? &tile->Init(&product) : nullptr;
}

int UIShopPanel::GetCoinsPackRewardAmount(const ShopProductConfig& config) { return config.Amount; }
