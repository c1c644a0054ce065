#pragma once

#include <functional>
#include <memory>
#include <string>

#include "progression/RemoteRewardsEvents.h"

class CSVFile;
struct RemoteRewardConfig;
struct RemoteRewardProfile;
class PlayerRewardManager;

// Promotion codes: the game's operators publish a sheet with one grant per row (player id, code,
// loot id, amount); the player types a code; the manager downloads the sheet (its address is the
// program's configuration, ConfigProperties::GetPromoUrl), finds the player's first row, checks
// the code and gives the loot once, with the reason remoteReward. Redeemed codes are kept in the
// saved profile, and the profile is saved at once after a redemption, so a code whose loot was
// given (rubies reach the server wallet at once) cannot be redeemed again after a crash.
//
// Several checks may run at once; each is decided on its own, and a code is given at most once
// because it is recorded before its loot is given. Codes are never logged.
class PlayerRemoteRewardManager final {
 public:
  // save writes the profile (the player passes its Save); none saves nothing.
  PlayerRemoteRewardManager(std::string playerId, RemoteRewardProfile& rewards,
                            PlayerRewardManager& rewardManager, std::function<void()> save = {});
  ~PlayerRemoteRewardManager();
  PlayerRemoteRewardManager(const PlayerRemoteRewardManager&) = delete;
  PlayerRemoteRewardManager& operator=(const PlayerRemoteRewardManager&) = delete;

  const std::string& PlayerId() const { return _playerId; }
  RemoteRewardsEvents& Events() { return _events; }

  // Starts the check of a typed code; a code already redeemed stops at once, with no download.
  void ValidateCode(const std::string& code);
  // Exact, case-sensitive.
  bool IsCodeRedeemed(const std::string& code) const;
  // Appends the code when it is new and returns true; false when it was there.
  bool RedeemCode(const std::string& code);

  // The downloaded sheet, examined for the typed code: the player's first row decides.
  void OnSheetDownloaded(const std::string& code, const CSVFile& sheet);
  void OnCodeValidationDone(const std::string& code, const RemoteRewardConfig& row);

 private:
  std::string _playerId;
  RemoteRewardProfile& _rewards;
  PlayerRewardManager& _rewardManager;
  std::function<void()> _save;
  RemoteRewardsEvents _events;
  // Downloads outlive the manager when the player goes mid-check; they test this first.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
