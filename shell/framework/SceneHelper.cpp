/*
 * Runs one scene load at a time as a coroutine on the helper object. LoadSceneAsync turns away bad
 * requests, then LoadRoutine starts the engine's operation and polls its progress once a frame,
 * asking the callback at the start and near the end who activates the scene.
 */
#include "shell/framework/SceneHelper.h"

#include "engine/core/Engine.h"
#include "shell/framework/Util.h"

bool SceneHelper::isSceneLoading() {
  const SceneHelper* helper = instance();
  return helper && helper->_isSceneLoading;
}

bool SceneHelper::LoadSceneAsync(const std::string& sceneName, const std::string& from,
                                 std::shared_ptr<SceneCallback> callback) {
  const std::string what = "GetItemAsset->" + from + "->LoadScene= " + sceneName;
  // A refusal for a running load is only logged and returned as false; the callback hears nothing.
  if (isSceneLoading()) {
    Util::LogWarning(TAG, {what + " -> isSceneLoading=true,CanNotLoadNow!!!"});
    return false;
  }
  Util::LogDebug(TAG, {what});
  if (sceneName.empty()) {
    if (callback) callback->OnSceneLoadFailed("Can not empty SceneName!!");
    return false;
  }
  SceneHelper& helper = Instance();
  helper.StartCoroutine(helper.LoadRoutine(sceneName, std::move(callback)));
  return true;
}

// Takes its arguments by value because the coroutine outlives the call that started it, and
// references could dangle after the first co_await.
engine::Routine SceneHelper::LoadRoutine(std::string sceneName,
                                         std::shared_ptr<SceneCallback> callback) {
  _isSceneLoading = true;
  std::shared_ptr<engine::SceneLoadOperation> operation =
      engine::Engine::Get().LoadSceneAsync(sceneName);
  // Reached after LoadSceneAsync has accepted the request, so this failure shows only through the
  // callback.
  if (!operation) {
    if (callback) callback->OnSceneLoadFailed("Can not AsyncScene " + sceneName);
    _isSceneLoading = false;
    co_await engine::NextFrame();
    co_return;
  }
  if (!callback || !callback->OnSceneLoadStart(*operation))
    operation->SetAllowSceneActivation(false);
  while (true) {
    if (operation->progress() > 0.8f) {
      // Asked even when the start hook took charge; if the end hook then declines, activation is
      // switched on here.
      const bool takenCharge = callback && callback->OnSceneLoadEnd(*operation);
      if (!takenCharge) operation->SetAllowSceneActivation(true);
      _isSceneLoading = false;
      co_await engine::NextFrame();
      co_return;
    }
    co_await engine::NextFrame();
  }
}
