/*
 * Defines one static object per pay app and a lookup from name to object. The name string serves
 * as the lookup key, the text form and the ending of the picture addresses, so changing one
 * changes all of these. PayAppMap takes the objects' addresses, and NameToPayApp reads that map,
 * so an app found by name is the same object the offering orders point to. A new app needs its
 * declaration in the class, its definition here and its entry in the list inside PayAppMap.
 */
#include "shell/framework/currency/PayApp.h"

namespace currency {

// clang-format off
const PayApp PayApp::DANA{"DANA", TEL};
const PayApp PayApp::OVO{"OVO", TEL};
const PayApp PayApp::GCASH{"GCASH", TEL};
const PayApp PayApp::PAYMAYA{"PAYMAYA", TEL};
const PayApp PayApp::GRABPAY{"GRABPAY", TEL};
const PayApp PayApp::COINS{"COINS", TEL};
const PayApp PayApp::Easypaisa{"Easypaisa", TEL};
const PayApp PayApp::Jazzcash{"Jazzcash", TEL};
const PayApp PayApp::YooMoney{"YooMoney", TEL};
const PayApp PayApp::MobileCarriersBalance{"MobileCarriersBalance", TEL};
// This app and the next two ask for something other than a plain phone number or account: EMAIL
// (2), PIX_ACCOUNT (6) and TEL_EMAIL (7).
const PayApp PayApp::PAGBANK{"PAGBANK", EMAIL};
const PayApp PayApp::PIX{"PIX", PIX_ACCOUNT};
const PayApp PayApp::Lazada{"Lazada", TEL_EMAIL};
// From here to the end of the table the apps take ACCOUNT (3). That includes Coinbase, although a
// separate COINBASE_ACCOUNT (5) exists.
const PayApp PayApp::Messenger{"Messenger", ACCOUNT};
const PayApp PayApp::CashApp{"CashApp", ACCOUNT};
const PayApp PayApp::Tez{"Tez", ACCOUNT};
const PayApp PayApp::PayPal{"PayPal", ACCOUNT};
const PayApp PayApp::Coinbase{"Coinbase", ACCOUNT};
const PayApp PayApp::BancoInter{"BancoInter", ACCOUNT};
const PayApp PayApp::Nubank{"Nubank", ACCOUNT};
const PayApp PayApp::LinePay{"LinePay", ACCOUNT};
const PayApp PayApp::Alipay{"Alipay", ACCOUNT};
const PayApp PayApp::Sberbank{"Sberbank", ACCOUNT};
const PayApp PayApp::PromptPay{"PromptPay", ACCOUNT};
const PayApp PayApp::TrueMoney{"TrueMoney", ACCOUNT};
const PayApp PayApp::AirPay{"AirPay", ACCOUNT};
const PayApp PayApp::Paysbuy{"Paysbuy", ACCOUNT};
const PayApp PayApp::gopay{"gopay", ACCOUNT};
const PayApp PayApp::XLTunai{"XLTunai", ACCOUNT};
const PayApp PayApp::smartfren{"smartfren", ACCOUNT};
const PayApp PayApp::Shopeepay{"Shopeepay", ACCOUNT};
const PayApp PayApp::AIfamart{"AIfamart", ACCOUNT};
const PayApp PayApp::Kredivo{"Kredivo", ACCOUNT};
const PayApp PayApp::MBBank{"MBBank", ACCOUNT};
const PayApp PayApp::MoMo{"MoMo", ACCOUNT};
const PayApp PayApp::ATMBCA{"ATMBCA", ACCOUNT};
const PayApp PayApp::BitCoins{"BitCoins", ACCOUNT};
const PayApp PayApp::PagSeguro{"PagSeguro", ACCOUNT};
const PayApp PayApp::Amazon{"Amazon", ACCOUNT};
const PayApp PayApp::BluePay{"BluePay", ACCOUNT};
const PayApp PayApp::Boleto{"Boleto", ACCOUNT};
const PayApp PayApp::DOKUWallet{"DOKUWallet", ACCOUNT};
const PayApp PayApp::DragonPay{"DragonPay", ACCOUNT};
const PayApp PayApp::iPay88{"iPay88", ACCOUNT};
const PayApp PayApp::Paytm{"Paytm", ACCOUNT};
const PayApp PayApp::RecargaPay{"RecargaPay", ACCOUNT};
const PayApp PayApp::WaliPay{"WaliPay", ACCOUNT};
const PayApp PayApp::QIWI{"QIWI", ACCOUNT};
const PayApp PayApp::WebMoney{"WebMoney", ACCOUNT};
const PayApp PayApp::PayPay{"PayPay", ACCOUNT};
const PayApp PayApp::RakutenPay{"RakutenPay", ACCOUNT};
// clang-format on

std::string PayApp::GetLogoUrl(std::string_view name) {
  return "ui://SRedeemUI/logo_" + std::string(name);
}

std::string PayApp::GetIconUrl(std::string_view name) {
  return "ui://SRedeemUI/icon_" + std::string(name);
}

// The input type is written as its number, so Lazada gives "Lazada,7".
std::string PayApp::ToString() const { return Name + "," + std::to_string(InputType); }

// The map stores pointers to the static apps but copies of their names as keys. Its first call
// reads Name from each app, so it must come after the definitions above have been constructed.
const std::unordered_map<std::string, const PayApp*>& PayApp::PayAppMap() {
  static const std::unordered_map<std::string, const PayApp*> map = [] {
    // clang-format off
    const PayApp* all[] = {&DANA, &OVO, &GCASH, &PAYMAYA, &GRABPAY, &COINS, &Easypaisa, &Jazzcash, &YooMoney, &MobileCarriersBalance, &PAGBANK, &PIX, &Lazada, &Messenger, &CashApp, &Tez, &PayPal, &Coinbase, &BancoInter, &Nubank, &LinePay, &Alipay, &Sberbank, &PromptPay, &TrueMoney, &AirPay, &Paysbuy, &gopay, &XLTunai, &smartfren, &Shopeepay, &AIfamart, &Kredivo, &MBBank, &MoMo, &ATMBCA, &BitCoins, &PagSeguro, &Amazon, &BluePay, &Boleto, &DOKUWallet, &DragonPay, &iPay88, &Paytm, &RecargaPay, &WaliPay, &QIWI, &WebMoney, &PayPay, &RakutenPay};
    // clang-format on
    std::unordered_map<std::string, const PayApp*> byName;
    // Room for more than the 51 apps listed, so filling the map does not rehash it.
    byName.reserve(64);
    for (const PayApp* app : all) byName.emplace(app->Name, app);
    return byName;
  }();
  return map;
}

// The map's key type is std::string, so the view is copied into one for the search. Spelling must
// match the table exactly: "gopay" is found, "GoPay" gives null.
const PayApp* PayApp::NameToPayApp(std::string_view name) {
  const auto& map = PayAppMap();
  const auto found = map.find(std::string(name));
  return found == map.end() ? nullptr : found->second;
}

}  // namespace currency
