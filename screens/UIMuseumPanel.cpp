/*
 * Init walks the world's museum rows and parents one card to the panel for each row that has
 * museum data; it removes no earlier cards, so a second call would add another set.
 */
#include "screens/UIMuseumPanel.h"

#include "foundation/tables/MuseumConfig.h"
#include "foundation/tables/MuseumConfigs.h"
#include "progression/MuseumData.h"
#include "progression/PlayerMuseumManager.h"
#include "screens/UIMonsterCard.h"

void UIMuseumPanel::Init(PlayerMuseumManager& museumManager, const std::string& worldId) {
  _museumManager = &museumManager;
  for (const MuseumConfig& row : MuseumConfigs::Instance().GetConfigByWorldId(worldId)) {
    MuseumData* data = museumManager.GetMuseumData(row.Id);
    if (!data) continue;
    if (UIMonsterCard* card = UIMonsterCard::Create(*data))
      card->gameObject().SetParent(&gameObject(), false);
  }
}
