#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/gui/Config.h"

namespace engine::gui {

class Package;
class Root;

// The package UI's per-engine state: the holder of widgets on no panel, the root, the settings
// and the loaded packages. Created on first use; goes with the engine.
class GuiService final : public EngineService {
 public:
  explicit GuiService(Engine& engine);
  ~GuiService() override;
  static GuiService& Get();

  Object& holder();
  Config config;
  Ref<Root> root;
  std::map<std::string, std::unique_ptr<Package>, std::less<>> packages;

 private:
  Ref<Object> holder_;
};

}  // namespace engine::gui
