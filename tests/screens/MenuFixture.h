#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/UIMenu.h"
#include "screens/UIMenuPage.h"
#include "screens/UIMenuPopup.h"
#include "screens/UIMenuStack.h"
#include "tests/screens/ScreensFixture.h"

// A menu of kind Base that writes "<object name>.<hook>" for every notification it gets.
template <class Base>
class Probe final : public Base {
 public:
  explicit Probe(std::vector<std::string>& log) : _log(log) {}
  void OnFocusGaining() override { Note("OnFocusGaining"); }
  void OnFocusGained() override { Note("OnFocusGained"); }
  void OnFocusLost() override { Note("OnFocusLost"); }
  void OnPush() override {
    Note("OnPush");
    topAtPush = UIMenuStack::Instance().Peek() == this;
  }
  void OnPop() override { Note("OnPop"); }

  bool topAtPush = false;

 private:
  void Note(const char* hook) { _log.push_back(this->gameObject().name() + "." + hook); }
  std::vector<std::string>& _log;
};

// 60 frames per second: a 0.2 s wait is 12 frames, a 0.15 s tween 9, a 0.25 s one 15.
class MenuFixture : public ScreensFixture {
 protected:
  // A menu under the canvas, filling it, inactive until pushed. A popup gets a black "BGMask"
  // and a 600 x 400 "MainContainer" with a canvas group; a page a 1080 x 1600 "MainContainer"
  // 100 above the centre.
  template <class Base>
  Probe<Base>* Make(const std::string& name, bool withParts = true) {
    engine::RectTransform* rt = engine::RectTransform::Create(name, &canvasObject());
    rt->SetAnchors({0, 0}, {1, 1});
    rt->Stretch();
    rt->gameObject().SetActive(false);
    if (withParts && std::is_same_v<Base, UIMenuPopup>) {
      auto* mask = engine::RectTransform::Create("BGMask", &rt->gameObject());
      mask->gameObject().AddComponent<engine::Image>()->SetColor(engine::Color::black());
      auto* content = engine::RectTransform::Create("MainContainer", &rt->gameObject());
      content->SetSizeDelta({600, 400});
      content->gameObject().AddComponent<engine::CanvasGroup>();
    }
    if (withParts && std::is_same_v<Base, UIMenuPage>) {
      auto* content = engine::RectTransform::Create("MainContainer", &rt->gameObject());
      content->SetSizeDelta({1080, 1600});
      content->SetAnchoredPosition({0, 100});
    }
    return rt->gameObject().AddComponent<Probe<Base>>(notes);
  }

  // Steps n frames; the notes written meanwhile.
  std::vector<std::string> Run(int frames) {
    notes.clear();
    driver.Step(frames);
    return notes;
  }

  UIMenuStack& stack() { return UIMenuStack::Instance(); }

  std::vector<std::string> notes;
};
