#include <gtest/gtest.h>

#include <string>

#include "foundation/ConfigProperties.h"
#include "tests/foundation/ConfigsFixture.h"

namespace {

const std::string kDocument = "0123456789abcdefghijABCDEFGHIJ-_0123456789ab";

using PromoSheetAddressTest = ConfigsFixture;

// The promotion sheet's address is built like the table sheets' from the program's configuration,
// with no built-in part: without every value there is no address.
TEST_F(PromoSheetAddressTest, ComesFromTheConfigurationOnly) {
  struct Case {
    const char* name;
    std::string base, document, sheet;
    std::string url;
    std::string warning;  // a substring, or empty for none
  };
  const Case cases[] = {
      {"complete", "https://sheets.example.test/", kDocument, "1234",
       "https://sheets.example.test/spreadsheets/d/" + kDocument + "/export?format=tsv&gid=1234",
       ""},
      {"nothing configured", "", "", "", "", ""},
      {"no sheet number", "https://sheets.example.test", kDocument, "", "",
       "Failed to use promotion sheet number ''"},
      {"a sheet number with a query", "https://sheets.example.test", kDocument, "12&x=1", "",
       "Failed to use promotion sheet number '12&x=1'"},
      {"no document", "https://sheets.example.test", "", "1234", "", ""},
      {"plain http", "http://sheets.example.test", kDocument, "1234", "",
       "Failed to use configuration sheet address 'http://sheets.example.test'"},
      {"a short document id", "https://sheets.example.test", "short", "1234", "",
       "Failed to use configuration document id 'short'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConfigLoaderSettings::Install({});
    Configure(ConfigProperties::kBaseUrlSetting, c.base);
    Configure(ConfigProperties::kPromoDocumentIdSetting, c.document);
    Configure(ConfigProperties::kPromoSheetIdSetting, c.sheet);
    // The table sheets' own document does not stand in for the promotion one.
    Configure(ConfigProperties::kDocumentIdSetting, kDocument);
    log->Clear();
    EXPECT_EQ(ConfigProperties::GetPromoUrl(), c.url);
    if (c.warning.empty())
      EXPECT_EQ(log->entries().size(), 0u);
    else
      EXPECT_TRUE(log->ContainsSubstring(c.warning));
  }
}

}  // namespace
