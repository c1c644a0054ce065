#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/framework/currency/PayAppSort.h"

namespace currency {

// Dollar amounts in the player's local money. One currency is chosen per device from a country
// code (the stored override "_CurrencyCountryCode", else the network's country, which is then
// stored, so the first choice sticks), on first use in a run. Amounts are converted with the
// built-in rate, cut (never rounded up) to the currency's decimals and written neutrally: ","
// between groups of three digits, "." before the decimals.
class Currency {
 public:
  static constexpr const char* kStoredCountryKey = "_CurrencyCountryCode";

  virtual ~Currency() = default;
  Currency(const Currency&) = delete;
  Currency& operator=(const Currency&) = delete;

  virtual std::string ToString() const;
  // Whether this currency serves the country code (ordinal, ignoring case).
  virtual bool MathCountry(std::string_view code) const = 0;

  std::string ToSymbolString(std::string_view money) const { return Symbol + std::string(money); }
  void SetCountryCode(const std::string* code) {
    if (code) CountryCode = *code;
  }

  std::string Name;  // display name
  std::string CountryCode;
  std::string Symbol;  // written before the amount
  std::string Abbr;    // ISO 4217
  double ExchangeRate;
  int16_t KeepPointCount;
  PayAppSort::Order PayApps;

  // --- the current currency ---
  static Currency& GetCurrency();
  // Chooses the current currency: the stored code, else code ("US" when empty) stored; the
  // first currency in table order that serves it, else CurrencyDef.
  static void GenCurrency(const std::string& code);
  static std::string GetSymbol();
  static std::string GetCountryCode();
  static const PayAppSort::Order& GetPayApps();

  // floor(rate x money x 10^decimals) / 10^decimals.
  static double ToRateMoney(double money);
  static float ToRateMoney(float money);
  static double ToRateMoney(int money);
  static double UnRateMoney(double money);
  static double UnRateMoney(float money) { return UnRateMoney(static_cast<double>(money)); }
  static double UnRateMoney(int money) { return UnRateMoney(static_cast<double>(money)); }
  // Trimmed: at most the currency's decimals, trailing zeros dropped, no group separators.
  // Untrimmed: groups of three and exactly the currency's decimals.
  static std::string ToRateMoneyString(double money, bool trim);
  static std::string ToRateMoneySymbolString(double money, bool trim);

  // The debug button of test mode on the shell's top layer: "货币=" + the country; each tap
  // moves on through the test countries (the first re-selects the current one).
  static void InitTestModeBtn();
  static void SwitchCurrency();
  static const std::vector<std::string>& TestCountries();

 protected:
  Currency(std::string name, std::string symbol, double rate, int16_t keepPointCount,
           const PayAppSort::Order& payApps, std::string abbr);

 private:
  std::string FormatMoney(double localMoney, bool trim) const;

  std::string _trim;  // "0" or "0." + one '#' per decimal
  int64_t _trimInt;   // 10^KeepPointCount
};

}  // namespace currency
