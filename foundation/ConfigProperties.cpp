/*
 * Builds export addresses for the configuration sheets from settings that are read again on each
 * call. The public getters share one helper, which joins the base address and a document id after
 * checking both, and then append the sheet number. An empty string means "no address" throughout,
 * so a caller tests for that before downloading. A setting that is absent from the helper's pair
 * gives an empty result without a warning, while a malformed one is logged.
 */
#include "foundation/ConfigProperties.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "foundation/ConfigLoaderSettings.h"

namespace {

// The id goes into the URL path unescaped, so a '/', '?' or '%' in it would change the address.
// The explicit ranges keep the test independent of the locale.
bool IsDocumentId(std::string_view id) {
  return id.size() == 44 && std::all_of(id.begin(), id.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_';
         });
}

bool IsHttpsBase(std::string_view base) {
  constexpr std::string_view kScheme = "https://";
  if (base.size() <= kScheme.size() || base.substr(0, kScheme.size()) != kScheme) return false;
  // No white space, control characters, query or fragment: the path is appended to it.
  return std::none_of(base.begin(), base.end(), [](char c) {
    // Where char is signed, bytes from 0x80 up would be negative and fall under the 0x20 test
    // without this cast.
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f || c == '?' || c == '#';
  });
}

}  // namespace

std::optional<std::string_view> ConfigProperties::SheetId(ConfigType type) {
  switch (type) {
    case ConfigType::Version:
      return VersionPageId;
    case ConfigType::Monster:
      return "0";
    case ConfigType::Hero:
      return "2084682311";
    case ConfigType::Weapon:
      return "1044919361";
    case ConfigType::Loot:
      return "6902872";
    case ConfigType::Reward:
      return "1492128481";
    case ConfigType::App:
      return "1182061305";
    case ConfigType::Mission:
      return "151267315";
    // World, Level, Chest, Museum and invalid end here. The download code relies on this to skip
    // them.
    default:
      return std::nullopt;
  }
}

std::string ConfigProperties::ExportUrl(const char* documentSetting) {
  std::string base = ConfigLoaderSettings::Current().GetString(kBaseUrlSetting);
  const std::string document = ConfigLoaderSettings::Current().GetString(documentSetting);
  if (base.empty() || document.empty()) return {};
  if (!IsHttpsBase(base)) {
    engine::Log::Warning("Failed to use configuration sheet address '" + base +
                         "': not an https address");
    return {};
  }
  if (!IsDocumentId(document)) {
    engine::Log::Warning("Failed to use configuration document id '" + document +
                         "': not 44 letters, digits, '-' or '_'");
    return {};
  }
  while (base.size() > 8 && base.back() == '/') base.pop_back();
  return base + "/spreadsheets/d/" + document + "/export?format=tsv";
}

std::string ConfigProperties::GetUrl(ConfigType type) {
  // Tested before the settings, so a kind without a sheet causes no warning about them.
  const auto sheet = SheetId(type);
  if (!sheet) return {};
  const std::string all = ExportUrl(kDocumentIdSetting);
  return all.empty() ? std::string() : all + "&gid=" + std::string(*sheet);
}

std::string ConfigProperties::GetStringUrl() {
  const std::string strings = ExportUrl(kStringDocumentIdSetting);
  return strings.empty() ? std::string() : strings + "&gid=0";
}

std::string ConfigProperties::GetPromoUrl() {
  const std::string promo = ExportUrl(kPromoDocumentIdSetting);
  if (promo.empty()) return {};
  const std::string sheet = ConfigLoaderSettings::Current().GetString(kPromoSheetIdSetting);
  // The number stays text, so 20 digits cannot overflow. Unlike a missing document id, a missing
  // sheet number is warned about.
  if (sheet.empty() || sheet.size() > 20 ||
      !std::all_of(sheet.begin(), sheet.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    engine::Log::Warning("Failed to use promotion sheet number '" + engine::Printable(sheet) +
                         "': not 1 to 20 digits");
    return {};
  }
  return promo + "&gid=" + sheet;
}
