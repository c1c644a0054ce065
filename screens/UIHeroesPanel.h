#pragma once

#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "screens/UIMenuPage.h"

struct HeroConfig;
class HeroBoxCard;
class UIGameButton;
class UIHeroesPanelBox;
class UIHeroDetailsPopup;

// The current hero's card over one box per hero of the table; a box or the card opens the
// hero's details. The boxes are built once, with the page, and refreshed whenever it is shown;
// the card keeps the hero that was current when the page was built.
class UIHeroesPanel final : public UIMenuPage {
 public:
  static constexpr const char* kTemplate = "UI/HeroesPanel";

  struct Fields {
    UIGameButton* closeButton = nullptr;
    engine::RectTransform* viewportContent = nullptr;
    engine::ScrollRect* scroller = nullptr;
    HeroBoxCard* selectedHeroBox = nullptr;
    UIHeroDetailsPopup* detailsPopup = nullptr;
  };
  UIHeroesPanel() = default;
  explicit UIHeroesPanel(const Fields& fields);

  // isSelected is not passed on.
  static UIHeroesPanelBox* CreateHeroBox(const HeroConfig& heroConfig, bool isSelected);

  void Awake() override;
  void OnEnable() override;

  void OnHeroBoxClicked(UIHeroesPanelBox* heroBox, const HeroConfig* heroConfig);
  void OnCloseButtonClicked();

  UIHeroesPanelBox* box(const std::string& heroId) const;
  HeroBoxCard* selectedHeroBox() const { return _selectedHeroBox.get(); }
  UIHeroDetailsPopup* detailsPopup() const { return _detailsPopup.get(); }

 private:
  void OnSelectedHeroClicked();

  engine::Ref<UIGameButton> _closeButton;
  engine::Ref<engine::RectTransform> _viewportContent;
  engine::Ref<engine::ScrollRect> _scroller;
  engine::Ref<HeroBoxCard> _selectedHeroBox;
  engine::Ref<UIHeroDetailsPopup> _detailsPopup;
  std::map<std::string, engine::Ref<UIHeroesPanelBox>> _heroBoxes;
};
