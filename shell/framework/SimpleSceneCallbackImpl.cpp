/*
 * Adapts two optional functions to the hooks that SceneHelper calls during a load.
 */
#include "shell/framework/SimpleSceneCallbackImpl.h"

#include "shell/framework/SceneHelper.h"
#include "shell/framework/Util.h"

void SimpleSceneCallbackImpl::OnSceneLoadFailed(const std::string& log) {
  Util::LogDebug(SceneHelper::TAG, {"CallbackImpl", log});
}

bool SimpleSceneCallbackImpl::OnSceneLoadStart(engine::SceneLoadOperation& operation) {
  if (!sceneLoadStart) return false;
  sceneLoadStart(operation);
  return true;
}

bool SimpleSceneCallbackImpl::OnSceneLoadEnd(engine::SceneLoadOperation& operation) {
  // Answering false lets SceneHelper activate the scene itself, even if the start function had
  // taken charge.
  if (!sceneLoadEnd) return false;
  sceneLoadEnd(operation);
  return true;
}
