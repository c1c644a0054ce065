#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/crypto/Aes128Cbc.h"
#include "engine/crypto/Base64.h"
#include "shell/account/EnvelopeSettings.h"
#include "shell/account/WebPayManager.h"

// Reading a reward list reply of 500 rewards whose data is AES text (the envelope, Base64, AES,
// the JSON, the records) against a bare Base64 decode, EVP decrypt and parse of the same bytes.
// The goal is at most 1.5 times the bare work: BM_DecodeOverBare reports that ratio from one run.
namespace {

using Json = nlohmann::ordered_json;

// This benchmark's own values.
constexpr const char* kKey = "0123456789abcdef";
constexpr const char* kReplyIv = "ReplyIV123456789";

struct Inputs {
  std::string reply;  // the reply bytes as the server sends them

  Inputs() {
    EnvelopeSettings::SetConfiguration([](std::string_view name) -> std::optional<std::string> {
      if (name == "shell_envelope.REQUEST_AES_KEY") return kKey;
      if (name == "shell_envelope.REPLY_AES_IV") return kReplyIv;
      if (name == "shell_envelope.SIGN_KEY") return "abcdefghijklmno";
      // A key the settings accept; nothing here encrypts with it.
      if (name == "shell_envelope.PUBLIC_KEY_RSA_XML")
        return "<RSAKeyValue><Modulus>" + engine::Base64::Encode(std::string(64, '\x7f')) +
               "</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>";
      return std::nullopt;
    });
    Json rewards = Json::array();
    for (int i = 0; i < 500; ++i) {
      rewards.push_back({{"amount", 4.99},
                         {"itemType", 1},
                         {"itemCount", 100 + i},
                         {"orderId", "ORDER-" + std::to_string(1000000 + i)},
                         {"createTime", std::to_string(1700000000000LL + i)},
                         {"customize", "diamonds"},
                         {"iconUrl", "https://pay.example.test/icons/rubies.png"}});
    }
    const std::string plain = Json{{"rewards", rewards}}.dump();
    const std::string cipher =
        engine::Base64::Encode(engine::Aes128Cbc::Encrypt(kKey, kReplyIv, plain).value());
    reply = Json{{"code", 200},    {"message", "success"}, {"description", ""},
                 {"data", cipher}, {"timestamp", 0},       {"goldCoin", 0}}
                .dump();
  }
};

Inputs& Shared() {
  static Inputs inputs;
  return inputs;
}

void Decode(const Inputs& in) {
  auto reply = WebPayManager::ByteToResponseData<PayNetGetRewardList>(&in.reply);
  if (!reply.dataObject || reply.dataObject->rewards.size() != 500) std::abort();
  benchmark::DoNotOptimize(reply);
}

// The same work with nothing around it: parse the envelope, Base64 and AES-128-CBC by EVP, parse
// the plain text.
void Bare(const Inputs& in) {
  const Json envelope = Json::parse(in.reply);
  const std::string& text = envelope.at("data").get_ref<const std::string&>();
  std::string cipher((text.size() + 3) / 4 * 3, '\0');
  const int decoded = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(cipher.data()),
                                      reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
  size_t padding = 0;
  while (padding < 2 && text.size() > padding && text[text.size() - 1 - padding] == '=') ++padding;
  std::string plain(static_cast<size_t>(decoded) + 16, '\0');
  int n = 0;
  int last = 0;
  EVP_CIPHER_CTX* aes = EVP_CIPHER_CTX_new();
  EVP_DecryptInit_ex(aes, EVP_aes_128_cbc(), nullptr, reinterpret_cast<const unsigned char*>(kKey),
                     reinterpret_cast<const unsigned char*>(kReplyIv));
  EVP_DecryptUpdate(aes, reinterpret_cast<unsigned char*>(plain.data()), &n,
                    reinterpret_cast<const unsigned char*>(cipher.data()),
                    decoded - static_cast<int>(padding));
  EVP_DecryptFinal_ex(aes, reinterpret_cast<unsigned char*>(plain.data()) + n, &last);
  EVP_CIPHER_CTX_free(aes);
  plain.resize(static_cast<size_t>(n + last));
  const Json data = Json::parse(plain);
  if (data.at("rewards").size() != 500) std::abort();
  benchmark::DoNotOptimize(data);
}

void BM_DecodeRewardList(benchmark::State& state) {
  engine::Engine engine;
  const Inputs& in = Shared();
  for (auto _ : state) Decode(in);
}
BENCHMARK(BM_DecodeRewardList)->Unit(benchmark::kMicrosecond);

void BM_BareDecryptAndParse(benchmark::State& state) {
  const Inputs& in = Shared();
  for (auto _ : state) Bare(in);
}
BENCHMARK(BM_BareDecryptAndParse)->Unit(benchmark::kMicrosecond);

// Both in one run, interleaved in rounds, so that the machine's load falls on both alike.
void BM_DecodeOverBare(benchmark::State& state) {
  engine::Engine engine;
  const Inputs& in = Shared();
  using Clock = std::chrono::steady_clock;
  Clock::duration decoded{};
  Clock::duration bare{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int i = 0; i < 8; ++i) Decode(in);
    const auto t1 = Clock::now();
    for (int i = 0; i < 8; ++i) Bare(in);
    decoded += t1 - t0;
    bare += Clock::now() - t1;
  }
  state.counters["ratio"] =
      static_cast<double>(decoded.count()) / static_cast<double>(bare.count());
}
BENCHMARK(BM_DecodeOverBare)->Unit(benchmark::kMillisecond);

}  // namespace
