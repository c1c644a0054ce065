#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/gui/Package.h"

namespace engine::gui {
class Button;
class Panel;
class Widget;
}  // namespace engine::gui

// Helpers over package widgets: controller pages, throttled clicks, children by address and
// the placement arithmetic of pivots, sizes and scales.
//
// Placement: with x, y the node's position, w, h its size, sx, sy its scale and (ax, ay) its
// pivot when the pivot is its anchor, else (0, 0), the node's edges are left x - ax w sx,
// right x + (1 - ax) w sx, centre x + (0.5 - ax) w sx (y likewise, top to bottom); the Get
// functions read them, the GetTo functions give the position that puts that edge at t, the
// Set functions move the node.
class SUiPackageExtend final {
 public:
  static engine::gui::Panel* ApplyControllerPage(engine::gui::Panel* target,
                                                 const std::string& controllerName,
                                                 const std::string& pageName);
  static bool IsControllerPage(const engine::gui::Panel* target, const std::string& controllerName,
                               const std::string& pageName);

  // The item at the address made (with the user class) and added to target; null when the
  // address names nothing.
  static engine::gui::Widget* AddChildWithURL(engine::gui::Panel& target, const std::string& url,
                                              const engine::gui::Package::Factory& userClass = {});
  template <class T>
  static T* AddChildWithURL(engine::gui::Panel& target, const std::string& url) {
    return dynamic_cast<T*>(AddChildWithURL(target, url, engine::gui::Package::Make<T>()));
  }

  // The point of self at these fractions of its size (from its anchor when its pivot is its
  // anchor), in target's local coordinates.
  static engine::Vec2 ConvertToTargetXY(const engine::gui::Widget& self,
                                        const engine::gui::Widget& target, float pivotX,
                                        float pivotY);

  // Binds the callback to the button's clicks; with clickInterval above 0 a click counts only
  // when at least that much unscaled time went by since the last one that counted (time
  // scaling, a paused game, does not hold it back). The button's record goes when it leaves
  // the stage. A missing button logs an error and binds nothing.
  static engine::gui::Button* AddButtonClick(engine::gui::Button* button,
                                             std::function<void()> callback, float clickInterval);

  static engine::Vec2 GetLocalCenterXY(const engine::gui::Widget& node);
  static void SetLocalCenterXY(engine::gui::Widget& node, engine::Vec2 center);
  static float GetCenterX(const engine::gui::Widget& node);
  static float GetCenterY(const engine::gui::Widget& node);
  static float GetToCenterX(const engine::gui::Widget& node, float tx);
  static float GetToCenterY(const engine::gui::Widget& node, float ty);
  static float GetLeftX(const engine::gui::Widget& node);
  static float GetTopY(const engine::gui::Widget& node);
  static float GetRightX(const engine::gui::Widget& node);
  static float GetBottomY(const engine::gui::Widget& node);
  static float GetToRightX(const engine::gui::Widget& node, float tx);
  static float GetToBottomY(const engine::gui::Widget& node, float ty);
  static float GetFromRightX(const engine::gui::Widget& node, float tx);
  static float GetFromBottomY(const engine::gui::Widget& node, float ty);
  static void SetToCenter(engine::gui::Widget& node, const engine::gui::Widget& target);
  static void SetToCenter(engine::gui::Widget& node, float tx, float ty);
  static void SetToCenterBottom(engine::gui::Widget& node, float tx, float ty);
  static void SetToCenterTop(engine::gui::Widget& node, float tx, float ty);
  static void SetToLeftBottom(engine::gui::Widget& node, float tx, float ty);
  static void SetToLeftTop(engine::gui::Widget& node, float tx, float ty);
  static void SetToLeft(engine::gui::Widget& node, float tx);
  static void SetToRight(engine::gui::Widget& node, float tx);

  // Buttons with a throttled click and the unscaled time of their last counted click.
  static size_t throttledButtonCount();

 private:
  static std::map<const engine::gui::Widget*, float> _btnLastClickTime;
};
