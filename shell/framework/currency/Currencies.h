/*
 * Declares one class per currency, each adding only a constructor with its fixed data and a
 * country test. The classes are reached through the Currency base: GenCurrency builds candidates,
 * keeps the first whose MathCountry accepts the stored code and drops the others. A new currency
 * needs its class here and an entry in kTableOrder, or it is never tried.
 */
#pragma once

#include <string_view>

#include "shell/framework/currency/Currency.h"

namespace currency {

// The built-in currencies, tried in this order; CurrencyDef (the dollar) serves what none does.
class CurrencyUSD : public Currency {
 public:
  // Takes no arguments, so the factories in kTableOrder can build it without knowing any rates.
  CurrencyUSD();
  // Must depend on the code alone: it is asked before the candidate has been given a country code.
  bool MathCountry(std::string_view code) const override;
};

class CurrencyAUD final : public Currency {
 public:
  CurrencyAUD();
  bool MathCountry(std::string_view code) const override;
};

class CurrencyBRL final : public Currency {
 public:
  CurrencyBRL();
  bool MathCountry(std::string_view code) const override;
};

class CurrencyCAD final : public Currency {
 public:
  CurrencyCAD();
  bool MathCountry(std::string_view code) const override;
};

class CurrencyEUR final : public Currency {
 public:
  CurrencyEUR();
  bool MathCountry(std::string_view code) const override;
};

class CurrencyGBP final : public Currency {
 public:
  CurrencyGBP();
  bool MathCountry(std::string_view code) const override;
};

class CurrencyIDR final : public Currency {
 public:
  CurrencyIDR();
  bool MathCountry(std::string_view code) const override;
};

class CurrencyINR final : public Currency {
 public:
  CurrencyINR();
  bool MathCountry(std::string_view code) const override;
};

class CurrencyJPY final : public Currency {
 public:
  CurrencyJPY();
  bool MathCountry(std::string_view code) const override;
};

class CurrencyMAX final : public Currency {
 public:
  CurrencyMAX();
  bool MathCountry(std::string_view code) const override;
};

class CurrencyMYR final : public Currency {
 public:
  CurrencyMYR();
  bool MathCountry(std::string_view code) const override;
};

class CurrencyPHP final : public Currency {
 public:
  CurrencyPHP();
  bool MathCountry(std::string_view code) const override;
};

class CurrencyRUB final : public Currency {
 public:
  CurrencyRUB();
  bool MathCountry(std::string_view code) const override;
};

class CurrencyTHB final : public Currency {
 public:
  CurrencyTHB();
  bool MathCountry(std::string_view code) const override;
};

class CurrencyVND final : public Currency {
 public:
  CurrencyVND();
  bool MathCountry(std::string_view code) const override;
};

// Inherits the dollar's data, which is why CurrencyUSD is not final. It is not in kTableOrder:
// GenCurrency makes it without asking MathCountry, so an unmatched code such as "KR" still gets
// prices in dollars.
class CurrencyDef final : public CurrencyUSD {};

}  // namespace currency
