#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/gui/Panel.h"
#include "shell/framework/SNameTree.h"
#include "shell/framework/Util.h"

namespace engine::gui {
class Graph;
}

// A modal window of the shell: a panel whose content is one designed component of a UI package,
// over a dimming layer ("DialogModalLayer"), with an opening and a closing animation, close
// buttons and throttled clicks. Opening and closing report to the dialog manager, which keeps
// the player loop stopped while any dialog it opened is open.
//
//   Open:  the removed-from-stage hook (drop the loop registrations, the modal layer, OnExit),
//          InitData when there are arguments, the modal layer, onto the root, the manager,
//          OnInit, DoShowAnimation, OnEnter, InitTouchListener.
//   Close: the manager, OnClose, onClose, DoHideAnimation (its end disposes the dialog, which
//          leaves the stage), no more touches, the modal layer fades, the loop registrations go.
//
// The animations are automatic tweens of the tween wrapper (they play while the loop, and so
// its manual tweens, stand still): open from scale 0.7 and alpha 0 to 1 in 0.4 s (the scale
// bouncing out), the modal layer to modalLayerAlpha in 0.2 s; close to scale 1.2 (circular in)
// in closeScaleDur and to alpha 0 in closeFadeDur. The dialog takes no touches until its opening
// animation has ended. A dialog class builds its content in OnConstruct (SetContentWith); a
// closed dialog is not opened again.
class SDialog : public engine::gui::Panel {
 public:
  enum class FixMode { Center = 0, Full = 1 };
  using Args = std::vector<std::any>;

  void SetContentWith(const std::string& pkgName, const std::string& resName, FixMode fixMode);
  // Nothing while open. args may be null.
  void Open(const Args* args = nullptr);
  // Nothing unless open.
  void Close();

  // The object at the dotted path inside the content; its clicks call the callback, at most one
  // per clickInterval seconds of game time when that is above 0. A missing object logs an error.
  engine::gui::Widget* AddButtonClick(const std::string& name, std::function<void()> callback,
                                      float clickInterval = 0);
  engine::gui::Widget* AddButtonClick(engine::gui::Widget* obj, std::function<void()> callback,
                                      float clickInterval = 0);
  template <class T>
  static T TryGetArgs(const Args* args, int index, T defaultValue) {
    return Util::TryGetArgs<T>(args, index, std::move(defaultValue));
  }
  // The widget and everything below it stop taking touches.
  static void DisabledAllTouch(engine::gui::Widget& component);

  bool isOpen() const { return _isOpen; }
  engine::gui::Panel* contentPane() const { return _contentPane.get(); }
  engine::gui::Graph* modalLayer() const { return _modalLayer.get(); }
  engine::Event<>& onClose();
  SNameTree& names();
  // The dialog's key with the manager: its class's short name.
  virtual std::string shortName() const;

  void Awake() override;

 protected:
  virtual bool useContentAnimation() const { return false; }
  virtual float modalLayerAlpha() const { return 0.7f; }
  virtual void InitData(const Args& /*args*/) {}
  virtual void DoShowAnimation();
  virtual void OnShowAnimationFinish();
  virtual float closeScaleDur() const { return 0.2f; }
  virtual float closeFadeDur() const { return 0.2f; }
  virtual void DoHideAnimation();
  virtual void OnClose() {}
  virtual void OnInit() = 0;
  virtual void OnEnter() = 0;
  virtual void OnExit() = 0;
  virtual void InitTouchListener() = 0;
  virtual void ShowModelLayer();
  virtual void OnTouchModalLayer() {}
  virtual void RemoveModalLayer();
  virtual void OnCloseAnimationFinish();
  // Where a dialog class builds its content: once, when the dialog is made.
  virtual void OnConstruct() {}

 private:
  void RemovePlayerListener();

  bool _isRemovePlayerListener = false;
  engine::Ref<engine::gui::Panel> _contentPane;
  std::string _contentUrl;
  engine::Ref<engine::gui::Graph> _modalLayer;
  bool _isOpen = false;
  std::unique_ptr<engine::Event<>> _onClose;
  std::unique_ptr<SNameTree> _names;
  std::unique_ptr<std::map<const engine::gui::Widget*, float>> _lastButtonClickTimes;
};
