#include <benchmark/benchmark.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/crypto/Base64.h"
#include "shell/account/EnvelopeSettings.h"
#include "shell/account/NetClient.h"

// Preparing one encrypted request (the JSON of 12 members, a fresh IV, AES, RSA, MD5 and the
// form) against the bare OpenSSL calls it is made of, run on inputs built beforehand. The goal is
// at most 1.5 times the bare calls: BM_PrepareOverBare reports that ratio from one run.
namespace {

using Json = nlohmann::ordered_json;

// This benchmark's own values.
constexpr const char* kKey = "0123456789abcdef";
constexpr const char* kReplyIv = "ReplyIV123456789";
constexpr const char* kSalt = "abcdefghijklmno";
constexpr const char* kIv = "fedcba9876543210";
constexpr const char* kUrl = "https://pay.example.test/hpay/link";

std::string Number(const EVP_PKEY* key, const char* name) {
  BIGNUM* bn = nullptr;
  EVP_PKEY_get_bn_param(key, name, &bn);
  std::string out(static_cast<size_t>(BN_num_bytes(bn)), '\0');
  BN_bn2bin(bn, reinterpret_cast<unsigned char*>(out.data()));
  BN_free(bn);
  return out;
}

// The inputs of both sides: the key in both forms, the parameters and what the bare side starts
// from (the body text, the IV and the signed text).
struct Inputs {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{
      EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(512)), &EVP_PKEY_free};
  Json params;
  std::string body;
  std::string signText;
  std::shared_ptr<const EnvelopeSettings> settings;

  Inputs() {
    const std::string xml = "<RSAKeyValue><Modulus>" +
                            engine::Base64::Encode(Number(key.get(), OSSL_PKEY_PARAM_RSA_N)) +
                            "</Modulus><Exponent>" +
                            engine::Base64::Encode(Number(key.get(), OSSL_PKEY_PARAM_RSA_E)) +
                            "</Exponent></RSAKeyValue>";
    EnvelopeSettings::SetConfiguration([xml](std::string_view name) -> std::optional<std::string> {
      if (name == "shell_envelope.REQUEST_AES_KEY") return kKey;
      if (name == "shell_envelope.REPLY_AES_IV") return kReplyIv;
      if (name == "shell_envelope.SIGN_KEY") return kSalt;
      if (name == "shell_envelope.PUBLIC_KEY_RSA_XML") return xml;
      return std::nullopt;
    });
    settings = EnvelopeSettings::Current();
    // A pay-link request's size: twelve members, one of them the basic block.
    params = {{"userId", "100001"},
              {"liveUserId", "200001"},
              {"goodId", "productRubies3"},
              {"channel", "card"},
              {"currency", "USD"},
              {"amount", 4.99},
              {"count", 5000},
              {"country", "US"},
              {"language", "en"},
              {"uuid", "00000000-0000-4000-8000-000000000000"},
              {"timeZone", "+8"},
              {"basic", {{"product_id", 21037}}}};
    body = params.dump();
    signText = std::string(kSalt) + engine::Base64::Encode(std::string(body.size() + 16, 'x')) +
               kSalt + "1700000000123" + kSalt;
  }
};

Inputs& Shared() {
  static Inputs inputs;
  return inputs;
}

void Prepare(const Inputs& in) {
  auto request = NetClient::PrepareRequest(kUrl, in.params, *in.settings);
  benchmark::DoNotOptimize(request);
}

std::string EncodeBlock(const unsigned char* bytes, int n) {
  std::string out(static_cast<size_t>((n + 2) / 3 * 4 + 1), '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes, n);
  out.resize(static_cast<size_t>(written));
  return out;
}

// The same OpenSSL work with nothing around it: AES-128-CBC over the body, RSA PKCS#1 v1.5 over
// the IV, MD5 over the signed text, Base64 of the two cipher texts.
void Bare(const Inputs& in) {
  const auto* key = reinterpret_cast<const unsigned char*>(kKey);
  const auto* iv = reinterpret_cast<const unsigned char*>(kIv);
  unsigned char cipher[1024];
  int n = 0;
  int last = 0;
  EVP_CIPHER_CTX* aes = EVP_CIPHER_CTX_new();
  EVP_EncryptInit_ex(aes, EVP_aes_128_cbc(), nullptr, key, iv);
  EVP_EncryptUpdate(aes, cipher, &n, reinterpret_cast<const unsigned char*>(in.body.data()),
                    static_cast<int>(in.body.size()));
  EVP_EncryptFinal_ex(aes, cipher + n, &last);
  EVP_CIPHER_CTX_free(aes);
  benchmark::DoNotOptimize(EncodeBlock(cipher, n + last));

  unsigned char block[64];
  size_t length = sizeof block;
  EVP_PKEY_CTX* rsa = EVP_PKEY_CTX_new_from_pkey(nullptr, in.key.get(), nullptr);
  EVP_PKEY_encrypt_init(rsa);
  EVP_PKEY_CTX_set_rsa_padding(rsa, RSA_PKCS1_PADDING);
  EVP_PKEY_encrypt(rsa, block, &length, iv, 16);
  EVP_PKEY_CTX_free(rsa);
  benchmark::DoNotOptimize(EncodeBlock(block, static_cast<int>(length)));

  unsigned char digest[16];
  unsigned int size = 0;
  EVP_Digest(in.signText.data(), in.signText.size(), digest, &size, EVP_md5(), nullptr);
  benchmark::DoNotOptimize(digest);
}

void BM_PrepareRequest(benchmark::State& state) {
  engine::Engine engine;  // the secure source and the clock of a run
  const Inputs& in = Shared();
  if (!in.settings) state.SkipWithError("no envelope settings");
  for (auto _ : state) Prepare(in);
}
BENCHMARK(BM_PrepareRequest);

void BM_BareEvpCalls(benchmark::State& state) {
  const Inputs& in = Shared();
  for (auto _ : state) Bare(in);
}
BENCHMARK(BM_BareEvpCalls);

// Both in one run, interleaved in rounds, so that the machine's load falls on both alike.
void BM_PrepareOverBare(benchmark::State& state) {
  engine::Engine engine;
  const Inputs& in = Shared();
  if (!in.settings) state.SkipWithError("no envelope settings");
  using Clock = std::chrono::steady_clock;
  Clock::duration prepared{};
  Clock::duration bare{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int i = 0; i < 32; ++i) Prepare(in);
    const auto t1 = Clock::now();
    for (int i = 0; i < 32; ++i) Bare(in);
    prepared += t1 - t0;
    bare += Clock::now() - t1;
  }
  state.counters["ratio"] =
      static_cast<double>(prepared.count()) / static_cast<double>(bare.count());
}
BENCHMARK(BM_PrepareOverBare)->Unit(benchmark::kMillisecond);

}  // namespace
