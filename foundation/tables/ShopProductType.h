#pragma once

#include <cstdint>

// What a shop product gives.
enum class ShopProductType : int32_t { Rubies = 0, Coins = 1 };

// The platform store's kind of product.
enum class ProductType : int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };
