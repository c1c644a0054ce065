#pragma once

#include "shell/framework/TWAction.h"

// A flight along a cubic Bezier curve, in double precision: the curve's ratio runs from 0 to 1
// with the action's ease (never looped) and each step puts a widget on the curve's point. Not
// supported on an object; a body only waits.
class TWBezierFromTo final : public TWAction {
 public:
  struct Point {
    double x = 0, y = 0;
  };
  // Control points from the end points: with d = end - start and n the perpendicular
  // (-d.y, d.x) when dir >= 0, else (d.y, -d.x), control k = start + lengthk d + heightk n.
  TWBezierFromTo(float duration, double fromX, double fromY, double toX, double toY, double length1,
                 double height1, double length2, double height2, int dir);

  using TWAction::ApplyTween;
  engine::TweenPtr ApplyTween(engine::gui::Widget& target) override;
  engine::TweenPtr ApplyTween(engine::Object& target) override;

  Point control1() const { return {_control1X, _control1Y}; }
  Point control2() const { return {_control2X, _control2Y}; }
  // (1-t)^3 start + 3t(1-t)^2 control 1 + 3t^2(1-t) control 2 + t^3 end.
  Point PointAt(double t) const;

 private:
  double _startX, _startY, _control1X, _control1Y, _control2X, _control2Y, _endX, _endY;
};

// The same in 3D on an object's local position; not supported on a widget. The heights go
// along the part of the world's up (0, 1, 0) square to the direction (along x when the
// direction is straight up or down), and to the other side when dir > 0: control k = start +
// |d| lengthk d^ + s |d| heightk p^, s = +1 for dir <= 0, -1 for dir > 0.
class TWBezierFromToXZY final : public TWAction {
 public:
  struct Point3 {
    double x = 0, y = 0, z = 0;
  };
  TWBezierFromToXZY(float duration, Point3 from, Point3 to, double length1, double height1,
                    double length2, double height2, int dir);

  using TWAction::ApplyTween;
  engine::TweenPtr ApplyTween(engine::gui::Widget& target) override;
  engine::TweenPtr ApplyTween(engine::Object& target) override;

  Point3 control1() const { return _control1; }
  Point3 control2() const { return _control2; }
  Point3 PointAt(double t) const;

 private:
  Point3 _start, _control1, _control2, _end;
};
