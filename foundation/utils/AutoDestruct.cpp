/*
 * Init hands the delay to the component's timer, whose callback destroys the owner or runs the
 * stored action; an empty action is skipped.
 */
#include "foundation/utils/AutoDestruct.h"

void AutoDestruct::Init(float time) {
  Invoke("Destruct", time, [this] { Destruct(); });
}

void AutoDestruct::Destruct() { engine::Object::Destroy(&gameObject()); }

void AutoExecute::Init(float time, std::function<void()> action) {
  _toExecute = std::move(action);
  Invoke("Execute", time, [this] { Execute(); });
}

void AutoExecute::Execute() {
  if (_toExecute) _toExecute();
}
