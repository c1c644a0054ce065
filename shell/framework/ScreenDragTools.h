#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine::gui {
class Panel;
class Widget;
struct EventContext;
}  // namespace engine::gui

// Makes a component draggable with one finger inside a root panel: released, it snaps in 0.5 s
// to the nearer side of its parent (10 from the edge) and, under a position key that is not
// blank, its place is stored ("ScreenDrag_x" / "ScreenDrag_y" + key, global coordinates) and
// restored the next time; "ScreenDrag_ini_x" / "ScreenDrag_ini_y" + key keep where it stood when
// it was made draggable. A second finger does nothing while one drags. The tools live as long as
// the component's event handlers, which hold them.
class ScreenDragTools final : public std::enable_shared_from_this<ScreenDragTools> {
 public:
  static constexpr float SIDE_OFF_SET = 10;
  static constexpr const char* SAVE_KEY_FIX = "";
  static constexpr const char* kKeyX = "ScreenDrag_x";
  static constexpr const char* kKeyY = "ScreenDrag_y";
  static constexpr const char* kIniKeyX = "ScreenDrag_ini_x";
  static constexpr const char* kIniKeyY = "ScreenDrag_ini_y";

  class Builder final {
   public:
    Builder& SaveKey(std::string key) {
      savePositionKey = std::move(key);
      return *this;
    }
    std::shared_ptr<ScreenDragTools> Drag(engine::gui::Panel& obj, engine::gui::Panel* dragRoot,
                                          std::function<void()> onUpdateParent = {}) const;
    std::string savePositionKey;
  };
  static Builder GetBuilder() { return {}; }

  // root: the gui root when null.
  static std::shared_ptr<ScreenDragTools> Drag(engine::gui::Panel& obj, engine::gui::Panel* root,
                                               const std::string& savePositionKey,
                                               std::function<void()> onUpdateParent = {});

  void SavePosition();
  void ResetPosition();
  void HoldSide();
  // x within [0, W - k |1 - pivot x| width] (k 1 when the pivot is the anchor, else 0), y the
  // same with the height; W and H the parent's size.
  engine::Vec2 VerifyPosition(engine::Vec2 position) const;

  bool isDragging() const { return _isDragging; }
  int touchId() const { return __touchId; }
  const std::string& positionKey() const { return _positionKey; }

 private:
  void Attach(engine::gui::Panel& root, const std::function<void()>& onUpdateParent);
  void OnTouchBegin(engine::gui::EventContext& context);
  void OnTouchMove(engine::gui::EventContext& context);
  void OnTouchEnd(engine::gui::EventContext& context);
  bool HasKey() const;
  engine::Vec2 ToParent(engine::Vec2 global) const;
  engine::Vec2 ToGlobal(engine::Vec2 local) const;

  engine::Ref<engine::gui::Panel> _dragObj;
  engine::TweenPtr _sideTween;
  int __touchId = -1;
  bool _isDragging = false;
  engine::Vec2 _touchDownOffset;
  engine::Vec2 _saveGlobalPosition;
  std::string _positionKey;
  bool _attached = false;
};
