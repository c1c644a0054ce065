#pragma once

#include <cstdint>
#include <string>

// A reply record of the encrypted envelope's layer in the server's other reply shape. Nothing
// fills or reads it yet.
template <class T>
struct ApiDataResponse {
  std::string status;
  T response_data{};
  int64_t unix_ms = 0;
  std::string error;
  int64_t error_code = -1;

  // Exactly "success", compared byte for byte.
  bool IsOK() const { return status == "success"; }
};
