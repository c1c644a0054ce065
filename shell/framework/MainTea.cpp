/*
 * Packs bytes into 32-bit words, mixes the words in place under a four-word key and unpacks them
 * again. Encrypting adds the byte length as a last word, so non-empty input gives at least eight
 * bytes and a multiple of four. Decrypting undoes the mixing, then uses that word to drop the zero
 * padding and to refuse a result that does not fit. The Base64 calls wrap the same two paths.
 */
#include "shell/framework/MainTea.h"

#include "engine/crypto/Base64.h"

namespace {

// Both directions must pass identical arguments for a given word and round. The unsigned sums
// wrap, which lets the subtraction in DecryptBlock undo the addition in EncryptBlock exactly.
uint32_t Mx(uint32_t sum, uint32_t y, uint32_t z, size_t p, uint32_t e, const MainTea::Key& k) {
  return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

// Little-endian words; the last one padded with zero bytes.
std::vector<uint32_t> ToWords(std::string_view data, bool includeLength) {
  const size_t n = (data.size() + 3) / 4;
  std::vector<uint32_t> v(n + (includeLength ? 1 : 0), 0);
  // The inner cast to uint8_t matters where char is signed: without it a byte of 0x80 or more
  // would extend its sign over the higher bytes of the word.
  for (size_t i = 0; i < data.size(); ++i)
    v[i / 4] |= static_cast<uint32_t>(static_cast<uint8_t>(data[i])) << ((i % 4) * 8);
  if (includeLength) v[n] = static_cast<uint32_t>(data.size());
  return v;
}

// The count must be at most four times the number of words, or the loop reads past the vector.
std::string ToBytes(const std::vector<uint32_t>& v, size_t count) {
  std::string out(count, '\0');
  for (size_t i = 0; i < count; ++i) out[i] = static_cast<char>((v[i / 4] >> ((i % 4) * 8)) & 0xFF);
  return out;
}

}  // namespace

MainTea::Key MainTea::FixKey(std::string_view key) {
  std::string k(key.substr(0, 16));
  k.resize(16, '\0');
  const std::vector<uint32_t> words = ToWords(k, false);
  return {words[0], words[1], words[2], words[3]};
}

void MainTea::EncryptBlock(std::vector<uint32_t>& v, const Key& k) {
  const size_t n = v.size();
  if (n < 2) return;
  // Short data gets more rounds: 2 words take 32, 10 words take 11, and more than 52 words take 6.
  uint32_t rounds = 6 + 52 / static_cast<uint32_t>(n);
  uint32_t sum = 0, z = v[n - 1], y = 0;
  while (rounds-- > 0) {
    sum += delta;
    const uint32_t e = (sum >> 2) & 3;
    size_t p = 0;
    for (; p < n - 1; ++p) {
      y = v[p + 1];
      z = v[p] += Mx(sum, y, z, p, e, k);
    }
    // The last word has no right neighbour, so it uses the first one, already changed in this
    // round. The loop left p at n - 1.
    y = v[0];
    z = v[n - 1] += Mx(sum, y, z, p, e, k);
  }
}

void MainTea::DecryptBlock(std::vector<uint32_t>& v, const Key& k) {
  const size_t n = v.size();
  if (n < 2) return;
  uint32_t rounds = 6 + 52 / static_cast<uint32_t>(n);
  // Starts from the sum that encryption ended with and steps down. Words are also undone last to
  // first, so each sees the neighbours it was mixed with.
  uint32_t sum = rounds * delta, y = v[0], z = 0;
  while (rounds-- > 0) {
    const uint32_t e = (sum >> 2) & 3;
    size_t p = n - 1;
    for (; p > 0; --p) {
      z = v[p - 1];
      y = v[p] -= Mx(sum, y, z, p, e, k);
    }
    z = v[n - 1];
    y = v[0] -= Mx(sum, y, z, p, e, k);
    sum -= delta;
  }
}

std::string MainTea::Encrypt(std::string_view data, std::string_view key) {
  if (data.empty()) return {};
  std::vector<uint32_t> v = ToWords(data, true);
  EncryptBlock(v, FixKey(key));
  return ToBytes(v, v.size() * 4);
}

std::string MainTea::EncryptToBase64String(std::string_view data, std::string_view key) {
  return engine::Base64::Encode(Encrypt(data, key));
}

std::optional<std::string> MainTea::Decrypt(std::string_view data, std::string_view key) {
  if (data.empty()) return std::string();
  std::vector<uint32_t> v = ToWords(data, false);
  DecryptBlock(v, FixKey(key));
  // The last word holds the length; it must name a size that the other words can hold.
  const int64_t n = static_cast<int64_t>(v.size()) * 4;
  const int64_t m = v.back();
  // Padding takes 0 to 3 bytes and the length word 4. With 12 bytes in all, n is 12 and only
  // lengths 5 to 8 are accepted.
  if (m < n - 7 || m > n - 4) return std::nullopt;
  return ToBytes(v, static_cast<size_t>(m));
}

std::optional<std::string> MainTea::DecryptBase64String(std::string_view data,
                                                        std::string_view key) {
  auto bytes = engine::Base64::Decode(data);
  if (!bytes) return std::nullopt;
  return Decrypt(bytes.value(), key);
}
