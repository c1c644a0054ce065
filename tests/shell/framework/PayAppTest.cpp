/*
 * Looks up payment apps by name and checks their input kinds, resource addresses and the display
 * orders that list them. The apps are static objects, so a lookup gives a pointer to the same
 * object the orders point to, and identity is tested by address. The null checks and size checks
 * that later lines depend on stop the test when they fail.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shell/framework/currency/PayApp.h"
#include "shell/framework/currency/PayAppSort.h"

using currency::PayApp;
using currency::PayAppSort;

TEST(PayApp, LookupIsByExactNameAndGivesTheInputKind) {
  struct Case {
    const char* name;
    const char* text;  // empty: no such app
  };
  // clang-format off
  const Case cases[] = {
      {"PIX", "PIX,6"},
      {"pix", ""},
      {"DANA", "DANA,1"},
      {"PAGBANK", "PAGBANK,2"},
      {"PayPal", "PayPal,3"},
      {"Lazada", "Lazada,7"},
      {"MobileCarriersBalance", "MobileCarriersBalance,1"},
      {"paypal", ""},
      {"", ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    const PayApp* app = PayApp::NameToPayApp(c.name);
    if (std::string(c.text).empty()) {
      EXPECT_EQ(nullptr, app) << c.name;
    } else {
      ASSERT_NE(nullptr, app) << c.name;
      EXPECT_EQ(c.text, app->ToString());
    }
  }
  // Compares addresses, not text: a lookup that built a copy would still print "PIX,6" but fail
  // here.
  EXPECT_EQ(&PayApp::PIX, PayApp::NameToPayApp("PIX"));
}

TEST(PayApp, FiftyOneAppsNoneAskingForACardAndTheirResources) {
  const auto& map = PayApp::PayAppMap();
  EXPECT_EQ(51u, map.size());
  // Two calls must give the same map object, not a map rebuilt on each call.
  EXPECT_EQ(&map, &PayApp::PayAppMap());
  for (const auto& [name, app] : map) {
    EXPECT_EQ(name, app->Name);
    EXPECT_NE(PayApp::CARD_NUMBER, app->InputType) << name;
    EXPECT_NE(PayApp::COINBASE_ACCOUNT, app->InputType) << name;
  }
  EXPECT_EQ("ui://SRedeemUI/logo_GCASH", PayApp::GCASH.logoUrl());
  EXPECT_EQ("ui://SRedeemUI/icon_GCASH", PayApp::GCASH.iconUrl());
  EXPECT_EQ("ui://SRedeemUI/icon_x", PayApp::GetIconUrl("x"));
}

TEST(PayAppSort, NineOrdersOfTenDistinctApps) {
  const PayAppSort::Order* orders[] = {&PayAppSort::SortA, &PayAppSort::SortB, &PayAppSort::SortC,
                                       &PayAppSort::SortD, &PayAppSort::SortE, &PayAppSort::SortF,
                                       &PayAppSort::SortG, &PayAppSort::SortH, &PayAppSort::SortI};
  for (const PayAppSort::Order* order : orders) {
    // Stops the test on a wrong size, since the fixed indexes up to 9 below would otherwise read
    // past the end.
    ASSERT_EQ(10u, order->size());
    // A set of pointers folds repeats, so an app listed twice would leave fewer than 10.
    std::set<const PayApp*> distinct(order->begin(), order->end());
    EXPECT_EQ(10u, distinct.size());
  }
  EXPECT_EQ(&PayApp::PromptPay, PayAppSort::SortB.front());
  EXPECT_EQ(&PayApp::Messenger, PayAppSort::SortB.back());
  EXPECT_EQ(&PayApp::PIX, PayAppSort::SortI[1]);
  EXPECT_EQ(&PayApp::Kredivo, PayAppSort::SortC[9]);
  EXPECT_EQ(&PayApp::ATMBCA, PayAppSort::SortH[9]);
}
