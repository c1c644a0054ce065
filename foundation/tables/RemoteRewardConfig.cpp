#include "foundation/tables/RemoteRewardConfig.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "engine/core/Log.h"
#include "foundation/CSVFile.h"
#include "foundation/ConfigColumns.h"

namespace {

// The grant's amount, read exactly: the table getters go through a float, which would turn a
// large amount into a neighbour and clamp one past the 32-bit range to its end. An amount that
// does not fit, or no number, reads as 0, which makes the row not valid.
struct ExactAmount {
  int Read(const ColumnCell& at, const char* name) const {
    const std::string cell = at.file.GetString(at.line, name, "");
    std::string_view text = cell;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
      text.remove_suffix(1);
    if (text.empty()) return 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (*first == '+' && text.size() > 1 && first[1] != '-') ++first;
    long long whole = 0;
    if (auto [end, ec] = std::from_chars(first, last, whole); ec == std::errc() && end == last) {
      if (whole >= INT_MIN && whole <= INT_MAX) return static_cast<int>(whole);
      return Refuse(at, text);
    }
    // "1e3", "25.0": a number written otherwise, rounded as the table getters round.
    double value = 0;
    if (auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
        ec == std::errc() && end == last && std::isfinite(value)) {
      const double rounded = std::nearbyint(value);
      if (rounded >= INT_MIN && rounded <= INT_MAX) return static_cast<int>(rounded);
    }
    return Refuse(at, text);
  }

  static int Refuse(const ColumnCell& at, std::string_view text) {
    engine::Log::Warning("[CSVDownloader] Failed to read 'Amount' of data row " +
                         std::to_string(at.line + 1) + ": '" + engine::Printable(text) +
                         "' is no 32-bit integer, 0 used");
    return 0;
  }
};

// clang-format off
constexpr auto kColumns = Columns<RemoteRewardConfig>(
    Column("PlayerId", &RemoteRewardConfig::PlayerId, column::Text{}),
    Column("PromoCode", &RemoteRewardConfig::PromoCode, column::Text{}),
    Column("LootId", &RemoteRewardConfig::LootId, column::Text{}),
    Column("Amount", &RemoteRewardConfig::Amount, ExactAmount{}));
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
