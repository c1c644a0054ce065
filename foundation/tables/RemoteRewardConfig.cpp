#include "foundation/tables/RemoteRewardConfig.h"

#include "foundation/CSVFile.h"
#include "foundation/ConfigColumns.h"

namespace {

// clang-format off
constexpr auto kColumns = Columns<RemoteRewardConfig>(
    Column("PlayerId", &RemoteRewardConfig::PlayerId, column::Text{}),
    Column("PromoCode", &RemoteRewardConfig::PromoCode, column::Text{}),
    Column("LootId", &RemoteRewardConfig::LootId, column::Text{}),
    Column("Amount", &RemoteRewardConfig::Amount, column::Int{}));
// clang-format on

}  // namespace

const RemoteRewardConfig RemoteRewardConfig::Invalid{"invalid", "", "", 0};

RemoteRewardConfig RemoteRewardConfig::FromCSV(const CSVFile& file, int line) {
  RemoteRewardConfig row;
  // The promotion sheet is no configuration table; no column has a range to report.
  kColumns.Read(ColumnCell{file, line, ConfigType::invalid, ""}, row);
  return row;
}

bool RemoteRewardConfig::IsValid() const {
  return PlayerId != Invalid.PlayerId && Amount != 0 && !PlayerId.empty() && !LootId.empty() &&
         !PromoCode.empty();
}

std::string RemoteRewardConfig::ToString() const {
  return "[CSVDownloader] PlayerId = " + PlayerId + ", PromoCode = " + PromoCode +
         ", LootId = " + LootId + ", Amount = " + std::to_string(Amount);
}
