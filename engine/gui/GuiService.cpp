#include "engine/gui/GuiService.h"

#include "engine/gui/Package.h"
#include "engine/gui/Root.h"
#include "engine/ui/RectTransform.h"

namespace engine::gui {

GuiService::GuiService(Engine& /*engine*/) {}
GuiService::~GuiService() = default;

GuiService& GuiService::Get() { return Engine::Get().Service<GuiService>(); }

Object& GuiService::holder() {
  if (Object* h = holder_.get()) return *h;
  // No canvas above it: what it holds is neither laid out, drawn nor touched.
  Object* h = Object::Create("GuiHolder");
  Object::DontDestroyOnLoad(h);
  RectTransform::Of(*h)->SetSizeDelta({0, 0});
  holder_ = h;
  return *h;
}

Config& Config::Get() { return GuiService::Get().config; }

}  // namespace engine::gui
