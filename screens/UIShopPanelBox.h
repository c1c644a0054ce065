#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

struct ShopProductConfig;
class UIGameButton;

// A product of the shop (a ruby or coin pack): price, amount, picture and bonus. Complete, and
// made by nothing: the shop shows only its chests.
class UIShopPanelBox final : public engine::Component {
 public:
  static constexpr const char* kTemplate = "UI/ShopBox";
  static constexpr const char* kComeBackTomorrow = "Please come back tomorrow!";
  static constexpr engine::Color kInactive{0.5f, 0.5f, 0.5f, 0.5f};

  struct Fields {
    engine::Label* priceText = nullptr;
    engine::Label* descriptionText = nullptr;
    engine::Label* descriptionColoredText = nullptr;
    engine::Label* bonusText = nullptr;
    engine::Image* productImage = nullptr;
    engine::Object* bonusBadge = nullptr;
  };
  UIShopPanelBox() = default;
  explicit UIShopPanelBox(const Fields& fields);

  // Records the initial colours, once; the product is not read.
  UIShopPanelBox& Init(const ShopProductConfig* product);
  // The price loses every character its font cannot draw (a currency sign), scanning from its
  // end; every text under the description takes the description.
  void UpdateProduct(const std::string& price, const std::string& description,
                     const std::string& imagePath, engine::Color color, const std::string& bonus);
  void SetPriceFont(const std::string& fontPath, const std::string& matPath);
  void SetActive(bool isActive);

  UIGameButton* button() const;
  engine::Label* priceText() const { return _priceText.get(); }
  engine::Label* bonusText() const { return _bonusText.get(); }
  engine::Object* bonusBadge() const { return _bonusBadge.get(); }

 private:
  std::vector<engine::Label*> DescriptionTexts() const;
  std::vector<engine::Graphic*> Tinted() const;

  engine::Ref<engine::Label> _priceText, _descriptionText, _descriptionColoredText, _bonusText;
  engine::Ref<engine::Image> _productImage;
  engine::Ref<engine::Object> _bonusBadge;
  std::map<const engine::Graphic*, engine::Color> _originalColor;
};
