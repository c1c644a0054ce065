/*
 * Turns a numeric code into its name, or into its digits when it has none: 6 gives "NetworkError",
 * 3 gives "3".
 */
#include "shell/account/ResultCode.h"

std::string ResultCodeName(int code) {
  switch (static_cast<ResultCode>(code)) {
    case ResultCode::Ok:
      return "Ok";
    case ResultCode::Error:
      return "Error";
    case ResultCode::Invalid:
      return "Invalid";
    case ResultCode::NetworkError:
      return "NetworkError";
  }
  return std::to_string(code);
}
