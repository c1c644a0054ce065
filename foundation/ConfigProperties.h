#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/ConfigType.h"

// Addresses of the configuration spreadsheet's sheets. The service's base address and the two
// document ids come from the program's configuration (ConfigLoaderSettings, not the player's
// stored settings) with no built-in value; until they are set (or when they are refused) no sheet
// has an address.
class ConfigProperties final {
 public:
  static constexpr const char* VersionPageId = "580132204";
  static constexpr const char* MasterFileName = "master.bytes";

  // Configuration keys: the base address (https only, e.g. "https://sheets.example.org") and the
  // document ids (44 letters, digits, '-' or '_').
  static constexpr const char* kBaseUrlSetting = "ConfigSheetBaseUrl";
  static constexpr const char* kDocumentIdSetting = "ConfigSheetDocumentId";
  static constexpr const char* kStringDocumentIdSetting = "StringSheetDocumentId";
  // The promotion-code sheet: its document id and its sheet number (digits), on the same base.
  static constexpr const char* kPromoDocumentIdSetting = "PromoSheetDocumentId";
  static constexpr const char* kPromoSheetIdSetting = "PromoSheetId";

  // The kind's sheet id, or none for the kinds without a sheet.
  static std::optional<std::string_view> SheetId(ConfigType type);
  // base + "/spreadsheets/d/" + document + "/export?format=tsv&gid=" + sheet; empty for a kind
  // without a sheet and, with a warning for a refused value, while the settings give no address.
  static std::string GetUrl(ConfigType type);
  static std::string GetStringUrl();
  // The promotion sheet's export address; empty while the settings give none (a refused value
  // with a warning).
  static std::string GetPromoUrl();

 private:
  static std::string ExportUrl(const char* documentSetting);
};
