/*
 * Builds the shop page and its tiles. Each tile builder turns its root into a button, adds
 * pictures and labels, collects them by path into a Fields struct and adds the tile's component
 * last. The page builder leaves the chest, ruby and coin containers empty and hands them to
 * UIShopPanel. Child names and Find paths have to match, since a wrong path yields just a warning
 * and a null field; objects fetched with FindChild do not go through that check.
 */
#include "screens/templates/ShopTemplates.h"

#include <string>

#include "engine/resources/Resources.h"
#include "engine/ui/LayoutGroup.h"
#include "screens/UIBadge.h"
#include "screens/UIChestBox.h"
#include "screens/UIGameButton.h"
#include "screens/UIGameButtonStyle.h"
#include "screens/UIShopPanel.h"
#include "screens/UIShopPanelBox.h"
#include "screens/UIShopPanelBoxChest.h"
#include "screens/templates/PageParts.h"
#include "screens/templates/TemplateParts.h"

namespace ShopTemplates {
namespace {

using namespace TemplateParts;
using namespace PageParts;
using engine::Color;
using engine::Image;
using engine::Label;
using engine::Object;
using engine::RectTransform;
using engine::Vec2;

// Also the cell size of the page's chest grid, so changing it affects both the tile and the page
// layout.
constexpr Vec2 kChestTileSize{480, 660};
constexpr Color kTileColor{0.98f, 0.95f, 0.90f, 1};
constexpr Color kPriceColor{0.20f, 0.62f, 0.32f, 1};
// The f suffix keeps the division in floating point; 49 / 255 in integers would be 0.
constexpr Color kTextDark{49 / 255.f, 74 / 255.f, 87 / 255.f, 1};

// The label starts empty and is returned, so a caller with a fixed text can set it at once, as
// "READY!" does.
Label* DarkText(Object& parent, std::string name, Vec2 size, Vec2 pos, float fontSize) {
  Label* label = Words(*Rect(parent, std::move(name), size, pos), "", fontSize, kMaterialNoOutline);
  label->SetColor(kTextDark);
  return label;
}

// The tile's own button on its root, over its background.
void TileButton(Object& root, Vec2 size) {
  RectTransform* rt = RectTransform::Of(root);
  // Only the size is set; the position is left to whoever places the tile.
  rt->SetSizeDelta(size);
  Fill(*rt, kTileColor);
  // The style goes before the button, which looks for it when it wakes. Unlike
  // TemplateParts::Button, no "Label" child is made, as each tile brings its own texts.
  root.AddComponent<UIGameButtonStyle>();
  root.AddComponent<UIGameButton>();
}

void BuildShopChestBox(Object& root) {
  TileButton(root, kChestTileSize);
  Art(root, "Picture", {380, 300}, {0, 150}, "");
  DarkText(root, "Cards", {420, 60}, {0, -40}, 52);
  DarkText(root, "Reward1", {420, 60}, {0, -110}, 48);
  DarkText(root, "Reward2", {420, 60}, {0, -170}, 48);
  RectTransform* bar = Rect(root, "PriceBar", {400, 90}, {0, -260});
  // The bar is no raycast target, so a tap on it reaches the tile's own image and button.
  Fill(*bar, kPriceColor)->SetRaycastTarget(false);
  // Price and Claim both fill the whole bar, so they overlap if both show text at once.
  Words(*Stretched(bar->gameObject(), "Price"), "", 56);
  Words(*Stretched(bar->gameObject(), "Claim"), "", 56);
  Words(*Rect(root, "Timer", {400, 60}, {0, 270}), "", 44);
  Badge(root, "Badge", {210, 300});

  const std::string_view t = kShopChestBox;
  UIShopPanelBoxChest::Fields f;
  f.cardAmountText = Find<Label>(root, t, "Cards", "_cardAmountText");
  f.reward1Text = Find<Label>(root, t, "Reward1", "_reward1Text");
  f.reward2Text = Find<Label>(root, t, "Reward2", "_reward2Text");
  f.priceText = Find<Label>(root, t, "PriceBar/Price", "_priceText");
  f.claimText = Find<Label>(root, t, "PriceBar/Claim", "_claimText");
  f.timerText = Find<Label>(root, t, "Timer", "_timerText");
  f.productImage = Find<Image>(root, t, "Picture", "_productImage");
  // The empty path makes Find use the root itself, whose image is the fill from TileButton.
  f.backgroundImage = Find<Image>(root, t, "", "_backgroundImage");
  f.badge = Find<UIBadge>(root, t, "Badge", "_badge");
  root.AddComponent<UIShopPanelBoxChest>(f);
}

void BuildShopBox(Object& root) {
  TileButton(root, {320, 420});
  Art(root, "Picture", {240, 200}, {0, 80}, "");
  RectTransform* description = Rect(root, "Description", {300, 70}, {0, -60});
  // Shadow and Colored fill the same rect at the same font size, with Shadow first so that it lies
  // underneath. A change of text has to reach both labels, or the shadow shows the old words.
  Words(*Stretched(description->gameObject(), "Shadow"), "", 56, kMaterialNoOutline)
      ->SetColor({0, 0, 0, 0.4f});
  Words(*Stretched(description->gameObject(), "Colored"), "", 56);
  RectTransform* bar = Rect(root, "PriceBar", {280, 80}, {0, -160});
  Fill(*bar, kPriceColor)->SetRaycastTarget(false);
  Words(*Stretched(bar->gameObject(), "Price"), "", 48);
  // The right edge is at 100 + 70 = 170, so the badge sticks out 10 units past the tile's half
  // width of 160; its top, 180 + 30 = 210, meets the tile's top edge.
  RectTransform* badge = Rect(root, "BonusBadge", {140, 60}, {100, 180});
  Fill(*badge, kBadgeColor)->SetRaycastTarget(false);
  Words(*Stretched(badge->gameObject(), "Bonus"), "", 40);

  const std::string_view t = kShopBox;
  UIShopPanelBox::Fields f;
  f.priceText = Find<Label>(root, t, "PriceBar/Price", "_priceText");
  f.descriptionText = Find<Label>(root, t, "Description/Shadow", "_descriptionText");
  f.descriptionColoredText = Find<Label>(root, t, "Description/Colored", "_descriptionColoredText");
  f.bonusText = Find<Label>(root, t, "BonusBadge/Bonus", "_bonusText");
  f.productImage = Find<Image>(root, t, "Picture", "_productImage");
  // The field takes the whole badge object, fill and text together, rather than the label alone.
  f.bonusBadge = root.FindChild("BonusBadge");
  root.AddComponent<UIShopPanelBox>(f);
}

void BuildChestBox(Object& root) {
  TileButton(root, {400, 500});
  // Created before the chest so that it lies under it. The chest's lower edge, 90 - 130 = -40,
  // falls on the shadow's centre.
  Art(root, "Shadow", {300, 60}, {0, -40}, "UI/shadow");
  Art(root, "Chest", {300, 260}, {0, 90}, "");
  Art(root, "AdsIcon", {70, 70}, {150, 200}, "UI/iconVideo");
  RectTransform* timer = Rect(root, "TimerPanel", {360, 70}, {0, -110});
  DarkText(timer->gameObject(), "Timer", {360, 70}, {}, 44);
  // Same size and place as TimerPanel, so the two cover each other if both are shown. The
  // component gets both objects to switch between them.
  RectTransform* ready = Rect(root, "ReadyPanel", {360, 70}, {0, -110});
  DarkText(ready->gameObject(), "Ready", {360, 70}, {}, 44)->SetText("READY!");
  DarkText(root, "Count", {200, 50}, {120, -170}, 40);
  DarkText(root, "Price", {360, 70}, {0, -200}, 52);

  const std::string_view t = kChestBox;
  UIChestBox::Fields f;
  f.chestImage = Find<Image>(root, t, "Chest", "_chestImage");
  f.priceText = Find<Label>(root, t, "Price", "_priceText");
  f.timerText = Find<Label>(root, t, "TimerPanel/Timer", "_timerText");
  f.countText = Find<Label>(root, t, "Count", "_countText");
  f.timerPanel = root.FindChild("TimerPanel");
  f.readyPanel = root.FindChild("ReadyPanel");
  f.shadow = Find<Image>(root, t, "Shadow", "_shadow");
  f.adsIcon = Find<Image>(root, t, "AdsIcon", "_adsIcon");
  root.AddComponent<UIChestBox>(f);
}

void BuildShopPanel(Object& root) {
  Object& c = PageFrame(root, "SHOP");
  // Column returns the scrolled content object, which the paths below reach as
  // "MainContainer/Scroll/Content".
  RectTransform* content = Column(c, "Scroll", {1040, 1560}, {0, -90}, 40);
  Words(*Rect(content->gameObject(), "ChestsTitle", {1000, 90}), "CHESTS", 64, kMaterialNoOutline);
  // The height of 700 holds one row of 660; two rows with their spacing need 660 + 40 + 660 =
  // 1360.
  RectTransform* chests = Rect(content->gameObject(), "Chests", {1000, 700});
  auto* grid = chests->gameObject().AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = kChestTileSize;
  grid->spacing = {40, 40};
  grid->constraint = engine::GridConstraint::FixedColumnCount;
  // Two columns fill the width exactly: 480 + 40 + 480 = 1000.
  grid->constraintCount = 2;
  grid->childAlignment = engine::TextAnchor::UpperCenter;
  // Rubies and Coins start empty and with no height.
  Rect(content->gameObject(), "Rubies", {1000, 0});
  Rect(content->gameObject(), "Coins", {1000, 0});

  const std::string_view t = kShopPanel;
  UIShopPanel::Fields f;
  f.closeButton = Find<UIGameButton>(root, t, "MainContainer/CloseButton", "_closeButton");
  // The content and chest rects are still at hand, so they are passed directly and need no lookup.
  f.viewportContent = content;
  f.chestContent = chests;
  f.rubiesContent =
      Find<RectTransform>(root, t, "MainContainer/Scroll/Content/Rubies", "_rubiesContent");
  f.coinsContent =
      Find<RectTransform>(root, t, "MainContainer/Scroll/Content/Coins", "_coinsContent");
  root.AddComponent<UIShopPanel>(f);
}

}  // namespace

// The header's kAll lists the same four paths, so a new template has to be entered in both places.
void RegisterShopTemplates() {
  engine::Resources::RegisterTemplate(std::string(kShopChestBox), BuildShopChestBox);
  engine::Resources::RegisterTemplate(std::string(kShopBox), BuildShopBox);
  engine::Resources::RegisterTemplate(std::string(kChestBox), BuildChestBox);
  engine::Resources::RegisterTemplate(std::string(kShopPanel), BuildShopPanel);
}

}  // namespace ShopTemplates
