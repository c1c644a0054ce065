/*
 * Takes a typed promotion code through a chain of steps: ValidateCode starts the download, its
 * callback hands the sheet to OnSheetDownloaded, which turns one row into a RemoteRewardConfig,
 * and OnCodeValidationDone decides on it. A step that refuses simply returns, so the saved record
 * and the listeners learn only of a success. A success runs in a fixed order: record the code,
 * give the loot, save, notify.
 */
#include "progression/PlayerRemoteRewardManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "foundation/CSVFile.h"
#include "foundation/ConfigProperties.h"
#include "foundation/FileDownloader.h"
#include "foundation/tables/LootConfigs.h"
#include "foundation/tables/LootProfile.h"
#include "foundation/tables/RemoteRewardConfig.h"
#include "progression/CurrencyReason.h"
#include "progression/PlayerRewardManager.h"
#include "progression/RemoteRewardProfile.h"
#include "progression/RewardLoot.h"

PlayerRemoteRewardManager::PlayerRemoteRewardManager(std::string playerId,
                                                     RemoteRewardProfile& rewards,
                                                     PlayerRewardManager& rewardManager,
                                                     std::function<void()> save)
    : _playerId(std::move(playerId)),
      _rewards(rewards),
      _rewardManager(rewardManager),
      _save(std::move(save)) {}

// Pending callbacks hold the flag weakly, so their lock fails once it is gone; the false covers a
// callback that has locked it at this moment.
PlayerRemoteRewardManager::~PlayerRemoteRewardManager() { *_alive = false; }

bool PlayerRemoteRewardManager::IsCodeRedeemed(const std::string& code) const {
  return std::find(_rewards.RedeemedCode.begin(), _rewards.RedeemedCode.end(), code) !=
         _rewards.RedeemedCode.end();
}

bool PlayerRemoteRewardManager::RedeemCode(const std::string& code) {
  if (IsCodeRedeemed(code)) return false;
  _rewards.RedeemedCode.push_back(code);
  return true;
}

void PlayerRemoteRewardManager::ValidateCode(const std::string& code) {
  // Spares a download for a spent code. RedeemCode tests again, since another check of the same
  // code may finish while this one is still downloading.
  if (IsCodeRedeemed(code)) {
    engine::Log::Info("ValidateCode failed because code is already redeemed.");
    return;
  }
  const std::string url = ConfigProperties::GetPromoUrl();
  if (url.empty()) {
    engine::Log::Warning("Failed to check a promotion code: no promotion sheet address is set");
    return;
  }
  std::weak_ptr<bool> alive = _alive;
  FileDownloader::Instance().DownloadCSV(
      url,
      [this, alive, code](const CSVFile& sheet) {
        // The captured this may dangle by now, so it is used only after the flag was locked and
        // read as true.
        if (const auto live = alive.lock(); live && *live) OnSheetDownloaded(code, sheet);
      },
      [](const std::string& error) { engine::Log::Info("Error: " + error); });
}

void PlayerRemoteRewardManager::OnSheetDownloaded(const std::string& code, const CSVFile& sheet) {
  for (int line = 0; line < sheet.EntriesCount(); ++line) {
    // With rows p2/A, p1/B and p1/C, player p1 typing C is judged by the B row and refused. A
    // sheet with no row for the player ends without a log.
    if (sheet.GetString(line, "PlayerId", "") != _playerId) continue;
    OnCodeValidationDone(code, RemoteRewardConfig::FromCSV(sheet, line));
    return;
  }
}

void PlayerRemoteRewardManager::OnCodeValidationDone(const std::string& code,
                                                     const RemoteRewardConfig& row) {
  if (!row.IsValid()) {
    engine::Log::Info("OnCodeValidationDone() Config is not valid");
    return;
  }
  if (row.PromoCode != code) {
    engine::Log::Info("OnCodeValidationDone() Promo code doesn't match...");
    return;
  }
  // Checked before the code is spent: a row the operators mistyped can be fixed and tried again.
  const LootConfig* kind = LootConfigs::Instance().GetConfig(row.LootId);
  // Redeem makes the same test, but it returns nothing, so a refusal there could not keep the code
  // from being recorded, saved and announced.
  if (kind == nullptr || !kind->IsValid()) {
    engine::Log::Warning("Failed to redeem a promotion code: loot '" +
                         engine::Printable(row.LootId) + "' has no loot kind");
    return;
  }
  // When two checks of one code both got past the early test, the second one to arrive stops here
  // and gives nothing.
  if (!RedeemCode(row.PromoCode)) return;
  RewardLoot reward(LootProfile{row.LootId, row.Amount}, 1, false);
  _rewardManager.Redeem(&reward, CurrencyReason::remoteReward);
  // Comes after Redeem so that the saved profile holds both the spent code and its loot. Calling
  // an empty std::function would throw, hence the test.
  if (_save) _save();
  // The reward lives on this stack frame, so a listener may use the pointer only during the call.
  _events.OnRemoteRewardReceived(&reward);
}
