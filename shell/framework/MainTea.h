#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// XXTEA (Corrected Block TEA) on 32-bit little-endian words, the form that carries the data's
// length: encrypting appends the length in bytes as a last word, decrypting checks it. Keys are
// cut or zero-padded to 16 bytes. Bytes travel in std::string; text is its UTF-8 bytes. Not a
// protection against anyone who has the program: it scrambles names.
class MainTea final {
 public:
  static constexpr uint32_t delta = 0x9E3779B9;

  // Empty data stays empty.
  static std::string Encrypt(std::string_view data, std::string_view key);
  static std::string EncryptToBase64String(std::string_view data, std::string_view key);
  // None when the deciphered length word does not fit the data's size (a wrong key, cut or
  // changed data). Empty data stays empty.
  static std::optional<std::string> Decrypt(std::string_view data, std::string_view key);
  // None also for text that is not strict Base64.
  static std::optional<std::string> DecryptBase64String(std::string_view data,
                                                        std::string_view key);

  // The block routine on whole words (fewer than two are left as they are).
  using Key = std::array<uint32_t, 4>;
  static void EncryptBlock(std::vector<uint32_t>& v, const Key& k);
  static void DecryptBlock(std::vector<uint32_t>& v, const Key& k);
  static Key FixKey(std::string_view key);
};
