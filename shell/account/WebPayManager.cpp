#include "shell/account/WebPayManager.h"

WebPayManager& WebPayManager::Instance() {
  if (WebPayManager* live = _instance.get()) return *live;
  engine::Object* object = engine::Object::Create("WebPayManager");
  engine::Object::DontDestroyOnLoad(object);
  WebPayManager* added = object->AddComponent<WebPayManager>();
  _instance = engine::Ref<WebPayManager>(added);
  return *added;
}

void WebPayManager::SaveGemNum(int total) {
  _lastGemTotal = total;
  ++_gemPushes;
}

void WebPayManager::OnDestroy() {
  if (_instance.get() == this) _instance.reset();
}
