#pragma once

#include <string_view>

// The shop page and its tiles: the chest tile, the product tile and the older chest tile.
namespace ShopTemplates {

inline constexpr std::string_view kShopChestBox = "UI/ShopChestBox";
inline constexpr std::string_view kShopBox = "UI/ShopBox";
inline constexpr std::string_view kChestBox = "UI/ChestBox";
inline constexpr std::string_view kShopPanel = "UI/ShopPanel";
inline constexpr std::string_view kAll[] = {kShopChestBox, kShopBox, kChestBox, kShopPanel};

// Registers them with the running engine's resources.
void RegisterShopTemplates();

}  // namespace ShopTemplates
