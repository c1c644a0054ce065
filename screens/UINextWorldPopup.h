#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "screens/UIMenuPopup.h"

class WorldData;

// The panel over a locked world's page, used in place (never pushed): the world's title and its
// three unlock missions, or a "not ready" box while an earlier world is still locked.
class UINextWorldPopup final : public UIMenuPopup {
 public:
  static constexpr size_t kMissionCount = 3;

  struct MissionFields {
    engine::Label* text = nullptr;
    engine::Label* progressText = nullptr;
    engine::Slider* slider = nullptr;
  };
  struct Fields {
    engine::Label* titleText = nullptr;
    std::array<MissionFields, kMissionCount> missions{};
    engine::Object* missionStateBox = nullptr;
    engine::Object* notReadyBox = nullptr;
  };
  explicit UINextWorldPopup(const Fields& fields);

  // A world without exactly three unlock missions is warned about and the panel hides itself.
  void Init(WorldData& world);
  // The mission box when this world is the next to unlock (or none is locked), else "not ready".
  void UpdateMainBox();

  engine::Label* titleText() const { return _titleText.get(); }

 private:
  struct MissionRefs {
    engine::Ref<engine::Label> text;
    engine::Ref<engine::Label> progressText;
    engine::Ref<engine::Slider> slider;
  };
  engine::Ref<engine::Label> _titleText;
  std::array<MissionRefs, kMissionCount> _missions;
  engine::Ref<engine::Object> _missionStateBox;
  engine::Ref<engine::Object> _notReadyBox;
  WorldData* _worldToUnlock = nullptr;
};
