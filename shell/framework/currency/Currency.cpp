/*
 * Chooses the current currency by country and converts and formats dollar amounts in it. The first
 * call of GetCurrency leads to GenCurrency, which reads the stored country, picks a class from
 * kTableOrder and keeps the object in the run's state; the static money functions all work from
 * that object. In test mode a button steps through TestCountries, storing each code before the
 * currency is built again. Amounts are cut to the currency's decimals first and turned into text
 * after.
 */
#include "shell/framework/currency/Currency.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/gui/Graph.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Root.h"
#include "engine/gui/TextField.h"
#include "shell/framework/MasterConst.h"
#include "shell/framework/PlayerPrefsMgr.h"
#include "shell/framework/STopUILayer.h"
#include "shell/framework/Util.h"
#include "shell/framework/currency/Currencies.h"
#include "shell/sdk/Sdk.h"
#include "shell/sdk/SdkTest.h"

namespace currency {
namespace gui = engine::gui;
namespace {

// State of one run. current stays null until first needed, and index is -1 until the first switch
// has looked up its place in TestCountries.
struct CurrencyState {
  std::unique_ptr<Currency> current;
  engine::Ref<gui::Panel> testBtn;
  engine::Ref<gui::TextField> testBtnText;
  int index = -1;
};

CurrencyState& State() { return engine::RunState<CurrencyState>(); }

// clang-format off
const std::vector<std::function<std::unique_ptr<Currency>()>> kTableOrder = {
    [] { return std::make_unique<CurrencyUSD>(); },
    [] { return std::make_unique<CurrencyAUD>(); },
    [] { return std::make_unique<CurrencyBRL>(); },
    [] { return std::make_unique<CurrencyCAD>(); },
    [] { return std::make_unique<CurrencyEUR>(); },
    [] { return std::make_unique<CurrencyGBP>(); },
    [] { return std::make_unique<CurrencyIDR>(); },
    [] { return std::make_unique<CurrencyINR>(); },
    [] { return std::make_unique<CurrencyJPY>(); },
    [] { return std::make_unique<CurrencyMAX>(); },
    [] { return std::make_unique<CurrencyMYR>(); },
    [] { return std::make_unique<CurrencyPHP>(); },
    [] { return std::make_unique<CurrencyRUB>(); },
    [] { return std::make_unique<CurrencyTHB>(); },
    [] { return std::make_unique<CurrencyVND>(); },
};
// clang-format on

std::string Shortest(double v) {
  // to_chars without a precision writes the fewest digits that read back as the same double, at
  // most 24 characters: 0.8 gives "0.8".
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

// Does nothing while there is no button, so SwitchCurrency can call it at any time.
void UpdateTestLabel() {
  if (gui::TextField* label = State().testBtnText.get())
    label->SetText("货币=" + Currency::GetCurrency().CountryCode);
}

}  // namespace

// Three decimals give the pattern "0.###" and the factor 1000; none give "0" and 1.
Currency::Currency(std::string name, std::string symbol, double rate, int16_t keepPointCount,
                   const PayAppSort::Order& payApps, std::string abbr)
    : Name(std::move(name)),
      Symbol(std::move(symbol)),
      Abbr(std::move(abbr)),
      ExchangeRate(rate),
      KeepPointCount(keepPointCount),
      PayApps(payApps),
      _trim(keepPointCount >= 1 ? "0." + std::string(static_cast<size_t>(keepPointCount), '#')
                                : "0"),
      _trimInt(static_cast<int64_t>(std::pow(10, keepPointCount))) {}

std::string Currency::ToString() const {
  return "Currency:> [" + Name + ",Symbol:" + Symbol + ",CountryCode:" + CountryCode +
         ",ExchangeRate:" + Shortest(ExchangeRate) +
         ",KeepPointCount:" + std::to_string(KeepPointCount) + "]";
}

// Trimmed text has no thousands separators, untrimmed text has them and keeps every decimal: with
// three decimals 1234.5 gives "1234.5" or "1,234.500".
std::string Currency::FormatMoney(double localMoney, bool trim) const {
  const int decimals = static_cast<int>(KeepPointCount);
  // The first call only measures, so a large amount cannot be cut short; the second writes, its
  // extra byte being the string's own terminator.
  std::string text(static_cast<size_t>(std::snprintf(nullptr, 0, "%.*f", decimals, localMoney)),
                   '\0');
  std::snprintf(text.data(), text.size() + 1, "%.*f", decimals, localMoney);
  const size_t point = text.find('.');
  // Zeros are dropped only behind a point. Without that test a currency with no decimals would
  // turn "100" into "1".
  if (trim) {
    // The trimming pattern: at most the decimals, trailing zeros and a bare point dropped.
    if (point != std::string::npos) {
      while (text.back() == '0') text.pop_back();
      if (text.back() == '.') text.pop_back();
    }
    return text;
  }
  const size_t wholeEnd = point == std::string::npos ? text.size() : point;
  // The sign is kept out of the grouping, or "-123456" would become "-,123,456".
  const size_t digitsStart = text[0] == '-' ? 1 : 0;
  std::string out = text.substr(0, digitsStart);
  for (size_t i = digitsStart; i < wholeEnd; ++i) {
    // Counts the digits left up to the point: in 1234567 six remain at the 2 and three at the 5,
    // giving 1,234,567.
    if (i > digitsStart && (wholeEnd - i) % 3 == 0) out += ',';
    out += text[i];
  }
  return out + text.substr(wholeEnd);
}

// The reference holds until the next GenCurrency, which replaces the object; do not keep it across
// a switch.
Currency& Currency::GetCurrency() {
  if (!State().current)
    GenCurrency(MasterConst::UseCurrency() ? sdk::Sdk::GetNetCountryCode() : "US");
  return *State().current;
}

// A stored country wins over the code passed in, which counts only when nothing is stored yet. An
// empty code then becomes "US", and the result is saved for later runs.
void Currency::GenCurrency(const std::string& code) {
  std::string stored = PlayerPrefsMgr::GetString(kStoredCountryKey, "");
  if (stored.empty()) {
    stored = code.empty() ? "US" : code;
    PlayerPrefsMgr::SetString(kStoredCountryKey, stored);
    PlayerPrefsMgr::Save();
  }
  std::unique_ptr<Currency> chosen;
  for (const auto& make : kTableOrder) {
    std::unique_ptr<Currency> candidate = make();
    if (candidate->MathCountry(stored)) {
      chosen = std::move(candidate);
      break;
    }
  }
  if (!chosen) chosen = std::make_unique<CurrencyDef>();
  chosen->SetCountryCode(&stored);
  State().current = std::move(chosen);
  if (sdk::SdkTest::NeedLog) engine::Log::Info(State().current->ToString());
}

std::string Currency::GetSymbol() { return GetCurrency().Symbol; }
std::string Currency::GetCountryCode() { return GetCurrency().CountryCode; }
const PayAppSort::Order& Currency::GetPayApps() { return GetCurrency().PayApps; }

// Rounds down, never up: 1.2345 dollars times 1000 is 1234.5, floored to 1234 and divided back to
// 1.234. A negative amount moves away from zero, -1.2345 to -1.235.
double Currency::ToRateMoney(double money) {
  const Currency& c = GetCurrency();
  const double scale = static_cast<double>(c._trimInt);
  return std::floor(c.ExchangeRate * money * scale) / scale;
}

float Currency::ToRateMoney(float money) {
  return static_cast<float>(ToRateMoney(static_cast<double>(money)));
}

double Currency::ToRateMoney(int money) { return ToRateMoney(static_cast<double>(money)); }

double Currency::UnRateMoney(double money) { return money / GetCurrency().ExchangeRate; }

std::string Currency::ToRateMoneyString(double money, bool trim) {
  return GetCurrency().FormatMoney(ToRateMoney(money), trim);
}

std::string Currency::ToRateMoneySymbolString(double money, bool trim) {
  return GetSymbol() + ToRateMoneyString(money, trim);
}

// One country for each entry of kTableOrder, with DE for the euro, so a full round shows every
// currency in the table.
const std::vector<std::string>& Currency::TestCountries() {
  static const std::vector<std::string> list = {"AU", "BR", "CA", "DE", "GB", "ID", "IN", "JP",
                                                "MX", "MY", "PH", "RU", "TH", "US", "VN"};
  return list;
}

void Currency::InitTestModeBtn() {
  CurrencyState& s = State();
  if (!MasterConst::UseCurrency() || !Util::IsTestMode()) {
    Util::LogDebug("InitTestModeBtn", {"测试模式没开-不创建按钮"});
    return;
  }
  // Makes repeated calls harmless: one button at a time.
  if (s.testBtn) {
    Util::LogDebug("InitTestModeBtn", {"有按钮存在-不再创建"});
    return;
  }
  gui::Panel& layer = STopUILayer::instance();
  auto* button = gui::Widget::Create<gui::Panel>("CurrencyTestBtn");
  button->SetSize({150, 50});
  button->SetSortingOrder(10000);
  auto* back = gui::Widget::Create<gui::Graph>("back");
  back->DrawRect(150, 50, 0, engine::Color::black(), engine::Color{0, 0, 0, 1});
  back->SetAlpha(0.3f);
  button->AddChild(*back);
  auto* label = gui::Widget::Create<gui::TextField>("label");
  label->SetSize({150, 50});
  label->SetFontSize(30);
  label->SetColor(engine::Color{1, 0, 1, 1});
  label->SetAlign(gui::AlignType::Center);
  label->SetVerticalAlign(gui::VertAlignType::Middle);
  label->SetTouchable(false);
  button->AddChild(*label);
  layer.AddChild(*button);
  // Lower left corner: the button's height of 50 and a gap of 5 are taken from the root's height,
  // so 1000 gives y 945.
  button->SetXY({2, gui::Root::inst().height() - 50 - 5});
  button->AddRelation(layer, gui::RelationType::Left);
  button->AddRelation(layer, gui::RelationType::Bottom);
  button->onTouchEnd.Add([](gui::EventContext&) { SwitchCurrency(); });
  // Both are set before UpdateTestLabel, which finds the label through this state and would
  // otherwise leave it blank.
  s.testBtn = button;
  s.testBtnText = label;
  UpdateTestLabel();
}

void Currency::SwitchCurrency() {
  CurrencyState& s = State();
  const std::vector<std::string>& list = TestCountries();
  if (s.index == -1) {
    s.index = 0;
    for (size_t i = 0; i < list.size(); ++i)
      if (Util::EqualsIgnoreCase(list[i], GetCurrency().CountryCode)) s.index = static_cast<int>(i);
  }
  // After VN, the fifteenth, index is 15 and goes back to 0, AU.
  if (s.index >= static_cast<int>(list.size())) s.index = 0;
  const std::string code = list[static_cast<size_t>(s.index)];
  ++s.index;
  // Must come before GenCurrency, which reads the stored country first and would otherwise build
  // the old currency again.
  PlayerPrefsMgr::SetString(kStoredCountryKey, code);
  PlayerPrefsMgr::Save();
  GenCurrency(code);
  UpdateTestLabel();
}

}  // namespace currency
