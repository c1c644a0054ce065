#pragma once

#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace floor_scene {

// The floor: the scene of FloorScene.h drawn the plain SDL2 way in a window of its own. Sprites
// are SDL_RenderCopyExF of one texture per picture (loaded from BMP files the engine's generator
// wrote), in sorting order; each label is drawn once with SDL_ttf into a texture of its own and
// copied every frame.
class BareFloor final {
 public:
  BareFloor() = default;
  ~BareFloor();
  BareFloor(const BareFloor&) = delete;
  BareFloor& operator=(const BareFloor&) = delete;

  // SDL_Init, the window and renderer, the textures; false with a message when any fails.
  bool Open(bool software, bool labels, const std::string& pictureFolder,
            const std::string& fontFile, std::string& error);
  // Clears, draws the scene and presents.
  void Frame();
  void Close();

 private:
  struct Sprite {
    SDL_Texture* texture = nullptr;
    float x = 0, y = 0, size = 0, angle = 0;
    bool flip = false;
  };
  struct Text {
    SDL_Texture* texture = nullptr;
    int x = 0, y = 0, w = 0, h = 0;
  };
  bool MakeLabels(const std::string& pictureFolder, const std::string& fontFile,
                  std::string& error);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool sdl_ = false, ttf_ = false;
  std::vector<SDL_Texture*> textures_;
  std::vector<Sprite> sprites_;  // in drawing order
  std::vector<Text> labels_;
};

}  // namespace floor_scene
