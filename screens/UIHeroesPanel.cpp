/*
 * Builds one box per hero row and leads clicks on a box, or on the current hero's card, to one
 * shared details popup. Awake creates and wires the boxes and stores them by hero id; OnEnable
 * then just refreshes them. Both click paths push the popup and fill it with Init, but a box
 * passes an action that makes its hero the current one, while the card passes none.
 */
#include "screens/UIHeroesPanel.h"

#include "engine/resources/Resources.h"
#include "foundation/tables/HeroConfig.h"
#include "foundation/tables/HeroConfigs.h"
#include "foundation/utils/Extensions.h"
#include "progression/HeroData.h"
#include "progression/Player.h"
#include "progression/PlayerHeroManager.h"
#include "screens/HeroBoxCard.h"
#include "screens/UIGameButton.h"
#include "screens/UIHeroDetailsPopup.h"
#include "screens/UIHeroesPanelBox.h"
#include "screens/UIPageKit.h"

UIHeroesPanel::UIHeroesPanel(const Fields& f)
    : _closeButton(f.closeButton),
      _viewportContent(f.viewportContent),
      _scroller(f.scroller),
      _selectedHeroBox(f.selectedHeroBox),
      _detailsPopup(f.detailsPopup) {}

UIHeroesPanelBox* UIHeroesPanel::CreateHeroBox(const HeroConfig& heroConfig, bool /*isSelected*/) {
  Player* player = UIPageKit::ThePlayer();
  if (!player) return nullptr;
  engine::Object* o = engine::Resources::Instantiate(UIHeroesPanelBox::kTemplate);
  UIHeroesPanelBox* box = o ? o->GetComponent<UIHeroesPanelBox>() : nullptr;
  if (!box) return nullptr;
  // The box takes ownership of the HeroData fetched here.
  return &box->Init(player->HeroManager().GetHeroData(heroConfig.Id), false);
}

void UIHeroesPanel::Awake() {
  UIMenuPage::Awake();
  if (UIGameButton* close = _closeButton.get()) {
    Extensions::OnClick(*close, this, &UIHeroesPanel::OnCloseButtonClicked);
    close->ActivateOnBackKey();
  }
  Player* player = UIPageKit::ThePlayer();
  if (!player) return;
  const std::string currentId = player->HeroManager().GetCurrentHeroId();
  for (const HeroConfig* row : HeroConfigs::Instance().GetConfigs()) {
    UIHeroesPanelBox* box = CreateHeroBox(*row, row->Id == currentId);
    if (!box) continue;
    if (engine::RectTransform* content = _viewportContent.get())
      box->gameObject().SetParent(&content->gameObject(), false);
    if (UIGameButton* button = box->button()) {
      // Page and box are held by Ref and tested on the click, but row is a raw pointer, so the
      // table's rows must outlive the button.
      engine::Ref<UIHeroesPanel> self(this);
      engine::Ref<UIHeroesPanelBox> boxRef(box);
      button->onClick.Add([self, boxRef, row] {
        if (UIHeroesPanel* page = self.get()) page->OnHeroBoxClicked(boxRef.get(), row);
      });
      button->AddOnUpSound();
    }
    _heroBoxes[row->Id] = box;
    // The card gets a HeroData of its own, since the box already owns the one made for it.
    if (row->Id == currentId)
      if (HeroBoxCard* card = _selectedHeroBox.get())
        card->Init(player->HeroManager().GetHeroData(row->Id));
  }
  // Outside the loop, so the card is wired once; its handler ignores a card that received no hero.
  if (HeroBoxCard* card = _selectedHeroBox.get())
    if (UIGameButton* button = card->button())
      Extensions::OnClick(*button, this, &UIHeroesPanel::OnSelectedHeroClicked);
}

// Does nothing while the map is still empty, before Awake has filled it.
void UIHeroesPanel::OnEnable() {
  for (const auto& [id, box] : _heroBoxes)
    if (UIHeroesPanelBox* b = box.get()) b->Refresh();
}

void UIHeroesPanel::OnSelectedHeroClicked() {
  HeroBoxCard* card = _selectedHeroBox.get();
  UIHeroDetailsPopup* popup = _detailsPopup.get();
  if (!card || !card->HeroData() || !popup) return;
  Push(*popup);
  // With no action given, the popup's select button merely closes it.
  popup->Init(*card->HeroData(), nullptr);
}

void UIHeroesPanel::OnHeroBoxClicked(UIHeroesPanelBox* heroBox, const HeroConfig* heroConfig) {
  UIHeroDetailsPopup* popup = _detailsPopup.get();
  if (!heroBox || !heroBox->HeroData() || !heroConfig || !popup) return;
  // No unlock test: a hero is selected whether or not a card of it was found.
  const std::string heroId = heroConfig->Id;
  Push(*popup);
  // The id is captured by value and the player looked up when the action runs, so the action needs
  // neither this page nor the box.
  popup->Init(*heroBox->HeroData(), [heroId] {
    if (Player* player = UIPageKit::ThePlayer()) player->HeroManager().SetCurrentHero(heroId);
  });
}

void UIHeroesPanel::OnCloseButtonClicked() { Hide(); }

// Null both for an unknown id and for a box that no longer exists.
UIHeroesPanelBox* UIHeroesPanel::box(const std::string& heroId) const {
  auto it = _heroBoxes.find(heroId);
  return it == _heroBoxes.end() ? nullptr : it->second.get();
}
