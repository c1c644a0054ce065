/*
 * Takes in PNG bytes at run time, checks only their header, and stores a copy under a generated
 * path that Find later resolves. The store and its counter are one RunState object, shared by
 * Register, Find and count.
 */
#include "engine/render/RuntimeImages.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"

namespace engine {

namespace {

struct Images {
  // Map nodes do not move, so a pointer from Find survives later registrations.
  std::map<std::string, std::string, std::less<>> bytes;
  uint64_t next = 1;
};

uint32_t BigEndian(std::string_view b, size_t at) {
  // Each byte goes through uint8_t first, or a negative char would spread its sign over the upper
  // bits. Bytes 00 00 02 00 give 512.
  return (static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 24) |
         (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 8) |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3]));
}

}  // namespace

std::optional<std::pair<uint32_t, uint32_t>> RuntimeImages::PngSize(std::string_view b) {
  // The signature, then the first chunk: its length 13 and the type IHDR.
  constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  // The 24 bytes hold the signature (8), chunk length (4), type (4), width at 16 and height at 20,
  // so both reads below stay in range.
  if (b.size() < 24 || !b.starts_with(kSignature) || b.substr(12, 4) != "IHDR") {
    return std::nullopt;
  }
  return std::pair{BigEndian(b, 16), BigEndian(b, 20)};
}

std::string RuntimeImages::Register(std::string_view png) {
  const auto size = PngSize(png);
  if (!size) {
    Log::Warning("Failed to register a runtime image: not a PNG");
    return {};
  }
  if (size->first == 0 || size->second == 0 || size->first > kMaxSide || size->second > kMaxSide) {
    Log::Warning("Failed to register a runtime image: " + std::to_string(size->first) + " x " +
                 std::to_string(size->second) + " is above " + std::to_string(kMaxSide) + " x " +
                 std::to_string(kMaxSide));
    return {};
  }
  Images& images = RunState<Images>();
  // The counter only goes up, so registering the same bytes twice gives two paths.
  std::string path = std::string(kPrefix) + std::to_string(images.next++);
  images.bytes.emplace(path, std::string(png));
  return path;
}

const std::string* RuntimeImages::Find(std::string_view path) {
  if (!path.starts_with(kPrefix)) return nullptr;
  const Images& images = RunState<Images>();
  const auto it = images.bytes.find(path);
  return it == images.bytes.end() ? nullptr : &it->second;
}

size_t RuntimeImages::count() { return RunState<Images>().bytes.size(); }

}  // namespace engine
