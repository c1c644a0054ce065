/*
 * Asks WebPayManager for the wallet and passes its gem amount on through SetGemsRequested.
 */
#include "shell/account/AccountWallet.h"

#include "shell/account/WebPayManager.h"

void AccountWallet::LoadRubies() {
  WebPayManager::Instance().GetGemNum([](const LoadGameData& wallet) {
    if (wallet.clientData)
      WebPayManager::Instance().SetGemsRequested.Raise(wallet.clientData->wallet.gem);
  });
}
