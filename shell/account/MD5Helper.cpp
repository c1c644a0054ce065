#include "shell/account/MD5Helper.h"

#include "engine/crypto/Md5.h"

engine::CryptoResult<std::string> MD5Helper::CreateMD5(std::string_view text) {
  // MD5 because the server checks the signature with it.
  return engine::Md5::Hex(text, engine::Md5::HexCase::Upper);
}
