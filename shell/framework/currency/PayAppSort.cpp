/*
 * Fills the nine offering orders with pointers to the static pay apps. The position in a vector is
 * the place in the offer, so moving an entry changes what the player sees first. An app may stand
 * in several orders and is shared between them, not copied. The vectors are built at start-up, and
 * their elements may be dereferenced only after the apps have been constructed too.
 */
#include "shell/framework/currency/PayAppSort.h"

namespace currency {

// Addresses only: the apps themselves may be constructed later in the start-up.
// clang-format off
const PayAppSort::Order PayAppSort::SortA = {&PayApp::PayPal, &PayApp::CashApp, &PayApp::Paytm, &PayApp::Tez, &PayApp::Coinbase, &PayApp::BancoInter, &PayApp::Nubank, &PayApp::LinePay, &PayApp::Alipay, &PayApp::Sberbank};
const PayAppSort::Order PayAppSort::SortB = {&PayApp::PromptPay, &PayApp::PayPal, &PayApp::TrueMoney, &PayApp::LinePay, &PayApp::AirPay, &PayApp::MBBank, &PayApp::Alipay, &PayApp::Paysbuy, &PayApp::MoMo, &PayApp::Messenger};
const PayAppSort::Order PayAppSort::SortC = {&PayApp::PayPal, &PayApp::gopay, &PayApp::OVO, &PayApp::ATMBCA, &PayApp::XLTunai, &PayApp::smartfren, &PayApp::Shopeepay, &PayApp::AIfamart, &PayApp::TrueMoney, &PayApp::Kredivo};
// The same apps as SortA in another sequence, except that Messenger stands here in place of Paytm.
const PayAppSort::Order PayAppSort::SortD = {&PayApp::Nubank, &PayApp::Messenger, &PayApp::BancoInter, &PayApp::PayPal, &PayApp::LinePay, &PayApp::Coinbase, &PayApp::Alipay, &PayApp::Sberbank, &PayApp::Tez, &PayApp::CashApp};
const PayAppSort::Order PayAppSort::SortE = {&PayApp::Sberbank, &PayApp::YooMoney, &PayApp::QIWI, &PayApp::WebMoney, &PayApp::PayPal, &PayApp::Messenger, &PayApp::Alipay, &PayApp::BancoInter, &PayApp::Coinbase, &PayApp::LinePay};
const PayAppSort::Order PayAppSort::SortF = {&PayApp::OVO, &PayApp::DANA, &PayApp::Shopeepay, &PayApp::PayPal, &PayApp::gopay, &PayApp::DOKUWallet, &PayApp::WaliPay, &PayApp::iPay88, &PayApp::smartfren, &PayApp::Alipay};
const PayAppSort::Order PayAppSort::SortG = {&PayApp::GRABPAY, &PayApp::GCASH, &PayApp::PayPal, &PayApp::Alipay, &PayApp::PAYMAYA, &PayApp::DragonPay, &PayApp::ATMBCA, &PayApp::XLTunai, &PayApp::smartfren, &PayApp::Shopeepay};
const PayAppSort::Order PayAppSort::SortH = {&PayApp::PayPal, &PayApp::PayPay, &PayApp::LinePay, &PayApp::RakutenPay, &PayApp::Alipay, &PayApp::TrueMoney, &PayApp::Paysbuy, &PayApp::XLTunai, &PayApp::BluePay, &PayApp::ATMBCA};
// The only order with PIX, and so the only one that can ask for a PIX_ACCOUNT.
const PayAppSort::Order PayAppSort::SortI = {&PayApp::Nubank, &PayApp::PIX, &PayApp::Boleto, &PayApp::PagSeguro, &PayApp::RecargaPay, &PayApp::PayPal, &PayApp::LinePay, &PayApp::Alipay, &PayApp::Coinbase, &PayApp::Tez};
// clang-format on

}  // namespace currency
