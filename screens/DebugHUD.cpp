/*
 * Settles once, in Awake, whether the debug text's object is active; text set without a live label
 * is dropped.
 */
#include "screens/DebugHUD.h"

#include "screens/DebugTools.h"
#include "screens/UIMenuCheat.h"

void DebugHUD::Awake() {
  gameObject().SetActive(DebugTools::Enabled() && UIMenuCheat::ShowDebugHUD());
}

void DebugHUD::SetText(const std::string& text) {
  if (engine::Label* label = _label.get()) label->SetText(text);
}
