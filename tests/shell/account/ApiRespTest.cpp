/*
 * Checks how a reply's JSON text becomes an ApiResp and how the typed records decide whether a
 * call succeeded.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/account/ApiDataResponse.h"
#include "shell/account/ApiResp.h"
#include "shell/account/NetClient.h"

namespace {

TEST(ApiResp, ReadsTheServersReplyWithDefaultsForWhatIsMissing) {
  const ApiResp<> full = NetClient::Covert<ApiResp<>>(
      R"({"code":401,"message":"m","description":"d","data":"x","timestamp":17,"goldCoin":0})");
  EXPECT_EQ(full.code, 401);
  EXPECT_EQ(full.message, "m");
  EXPECT_EQ(full.description, "d");
  EXPECT_EQ(full.data, "x");
  EXPECT_EQ(full.timestamp, 17);

  // The null data ends as an empty string, the absent code and message keep their defaults, and
  // the extra array does not stop the reading.
  const ApiResp<> sparse = NetClient::Covert<ApiResp<>>(R"({"data":null,"extra":[1]})");
  EXPECT_EQ(sparse.code, 0);
  EXPECT_EQ(sparse.data, "");
  EXPECT_EQ(sparse.message, "");

  // Null is accepted for data, but an object or a boolean there throws, as do a number for message
  // and a reply that is null as a whole.
  for (const char* wrong : {R"({"data":{}})", R"({"data":true})", R"({"message":1})", "null"}) {
    EXPECT_THROW(NetClient::Covert<ApiResp<>>(wrong), nlohmann::json::type_error) << wrong;
  }
}

TEST(ApiResp, TheTypedRecordsTellSuccessByTheirOwnFlags) {
  ApiResp<int> typed;
  EXPECT_FALSE(typed.IsSuc());
  typed.isResponseSuccess = true;
  EXPECT_TRUE(typed.IsSuc());

  ApiDataResponse<int> data;
  EXPECT_EQ(data.error_code, -1);
  struct Case {
    const char* status;
    bool ok;
  };
  // The status must match exactly: a capital letter or a trailing space already counts as failure.
  const Case cases[] = {
      {"success", true}, {"Success", false}, {"success ", false}, {"", false}, {"ok", false}};
  for (const Case& c : cases) {
    data.status = c.status;
    EXPECT_EQ(data.IsOK(), c.ok) << c.status;
  }
}

}  // namespace
