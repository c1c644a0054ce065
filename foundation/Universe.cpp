#include "foundation/Universe.h"

#include "engine/core/Composition.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/CredentialStore.h"
#include "engine/storage/StoredSettings.h"
#include "foundation/App.h"
#include "foundation/SceneSwitcher.h"

Universe& Universe::Create() {
  if (Universe* live = _instance.get()) return *live;
  engine::Object* object = engine::Object::Create("Universe");
  return *object->AddComponent<Universe>();
}

void Universe::Awake() {
  _instance = engine::Ref<Universe>(this);
  engine::Time::SetVSyncCount(0);
  engine::Object::DontDestroyOnLoad(&gameObject());
  App& app = App::Create();
  app.gameObject().SetParent(&gameObject());
  _app = engine::Ref<App>(&app);
}

void Universe::OnDestroy() {
  if (_instance.get() == this) _instance.reset();
}

void Universe::ResetSave() {
  SceneSwitcher::KillAllTweens();
  // The scene's menus and battle hold the player's data and listen to its hubs until the scene
  // goes: they go first, while what they let go of still exists.
  for (engine::Object* root : engine::Engine::Get().roots())
    if (root && !root->isPersistent()) engine::Object::DestroyImmediate(root);
  if (App* app = _app.get()) engine::Object::DestroyImmediate(&app->gameObject());
  engine::Settings().DeleteAll();
  // The reset must not come back after a crash: make the empty store durable now.
  engine::Settings().Save();
  // The shell's stored password is part of the save: a reset must not log anyone back in.
  engine::Credentials().Clear();
  engine::Composition::Get().Run("the save reset", kResetOrder);
  engine::Object::DestroyImmediate(&gameObject());
  SceneSwitcher::Instance().LoadSceneNoFade("Boot");
}
