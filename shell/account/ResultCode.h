#pragma once

#include <string>

// Result codes of the shell's features whose texts a general toast can show.
enum class ResultCode : int {
  Ok = 0,
  Error = 1,
  Invalid = 2,
  NetworkError = 6,
};

// The value's name ("Ok", ...), or the number as text for a code without one.
std::string ResultCodeName(int code);
