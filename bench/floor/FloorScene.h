#pragma once

// The scene both sides of the floor benchmark draw: 300 sprites of 100 generated pictures in five
// sorting orders, turned and flipped, and 100 rich labels (a coloured number, an inline sprite,
// every third one outlined), in a 540 x 960 window. Plain numbers only, so the bare SDL program
// and the engine read the one description.
#include <string>

namespace floor_scene {

inline constexpr int kSprites = 300;
inline constexpr int kLabels = 100;
inline constexpr int kWindowWidth = 540;
inline constexpr int kWindowHeight = 960;
inline constexpr float kOrthographicSize = 9.6f;  // 100 design pixels per world unit
inline constexpr float kDesignPixelsPerUnit = 100;
inline constexpr float kScale = 0.5f;  // window pixels per design pixel
inline constexpr float kLabelFontSize = 30;
inline constexpr float kLabelWidth = 500, kLabelHeight = 60;
inline constexpr int kLabelSprite = 3;
inline constexpr const char* kLabelSpriteAtlas = "UI/InlineSprites";
inline constexpr unsigned char kNumberColor[3] = {0xff, 0xd5, 0x4a};

inline std::string SpritePath(int i) {
  static const char* const folders[] = {"Characters/monster", "Weapons/blade", "UI/icon",
                                        "GameFX/spark"};
  return std::string(folders[i % 4]) + std::to_string(i % 25);
}
// World units; the camera looks at the origin.
inline float SpriteX(int i) { return static_cast<float>(i % 20) * 0.5f - 5; }
inline float SpriteY(int i) { return static_cast<float>(i / 20) * 1.2f - 9; }
inline float SpriteRotation(int i) { return static_cast<float>(i * 7 % 360); }  // counter-clockwise
inline int SpriteOrder(int i) { return i % 5; }
inline bool SpriteFlipX(int i) { return i % 2 == 0; }

// Design pixels from the screen centre to the label rect's centre.
inline float LabelX(int i) { return static_cast<float>(i % 2) * 520 - 260; }
inline float LabelY(int i) { return static_cast<float>(i / 2) * 36 - 900; }
inline std::string LabelNumber(int i) { return std::to_string(1000 + i * 37); }
inline bool LabelOutlined(int i) { return i % 3 == 0; }

// The picture file the bare program loads for a sprite path.
inline std::string PictureFile(const std::string& folder, std::string path) {
  for (char& c : path)
    if (c == '/') c = '_';
  return folder + "/" + path + ".bmp";
}

}  // namespace floor_scene
