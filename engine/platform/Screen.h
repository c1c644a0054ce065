#pragma once

#include <memory>
#include <vector>

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// What the platform's screen does: its size in pixels and the orientation asked of it.
class ScreenBackend {
 public:
  virtual ~ScreenBackend() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // The platform turns the screen in its own time; width() shows when it has.
  virtual void RequestOrientation(ScreenOrientation orientation) = 0;
};

// A scripted screen (headless runs and tests): a request between portrait and landscape swaps
// the two sides at once when `rotates` is set, else nothing changes.
class ScriptedScreen final : public ScreenBackend {
 public:
  ScriptedScreen(int width, int height, bool rotates = true)
      : width_(width), height_(height), rotates_(rotates) {}
  int width() const override { return width_; }
  int height() const override { return height_; }
  void RequestOrientation(ScreenOrientation orientation) override;
  const std::vector<ScreenOrientation>& requests() const { return requests_; }

 private:
  int width_;
  int height_;
  bool rotates_;
  std::vector<ScreenOrientation> requests_;
};

// The process's screen: a scripted 1080 x 1920 one that does not rotate until a backend is set.
class Screen final {
 public:
  static int width();
  static int height();
  static ScreenOrientation orientation();
  static void SetOrientation(ScreenOrientation orientation);
  // Null restores the default.
  static void SetBackend(std::unique_ptr<ScreenBackend> backend);
  static ScreenBackend& backend();
};

}  // namespace engine
