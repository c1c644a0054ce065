/*
 * Holds the data of the built-in currencies and the country codes each one answers to. A
 * constructor passes name, symbol, units per dollar, decimals kept, payment app order and
 * abbreviation to Currency, whose conversion and formatting work from them. GenCurrency asks
 * MathCountry of one currency after another and takes the first that says yes, so a country code
 * should stand in one list only.
 */
#include "shell/framework/currency/Currencies.h"

#include <initializer_list>

#include "shell/framework/Util.h"

namespace currency {
namespace {

// Case is ignored, so a stored "us" finds the dollar as "US" does. An empty code matches none of
// the lists below.
bool AnyOf(std::string_view code, std::initializer_list<std::string_view> codes) {
  for (std::string_view c : codes)
    if (Util::EqualsIgnoreCase(c, code)) return true;
  return false;
}

}  // namespace

// clang-format off
CurrencyUSD::CurrencyUSD() : Currency("美元", "$", 1, 3, PayAppSort::SortA, "USD") {}
bool CurrencyUSD::MathCountry(std::string_view code) const { return AnyOf(code, {"US"}); }
CurrencyAUD::CurrencyAUD() : Currency("澳元", "A$", 1.2, 4, PayAppSort::SortB, "AUD") {}
bool CurrencyAUD::MathCountry(std::string_view code) const { return AnyOf(code, {"AU"}); }
// 0.12345 dollars times 6 is 0.7407, cut to three decimals: 0.740.
CurrencyBRL::CurrencyBRL() : Currency("巴西雷亚尔", "R$", 6, 3, PayAppSort::SortI, "BRL") {}
bool CurrencyBRL::MathCountry(std::string_view code) const { return AnyOf(code, {"BR"}); }
CurrencyCAD::CurrencyCAD() : Currency("加元", "C$", 1.2, 4, PayAppSort::SortA, "CAD") {}
bool CurrencyCAD::MathCountry(std::string_view code) const { return AnyOf(code, {"CA"}); }
CurrencyEUR::CurrencyEUR() : Currency("欧元", "€", 0.8, 4, PayAppSort::SortB, "EUR") {}
// The one currency with many countries. A stored "FR" chooses the euro, and GenCurrency then
// passes "FR", not "EUR", to SetCountryCode.
bool CurrencyEUR::MathCountry(std::string_view code) const { return AnyOf(code, {"DE", "FR", "IT", "NL", "BE", "LU", "IE", "GR", "ES", "PT", "AT", "FI", "LT", "LV", "EE", "SK", "SI", "MT", "CY", "SE", "PL", "HU", "RO", "BG", "HR"}); }
CurrencyGBP::CurrencyGBP() : Currency("英镑", "£", 0.8, 4, PayAppSort::SortA, "GBP") {}
bool CurrencyGBP::MathCountry(std::string_view code) const { return AnyOf(code, {"GB"}); }
// With 0 decimals the amount is cut to whole units: 0.1234 dollars times 14000 is 1727.6, shown as
// 1,727 or, trimmed, 1727.
CurrencyIDR::CurrencyIDR() : Currency("印尼卢比", "Rp", 14000, 0, PayAppSort::SortF, "IDR") {}
bool CurrencyIDR::MathCountry(std::string_view code) const { return AnyOf(code, {"ID"}); }
CurrencyINR::CurrencyINR() : Currency("印度卢比", "Rs", 70, 2, PayAppSort::SortA, "INR") {}
bool CurrencyINR::MathCountry(std::string_view code) const { return AnyOf(code, {"IN"}); }
CurrencyJPY::CurrencyJPY() : Currency("日元", "¥", 105, 3, PayAppSort::SortH, "JPY") {}
bool CurrencyJPY::MathCountry(std::string_view code) const { return AnyOf(code, {"JP"}); }
// Chosen by the country "MX"; the abbreviation carried is "MXN".
CurrencyMAX::CurrencyMAX() : Currency("墨西哥元", "MX$", 20, 2, PayAppSort::SortD, "MXN") {}
bool CurrencyMAX::MathCountry(std::string_view code) const { return AnyOf(code, {"MX"}); }
CurrencyMYR::CurrencyMYR() : Currency("马来西亚林吉特", "RM", 4, 3, PayAppSort::SortB, "MYR") {}
bool CurrencyMYR::MathCountry(std::string_view code) const { return AnyOf(code, {"MY"}); }
CurrencyPHP::CurrencyPHP() : Currency("菲律宾比索", "₱", 50, 2, PayAppSort::SortG, "PHP") {}
bool CurrencyPHP::MathCountry(std::string_view code) const { return AnyOf(code, {"PH"}); }
// The symbol is the three letters, so a symbol string reads like "RUB0.925".
CurrencyRUB::CurrencyRUB() : Currency("俄罗斯卢布", "RUB", 75, 3, PayAppSort::SortE, "RUB") {}
bool CurrencyRUB::MathCountry(std::string_view code) const { return AnyOf(code, {"RU"}); }
CurrencyTHB::CurrencyTHB() : Currency("泰铢", "฿", 30, 2, PayAppSort::SortH, "THB") {}
bool CurrencyTHB::MathCountry(std::string_view code) const { return AnyOf(code, {"TH"}); }
CurrencyVND::CurrencyVND() : Currency("越南盾", "₫", 23000, 0, PayAppSort::SortB, "VND") {}
bool CurrencyVND::MathCountry(std::string_view code) const { return AnyOf(code, {"VN"}); }
// clang-format on

}  // namespace currency
