#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace currency {

// A local pay app (a wallet, a bank, a payment service) and what the player enters to pay with
// it. Every app is one static instance named after the app; the currencies list them in their
// offering orders (PayAppSort).
class PayApp final {
 public:
  // What the player must enter to pay with the app.
  static constexpr int TEL = 1;
  static constexpr int EMAIL = 2;
  static constexpr int ACCOUNT = 3;
  static constexpr int CARD_NUMBER = 4;
  static constexpr int COINBASE_ACCOUNT = 5;
  static constexpr int PIX_ACCOUNT = 6;
  static constexpr int TEL_EMAIL = 7;

  PayApp(std::string name, int inputType) : Name(std::move(name)), InputType(inputType) {}

  std::string Name;
  int InputType;

  std::string logoUrl() const { return GetLogoUrl(Name); }
  std::string iconUrl() const { return GetIconUrl(Name); }
  static std::string GetLogoUrl(std::string_view name);
  static std::string GetIconUrl(std::string_view name);
  // "PIX,6".
  std::string ToString() const;

  // Every app by name, built on first use.
  static const std::unordered_map<std::string, const PayApp*>& PayAppMap();
  // Case-sensitive; null for a name no app has.
  static const PayApp* NameToPayApp(std::string_view name);

  // clang-format off
  static const PayApp DANA, OVO, GCASH, PAYMAYA, GRABPAY, COINS, Easypaisa, Jazzcash, YooMoney, MobileCarriersBalance;
  static const PayApp PAGBANK;
  static const PayApp PIX;
  static const PayApp Lazada;
  static const PayApp Messenger, CashApp, Tez, PayPal, Coinbase, BancoInter, Nubank, LinePay, Alipay, Sberbank;
  static const PayApp PromptPay, TrueMoney, AirPay, Paysbuy, gopay, XLTunai, smartfren, Shopeepay, AIfamart, Kredivo;
  static const PayApp MBBank, MoMo, ATMBCA, BitCoins, PagSeguro, Amazon, BluePay, Boleto, DOKUWallet, DragonPay;
  static const PayApp iPay88, Paytm, RecargaPay, WaliPay, QIWI, WebMoney, PayPay, RakutenPay;
  // clang-format on
};

}  // namespace currency
