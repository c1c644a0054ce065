/*
 * Flies a target along a cubic curve whose two inner control points are worked out once, in the
 * constructor, from the end points and the length and height factors. ApplyTween then runs a ratio
 * from 0 to 1 and turns each step into a position with PointAt, so an ease changes the pace along
 * the curve and not its control points. The planar class moves widgets and the spatial one moves
 * objects; each answers NotSupported for the other kind.
 */
#include "shell/framework/actions/TWBezierFromTo.h"

#include <cmath>

#include "engine/tween/Tweens.h"
#include "shell/framework/actions/ActionTargets.h"

using engine::TweenPtr;
using engine::Tweens;

namespace {
double Cubic(double a, double b, double c, double d, double t) {
  const double u = 1 - t;
  return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

// A ratio from 0 to 1 that hands each step to apply; the action's ease and delay, never looped.
TweenPtr Ratio(float duration, std::function<void(double)> apply) {
  // The getter returns a constant 0, so the start does not depend on where the target stands.
  return Tweens::To<double>([] { return 0.0; }, std::move(apply), 1.0, duration);
}
}  // namespace

TWBezierFromTo::TWBezierFromTo(float duration, double fromX, double fromY, double toX, double toY,
                               double length1, double height1, double length2, double height2,
                               int dir)
    : TWAction(duration), _startX(fromX), _startY(fromY), _endX(toX), _endY(toY) {
  const double dx = toX - fromX, dy = toY - fromY;
  // The perpendicular is as long as d, so lengths and heights are fractions of the distance: from
  // (0, 0) to (100, 0) with length 0.25 and height 0.5 the control is (25, 50) for dir 1 and (25,
  // -50) for dir -1.
  const double nx = dir >= 0 ? -dy : dy, ny = dir >= 0 ? dx : -dx;
  _control1X = fromX + length1 * dx + height1 * nx;
  _control1Y = fromY + length1 * dy + height1 * ny;
  _control2X = fromX + length2 * dx + height2 * nx;
  _control2Y = fromY + length2 * dy + height2 * ny;
}

TWBezierFromTo::Point TWBezierFromTo::PointAt(double t) const {
  return {Cubic(_startX, _control1X, _control2X, _endX, t),
          Cubic(_startY, _control1Y, _control2Y, _endY, t)};
}

TweenPtr TWBezierFromTo::ApplyTween(engine::gui::Widget& target) {
  // The setter captures a copy of the whole curve, so the running tween does not need this action
  // to stay alive.
  const TWBezierFromTo curve = *this;
  TweenPtr t =
      Ratio(_duration, tw_targets::Setter(target, [curve](engine::gui::Widget& w, double r) {
              const Point p = curve.PointAt(r);
              w.SetXY({static_cast<float>(p.x), static_cast<float>(p.y)});
            }));
  Tweens::BindTarget(*t, target);
  t->SetEase(_ease);
  t->SetDelay(_delay);
  return t;
}

TweenPtr TWBezierFromTo::ApplyTween(engine::Object& /*target*/) { return NotSupported("Object"); }

TWBezierFromToXZY::TWBezierFromToXZY(float duration, Point3 from, Point3 to, double length1,
                                     double height1, double length2, double height2, int dir)
    : TWAction(duration), _start(from), _end(to) {
  const double dx = to.x - from.x, dy = to.y - from.y, dz = to.z - from.z;
  const double len = std::sqrt(dx * dx + dy * dy + dz * dz);
  Point3 along{}, side{};
  // With equal end points both vectors stay zero, which avoids a division by zero and puts both
  // controls on the start.
  if (len > 0) {
    along = {dx / len, dy / len, dz / len};
    // Up, less its part along the direction.
    side = {-along.y * along.x, 1 - along.y * along.y, -along.y * along.z};
    // A direction of (0.6, 0.8, 0) gives a side of (-0.48, 0.36, 0), whose length 0.6 scales it to
    // (-0.8, 0.6, 0). Close to vertical this length nears 0 and cannot be divided by, hence the
    // fixed x axis.
    const double s = std::sqrt(side.x * side.x + side.y * side.y + side.z * side.z);
    side = s > 1e-9 ? Point3{side.x / s, side.y / s, side.z / s} : Point3{1, 0, 0};
  }
  const double sign = dir <= 0 ? 1 : -1;
  auto control = [&](double length, double height) {
    return Point3{from.x + len * length * along.x + sign * len * height * side.x,
                  from.y + len * length * along.y + sign * len * height * side.y,
                  from.z + len * length * along.z + sign * len * height * side.z};
  };
  _control1 = control(length1, height1);
  _control2 = control(length2, height2);
}

TWBezierFromToXZY::Point3 TWBezierFromToXZY::PointAt(double t) const {
  return {Cubic(_start.x, _control1.x, _control2.x, _end.x, t),
          Cubic(_start.y, _control1.y, _control2.y, _end.y, t),
          Cubic(_start.z, _control1.z, _control2.z, _end.z, t)};
}

TweenPtr TWBezierFromToXZY::ApplyTween(engine::gui::Widget& /*target*/) {
  return NotSupported("Widget");
}

TweenPtr TWBezierFromToXZY::ApplyTween(engine::Object& target) {
  const TWBezierFromToXZY curve = *this;
  TweenPtr t = Ratio(_duration, tw_targets::Setter(target, [curve](engine::Object& o, double r) {
                       const Point3 p = curve.PointAt(r);
                       o.SetLocalPosition({static_cast<float>(p.x), static_cast<float>(p.y),
                                           static_cast<float>(p.z)});
                     }));
  t->SetTarget(target);
  t->SetEase(_ease);
  t->SetDelay(_delay);
  return t;
}
