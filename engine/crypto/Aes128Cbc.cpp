/*
 * Runs AES-128-CBC through OpenSSL's EVP interface, in both directions with one shared routine.
 * Encrypt goes straight to Run; Decrypt first turns away text that is not whole blocks. Run checks
 * the key, the IV and the length before it touches OpenSSL, then does init, update and final in
 * that order on a context made for the call. The cipher object is the only state shared between
 * calls.
 */
#include "engine/crypto/Aes128Cbc.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace engine {
namespace {

using Result = CryptoResult<std::string>;

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// Fetched once: an implicit fetch on every call walks the provider's algorithm tables.
const EVP_CIPHER* Aes128CbcCipher() {
  // A failed fetch is kept as well: a null stays null for the life of the process, and Run reports
  // it each time.
  static EVP_CIPHER* const cipher = EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr);
  return cipher;
}

const unsigned char* Bytes(std::string_view s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

// Returns the reason for refusal, or an empty string when both sizes fit. The check must come
// before the init call, which gets bare pointers and reads 16 bytes from each.
std::string CheckKeyAndIv(std::string_view key, std::string_view iv) {
  if (key.size() != Aes128Cbc::kKeySize) {
    return "the key is " + std::to_string(key.size()) + " bytes, not 16";
  }
  if (iv.size() != Aes128Cbc::kIvSize) {
    return "the IV is " + std::to_string(iv.size()) + " bytes, not 16";
  }
  return {};
}

Result Run(bool encrypt, std::string_view key, std::string_view iv, std::string_view input) {
  if (std::string problem = CheckKeyAndIv(key, iv); !problem.empty()) {
    return Result::Failure(problem);
  }
  // EVP takes an int length, and the output needs one block of room beyond the input.
  if (input.size() > static_cast<size_t>(INT_MAX) - Aes128Cbc::kBlockSize) {
    return Result::Failure("the text is too long");
  }
  CipherContext ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return Result::Failure("out of memory");
  if (Aes128CbcCipher() == nullptr ||
      EVP_CipherInit_ex2(ctx.get(), Aes128CbcCipher(), Bytes(key), Bytes(iv), encrypt ? 1 : 0,
                         nullptr) != 1) {
    return Result::Failure("OpenSSL has no AES-128-CBC here");
  }
  // Sized for the worst case: 16 bytes of plaintext gain a full block of padding and become 32,
  // while 5 bytes become 16.
  std::string out(input.size() + Aes128Cbc::kBlockSize, '\0');
  auto* at = reinterpret_cast<unsigned char*>(out.data());
  int written = 0;
  if (EVP_CipherUpdate(ctx.get(), at, &written, Bytes(input), static_cast<int>(input.size())) !=
      1) {
    return Result::Failure("OpenSSL failed to run the cipher");
  }
  int last = 0;
  // The final call writes the padded block when encrypting, and checks and strips the padding when
  // decrypting, so it continues where the update stopped.
  if (EVP_CipherFinal_ex(ctx.get(), at + written, &last) != 1) {
    return Result::Failure(encrypt ? "OpenSSL failed to finish the cipher" : "bad padding");
  }
  out.resize(static_cast<size_t>(written) + static_cast<size_t>(last));
  return out;
}

}  // namespace

Result Aes128Cbc::Encrypt(std::string_view key, std::string_view iv, std::string_view plaintext) {
  return Run(true, key, iv, plaintext);
}

Result Aes128Cbc::Decrypt(std::string_view key, std::string_view iv, std::string_view ciphertext) {
  // Empty text is refused too, since padding makes even an empty plaintext one block long. Key and
  // IV problems are reported ahead of the length, the same order as in Run.
  if (ciphertext.empty() || ciphertext.size() % kBlockSize != 0) {
    if (std::string problem = CheckKeyAndIv(key, iv); !problem.empty()) {
      return Result::Failure(problem);
    }
    return Result::Failure("the cipher text is not a whole number of blocks");
  }
  return Run(false, key, iv, ciphertext);
}

}  // namespace engine
