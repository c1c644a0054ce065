/*
 * Fills a product box with its price, amount, picture and bonus, and greys it out or gives it its
 * colours back. Init has to run before the first SetActive(false), because it records the colours
 * that SetActive(true) restores. Both go through the same list of graphics, so what is greyed is
 * also what was recorded.
 */
#include "screens/UIShopPanelBox.h"

#include "engine/ui/Utf8.h"
#include "screens/UIGameButton.h"

UIShopPanelBox::UIShopPanelBox(const Fields& f)
    : _priceText(f.priceText),
      _descriptionText(f.descriptionText),
      _descriptionColoredText(f.descriptionColoredText),
      _bonusText(f.bonusText),
      _productImage(f.productImage),
      _bonusBadge(f.bonusBadge) {}

UIGameButton* UIShopPanelBox::button() const { return GetComponent<UIGameButton>(); }

std::vector<engine::Label*> UIShopPanelBox::DescriptionTexts() const {
  if (!_descriptionText) return {};
  return _descriptionText->gameObject().GetComponentsInChildren<engine::Label>(true);
}

// The bonus text and its badge are not added by name here, so greying the box does not aim at
// them.
std::vector<engine::Graphic*> UIShopPanelBox::Tinted() const {
  std::vector<engine::Graphic*> graphics;
  for (engine::Label* label : DescriptionTexts()) graphics.push_back(label);
  if (engine::Image* image = _productImage.get()) graphics.push_back(image);
  if (engine::Label* label = _priceText.get()) graphics.push_back(label);
  if (engine::Label* label = _descriptionColoredText.get()) graphics.push_back(label);
  return graphics;
}

UIShopPanelBox& UIShopPanelBox::Init(const ShopProductConfig* /*product*/) {
  // Only the first recording counts: one made later, while the box is greyed, would store grey as
  // the original colour.
  if (_originalColor.empty())
    for (engine::Graphic* g : Tinted()) _originalColor.emplace(g, g->color());
  return *this;
}

void UIShopPanelBox::UpdateProduct(const std::string& price, const std::string& description,
                                   const std::string& imagePath, engine::Color color,
                                   const std::string& bonus) {
  if (engine::Label* label = _priceText.get()) {
    std::u32string shown = engine::DecodeUtf8(price);
    // Going backwards keeps the indexes still to be visited valid after an erase. Decoding first
    // makes each element a whole code point: if the font lacks "€", then "€5" is checked at 1,
    // then at 0, and becomes "5".
    for (size_t i = shown.size(); i-- > 0;)
      if (!label->HasCharacter(shown[i])) shown.erase(i, 1);
    label->SetText(engine::EncodeUtf8(shown));
  }
  for (engine::Label* label : DescriptionTexts()) label->SetText(description);
  if (engine::Label* label = _descriptionColoredText.get()) label->SetColor(color);
  if (engine::Image* image = _productImage.get()) image->SetSprite(imagePath);
  if (engine::Label* label = _bonusText.get()) label->SetText(bonus);
  if (engine::Object* badge = _bonusBadge.get()) badge->SetActive(!bonus.empty());
}

void UIShopPanelBox::SetPriceFont(const std::string& fontPath, const std::string& matPath) {
  if (engine::Label* label = _priceText.get()) {
    // Resources by path; the label names its font and material by the last segment.
    const auto name = [](const std::string& path) {
      // "Fonts/Bold" gives "Bold", and a path without a slash is used whole.
      const size_t slash = path.rfind('/');
      return slash == std::string::npos ? path : path.substr(slash + 1);
    };
    label->SetFont(name(fontPath));
    label->SetFontMaterial(name(matPath));
  }
}

void UIShopPanelBox::SetActive(bool isActive) {
  if (UIGameButton* b = button()) {
    b->SetInteractable(isActive);
    b->SetDisabledExplanation(kComeBackTomorrow);
  }
  for (engine::Graphic* g : Tinted()) {
    if (!isActive) {
      g->SetColor(kInactive);
    } else if (auto it = _originalColor.find(g); it != _originalColor.end()) {
      // A graphic with no recorded colour keeps the one it has.
      g->SetColor(it->second);
    }
  }
}
