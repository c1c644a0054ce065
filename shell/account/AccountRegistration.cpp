/*
 * Registers named build steps with the engine's Composition service; the objects and their
 * components are created when a step runs, not at registration.
 */
#include "shell/account/AccountRegistration.h"

#include "engine/core/Composition.h"
#include "shell/account/AccountDialogOpeners.h"
#include "shell/account/PayMono.h"
#include "shell/account/PurchaseController.h"
#include "shell/account/UserLoginObj.h"

void RegisterAccountShell(engine::Engine& engine) {
  engine.Service<engine::Composition>().Register("UserLoginObj", [] {
    // The openers go in before UserLoginObj is created, so its code can already rely on them.
    AccountDialogOpeners::Install();
    engine::Object::Create("UserLoginObj")->AddComponent<UserLoginObj>();
  });
  engine.Service<engine::Composition>().Register("PurchaseController", [] {
    engine::Object::Create("PurchaseController")->AddComponent<PurchaseController>();
  });
  engine.Service<engine::Composition>().Register(
      "PayMono", [] { engine::Object::Create("PayMono")->AddComponent<PayMono>(); });
}
