/*
 * Runs the same kind of count as TWTextIntFromTo, but writes bare digits into one variable of a
 * text template, so the words around the number stay with the field.
 */
#include "shell/framework/actions/TWTextTemplateValueFromTo.h"

#include "engine/gui/TextField.h"
#include "engine/tween/Tweens.h"
#include "shell/framework/actions/ActionTargets.h"
#include "shell/framework/actions/TWTextIntFromTo.h"

using engine::TweenPtr;
using engine::Tweens;
using engine::gui::TextField;

TweenPtr TWTextTemplateValueFromTo::ApplyTween(engine::gui::Widget& target) {
  auto* field = dynamic_cast<TextField*>(&target);
  // SetVar and FlushVars belong to TextField, so other widgets are turned away before a tween is
  // made.
  if (!field) return NotSupported("a widget that is no text field");
  const std::string key = _key;
  const double from = static_cast<double>(_fromV);
  TweenPtr t = Tweens::To<double>(
      [from] { return from; },
      tw_targets::Setter(*field,
                         [key](TextField& f, double v) {
                           // Sharing Count keeps the rounding and the 64-bit limits equal in both
                           // counting actions.
                           f.SetVar(key, std::to_string(TWTextIntFromTo::Count(v)));
                           f.FlushVars();
                         }),
      static_cast<double>(_toV), _duration);
  Tweens::BindTarget(*t, target);
  Configure(*t);
  return t;
}

TweenPtr TWTextTemplateValueFromTo::ApplyTween(engine::Object& /*target*/) {
  return NotSupported("Object");
}
