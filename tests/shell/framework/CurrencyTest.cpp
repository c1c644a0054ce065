// The local currencies: the choice of country, conversion and money texts, the test button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Root.h"
#include "engine/gui/TextField.h"
#include "engine/platform/DeviceFacts.h"
#include "shell/framework/MasterConst.h"
#include "shell/framework/PlayerPrefsMgr.h"
#include "shell/framework/Util.h"
#include "shell/framework/currency/Currencies.h"
#include "shell/framework/currency/Currency.h"
#include "tests/support/UiTestDriver.h"

using currency::Currency;

namespace {

class CurrencyTest : public ShellTest {
 protected:
  // Chooses afresh for the network country code, nothing stored.
  static Currency& ChooseFor(const std::string& code) {
    // A stored code beats the one passed in, and each choice is stored, so without this deletion a
    // second call in a test would return the first call's currency.
    PlayerPrefsMgr::DeleteKey(Currency::kStoredCountryKey);
    Currency::GenCurrency(code);
    return Currency::GetCurrency();
  }
  static std::string Stored() { return PlayerPrefsMgr::GetString(Currency::kStoredCountryKey); }
  engine::UiTestDriver ui{driver};
};

}  // namespace

TEST_F(CurrencyTest, TheFixedBridgesCountryIsStoredAndChosenOnFirstUse) {
  ASSERT_FALSE(PlayerPrefsMgr::HasKey(Currency::kStoredCountryKey));
  Currency& c = Currency::GetCurrency();
  EXPECT_EQ("US", Stored());
  EXPECT_NE(nullptr, dynamic_cast<currency::CurrencyUSD*>(&c));
  // The fallback also shows a dollar sign, so the type is what tells a real match for US from no
  // match at all.
  EXPECT_EQ(nullptr, dynamic_cast<currency::CurrencyDef*>(&c));
  EXPECT_EQ("US", Currency::GetCountryCode());
  EXPECT_EQ("$", Currency::GetSymbol());
  // USD offers the first order: PayPal first, Sberbank last.
  ASSERT_EQ(10u, Currency::GetPayApps().size());
  EXPECT_EQ("PayPal", Currency::GetPayApps().front()->Name);
  EXPECT_EQ("Sberbank", Currency::GetPayApps().back()->Name);
  EXPECT_EQ("Currency:> [美元,Symbol:$,CountryCode:US,ExchangeRate:1,KeepPointCount:3]",
            c.ToString());
}

TEST_F(CurrencyTest, MoneyTextsAtEachCurrencysRateDecimalsAndSeparators) {
  // 4.99 dollars: USD 1 x 3 decimals, EUR 0.8 x 4, IDR 14000 x 0, JPY 105 x 3, INR 70 x 2.
  struct Case {
    const char* country;
    const char* abbr;
    double dollars;
    // The currency's full number of decimals, with thousands separators.
    const char* untrimmed;
    // Trailing zeros and the thousands separators are both gone: 69,860 becomes 69860.
    const char* trimmed;
  };
  // clang-format off
  const Case cases[] = {
      {"US", "USD", 4.99, "4.990", "4.99"},
      {"DE", "EUR", 4.99, "3.9920", "3.992"},
      {"ID", "IDR", 4.99, "69,860", "69860"},
      {"JP", "JPY", 4.99, "523.950", "523.95"},
      {"IN", "INR", 4.99, "349.30", "349.3"},
      {"US", "USD", 1.005, "1.004", "1.004"},  // floored, not rounded
      {"US", "USD", 1234.5, "1,234.500", "1234.5"},
      {"JP", "JPY", 100000, "10,500,000.000", "10500000"},
  };
  // clang-format on
  engine::DeviceFacts::SetNumberFormat({",", "."});  // money is written the neutral way
  for (const Case& c : cases) {
    // ChooseFor switches the current currency, which the static conversions below then use, so it
    // has to run before them in each round.
    EXPECT_EQ(c.abbr, ChooseFor(c.country).Abbr) << c.country;
    // For 1.005 the nearest double lies slightly below, so cutting after three decimals gives
    // 1.004.
    EXPECT_EQ(c.untrimmed, Currency::ToRateMoneyString(c.dollars, false)) << c.abbr << c.dollars;
    EXPECT_EQ(c.trimmed, Currency::ToRateMoneyString(c.dollars, true)) << c.abbr << c.dollars;
  }
  ChooseFor("DE");
  EXPECT_EQ("€3.992", Currency::ToRateMoneySymbolString(4.99, true));
  // The 2 does not limit the decimals: EUR still shows its four.
  EXPECT_EQ("€3.9920", Util::CurrencyToRateMoneyString(4.99, 2, false));
  EXPECT_EQ("€3.992", Util::CurrencyToRateMoneyString(4.99, 2));
  // The way back to dollars divides by the rate: 100 / 0.8 = 125.
  EXPECT_DOUBLE_EQ(125.0, Currency::UnRateMoney(100));
  EXPECT_DOUBLE_EQ(3.992, Currency::ToRateMoney(4.99));
  EXPECT_FLOAT_EQ(2.0f, Currency::ToRateMoney(2.5f));
  EXPECT_DOUBLE_EQ(8.0, Currency::ToRateMoney(10));
  // This puts the symbol in front of a finished text and converts nothing.
  EXPECT_EQ("€12", Currency::GetCurrency().ToSymbolString("12"));
}

TEST_F(CurrencyTest, CountryMatchingIgnoresCaseAndAStoredCodeWins) {
  AnswerBridge& bridge = InstallBridge();
  bridge.strings[sdk::SdkConst::AB_NTP_COUNTRY_CODE] = "fr";
  Currency& euro = Currency::GetCurrency();
  EXPECT_EQ("EUR", euro.Abbr);
  // Matching ignores case, but the code is kept and stored as it was passed, not turned into
  // capitals.
  EXPECT_EQ("fr", euro.CountryCode);
  EXPECT_EQ("fr", Stored());

  Currency& none = ChooseFor("ZZ");
  EXPECT_NE(nullptr, dynamic_cast<currency::CurrencyDef*>(&none));
  // An unmatched country keeps its own code, while symbol and amounts are those of the dollar.
  EXPECT_EQ("ZZ", none.CountryCode);
  EXPECT_EQ("$", none.Symbol);
  EXPECT_EQ("4.990", Currency::ToRateMoneyString(4.99, false)) << "dollar values";

  // An empty code is not treated like an unknown one: it becomes US.
  EXPECT_EQ("US", ChooseFor("").CountryCode);
  EXPECT_EQ("US", Stored());

  // Several of these countries have money of their own, yet the table gives them euros.
  for (const char* code : {"SE", "pl", "HU", "RO", "bg", "HR", "de"})
    EXPECT_EQ("EUR", ChooseFor(code).Abbr) << code;
  EXPECT_EQ("GBP", ChooseFor("gb").Abbr);
  EXPECT_EQ("MXN", ChooseFor("MX").Abbr);

  PlayerPrefsMgr::SetString(Currency::kStoredCountryKey, "JP");
  Currency::GenCurrency("fr");
  EXPECT_EQ("JPY", Currency::GetCurrency().Abbr) << "the stored code beats the network's";
  EXPECT_EQ("JP", Stored());
}

TEST_F(CurrencyTest, TheTestButtonWalksThroughTheTestCountries) {
  Currency::InitTestModeBtn();
  EXPECT_EQ(nullptr, ui.Find("GRoot/UITopLayer/CurrencyTestBtn")) << "test mode is off";

  Util::SetIsTestMode(true);
  Currency::InitTestModeBtn();
  Currency::InitTestModeBtn();  // one button only
  auto* button = ui.Get<engine::gui::Panel>("GRoot/UITopLayer/CurrencyTestBtn");
  ASSERT_NE(nullptr, button);
  auto* layer = ui.Get<engine::gui::Panel>("GRoot/UITopLayer");
  ASSERT_NE(nullptr, layer);
  // A look-up by path would not reveal a second button of the same name; counting the layer's
  // children does.
  EXPECT_EQ(1u, layer->numChildren()) << "one button only";
  EXPECT_EQ(150, button->width());
  EXPECT_EQ(50, button->height());
  EXPECT_EQ(10000, button->sortingOrder());
  EXPECT_EQ(2, button->x());
  // The button hangs from the bottom edge, 5 units above it, so its y depends on the root's
  // height.
  EXPECT_EQ(engine::gui::Root::inst().height() - 5, button->y() + button->height());
  auto* label = dynamic_cast<engine::gui::TextField*>(button->GetChild("label"));
  ASSERT_NE(nullptr, label);
  EXPECT_EQ("货币=US", label->text());
  EXPECT_EQ(30, label->fontSize());

  std::vector<std::string> shown;
  for (int tap = 0; tap < 3; ++tap) {
    ASSERT_TRUE(ui.Tap("GRoot/UITopLayer/CurrencyTestBtn"));
    shown.push_back(label->text());
  }
  // The walk begins with its own first country, not with the one after the current choice, so the
  // first tap leaves the label at US.
  EXPECT_EQ((std::vector<std::string>{"货币=US", "货币=VN", "货币=AU"}), shown);
  EXPECT_EQ("AUD", Currency::GetCurrency().Abbr);
  // A tap stores its country too, so the choice outranks the network's code from then on.
  EXPECT_EQ("AU", Stored());
}
