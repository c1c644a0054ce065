#include "engine/crypto/Base64.h"

#include <openssl/evp.h>

#include <algorithm>

namespace engine {
namespace {

// EVP's block calls take an int length; larger inputs go through in slices of whole groups.
constexpr size_t kEncodeSlice = 3 * (size_t{1} << 20);
constexpr size_t kDecodeSlice = 4 * (size_t{1} << 20);

// The alphabet's index of each byte, -1 outside it: one lookup per character keeps the check
// of a long reply cheap next to the decoding itself.
struct AlphabetTable {
  signed char index[256];
  constexpr AlphabetTable() : index() {
    for (int c = 0; c < 256; ++c) index[c] = -1;
    for (int c = 'A'; c <= 'Z'; ++c) index[c] = static_cast<signed char>(c - 'A');
    for (int c = 'a'; c <= 'z'; ++c) index[c] = static_cast<signed char>(c - 'a' + 26);
    for (int c = '0'; c <= '9'; ++c) index[c] = static_cast<signed char>(c - '0' + 52);
    index[static_cast<int>('+')] = 62;
    index[static_cast<int>('/')] = 63;
  }
};
constexpr AlphabetTable kAlphabet;

int AlphabetIndex(char c) { return kAlphabet.index[static_cast<unsigned char>(c)]; }

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
  // One byte more than the text: EVP writes a terminating NUL.
  std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');
  size_t written = 0;
  for (size_t at = 0; at < bytes.size(); at += kEncodeSlice) {
    const size_t n = std::min(kEncodeSlice, bytes.size() - at);
    written += static_cast<size_t>(EVP_EncodeBlock(
        reinterpret_cast<unsigned char*>(out.data() + written),
        reinterpret_cast<const unsigned char*>(bytes.data() + at), static_cast<int>(n)));
  }
  out.resize(written);
  return out;
}

CryptoResult<std::string> Base64::Decode(std::string_view text) {
  using Result = CryptoResult<std::string>;
  if (text.size() % 4 != 0) return Result::Failure("the length is not a multiple of 4");
  size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  const size_t body = text.size() - padding;
  // Branch-free over the whole text first; the offset is looked for only when one is bad.
  int bad = 0;
  for (size_t i = 0; i < body; ++i) bad |= AlphabetIndex(text[i]);
  for (size_t i = 0; bad < 0 && i < body; ++i) {
    if (AlphabetIndex(text[i]) < 0) {
      return Result::Failure("a character outside the Base64 alphabet at offset " +
                             std::to_string(i));
    }
  }
  if (padding > 0) {
    // The bits that the padding leaves over must be zero.
    const int last = AlphabetIndex(text[text.size() - padding - 1]);
    if ((padding == 2 && (last & 0x0f) != 0) || (padding == 1 && (last & 0x03) != 0)) {
      return Result::Failure("the padding bits are not zero");
    }
  }
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t at = 0; at < text.size(); at += kDecodeSlice) {
    const size_t n = std::min(kDecodeSlice, text.size() - at);
    std::string chunk(n / 4 * 3, '\0');
    const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(chunk.data()),
                                        reinterpret_cast<const unsigned char*>(text.data() + at),
                                        static_cast<int>(n));
    if (written < 0) return Result::Failure("OpenSSL refused the text");
    out.append(chunk.data(), static_cast<size_t>(written));
  }
  // EVP counts the padding as zero bytes.
  out.resize(out.size() - padding);
  return out;
}

}  // namespace engine
