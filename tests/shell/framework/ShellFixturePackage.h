#pragma once

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

// Reads a package from tests/fixtures/shell/ instead of the assets.
inline std::optional<std::string> ShellFixturePackage(const std::string& name) {
  std::ifstream in(std::string(RB_FIXTURES_DIR) + "/shell/" + name + ".json");
  if (!in) return std::nullopt;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
