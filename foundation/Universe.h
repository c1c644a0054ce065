#pragma once

#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class App;

// The persistent process root: a component on the scene object "Universe", kept across scene
// loads, whose creation builds the App as its child.
class Universe final : public engine::Component {
 public:
  // Steps of the layers above that a full reset runs once the settings are deleted: the cloud
  // forgets its identity.
  static constexpr std::string_view kResetOrder[] = {"CloudReset"};

  // The live Universe; when there is none (or it was destroyed), creates "Universe", whose
  // creation builds the App at once.
  static Universe& Create();
  // The live Universe or null.
  static Universe* Instance() { return _instance.get(); }

  // Full reset of the saved game: kills the tweens, destroys the App at once, deletes every
  // stored setting, forgets the cloud identity, destroys the Universe and loads "Boot".
  void ResetSave();

  App* app() const { return _app.get(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class App;
  static inline engine::Ref<Universe> _instance;
  engine::Ref<App> _app;
};
