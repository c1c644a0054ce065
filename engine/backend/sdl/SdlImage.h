#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Pixels of an image file read back through SDL2_image (screenshots, checks on them).
struct RgbaImage {
  struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
  };
  int width = 0, height = 0;
  std::vector<Pixel> pixels;  // rows from the top

  Pixel At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The image at path, or none with a logged warning.
std::optional<RgbaImage> LoadImageFile(const std::string& path);

}  // namespace engine
