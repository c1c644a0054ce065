#pragma once

#include <string>

class CSVFile;

// One row of the promotion sheet: a grant of loot to one player behind a code.
struct RemoteRewardConfig {
  std::string PlayerId;
  std::string PromoCode;
  std::string LootId;
  int Amount = 0;  // a negative amount is valid

  // The shared row that stands for "no grant": player "invalid", no code, no loot, 0.
  static const RemoteRewardConfig Invalid;

  // The row's four cells ("PlayerId", "PromoCode", "LootId", "Amount"), empty cells giving
  // empty texts and 0; other columns are ignored.
  static RemoteRewardConfig FromCSV(const CSVFile& file, int line);

  // A player other than "invalid", an amount other than 0 and no empty text.
  bool IsValid() const;
  std::string ToString() const;
};
