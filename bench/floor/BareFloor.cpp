/*
 * Draws a fixed scene of sprites and text labels with direct SDL calls and no engine objects. Open
 * loads, places and sorts everything once, leaving textures with final window positions, so that
 * Frame only drains events, clears, copies and presents. Frame needs an Open that returned true. A
 * failed Open leaves its window and renderer in the members, and Close, also run by the
 * destructor, releases them.
 */
#include "bench/floor/BareFloor.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <numeric>

#include "bench/floor/FloorScene.h"

namespace floor_scene {

BareFloor::~BareFloor() { Close(); }

// Textures go before the renderer, since destroying a renderer frees its textures and would leave
// these pointers dangling. Handles and flags are reset, so a repeated call or one after a partial
// Open releases nothing twice.
void BareFloor::Close() {
  for (SDL_Texture* t : textures_) SDL_DestroyTexture(t);
  textures_.clear();
  for (const Text& t : labels_) SDL_DestroyTexture(t.texture);
  labels_.clear();
  // Sprites only borrow their textures from textures_, which owns each one once.
  sprites_.clear();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (ttf_) TTF_Quit();
  ttf_ = false;
  // Only what Open started: the engine's window may share this process.
  if (sdl_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
  sdl_ = false;
}

bool BareFloor::Open(bool software, bool labels, const std::string& pictureFolder,
                     const std::string& fontFile, std::string& error) {
  // The same hints as the engine's window: no GL behind the software renderer, smooth scaling.
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // SDL reads this hint when a texture is created, so it must be set before the pictures load.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    error = SDL_GetError();
    return false;
  }
  sdl_ = true;
  window_ = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                             kWindowHeight, 0);
  // Without a window renderer_ stays null, so the single test below catches both failures.
  if (window_)
    renderer_ = SDL_CreateRenderer(window_, -1,
                                   software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
  if (!renderer_) {
    error = SDL_GetError();
    return false;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  std::map<std::string, SDL_Texture*> byPath;
  for (int i = 0; i < kSprites; ++i) {
    const std::string path = SpritePath(i);
    // One texture per path, shared by its sprites. The reference points into the map, so a loaded
    // texture is stored there for the next sprite with that path.
    SDL_Texture*& texture = byPath[path];
    if (!texture) {
      SDL_Surface* s = SDL_LoadBMP(PictureFile(pictureFolder, path).c_str());
      if (s) texture = SDL_CreateTextureFromSurface(renderer_, s);
      if (s) SDL_FreeSurface(s);
      if (!texture) {
        error = "picture " + path + ": " + SDL_GetError();
        return false;
      }
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      textures_.push_back(texture);
    }
    const float k = kDesignPixelsPerUnit * kScale;
    // Scene coordinates start at the window's centre with y up, while SDL counts y down and turns
    // clockwise, hence the minus on y and on the rotation. With k = 50, a y of 2 lies 100 pixels
    // above the centre.
    sprites_.push_back({texture, kWindowWidth / 2.0f + SpriteX(i) * k,
                        kWindowHeight / 2.0f - SpriteY(i) * k, k, -SpriteRotation(i),
                        SpriteFlipX(i)});
  }
  // Sorting order, then creation order.
  std::vector<int> order(kSprites);
  std::iota(order.begin(), order.end(), 0);
  // The sort must be stable to keep creation order among equals: orders 1, 0, 1 for sprites 0, 1,
  // 2 draw as 1, 0, 2.
  std::stable_sort(order.begin(), order.end(),
                   [](int a, int b) { return SpriteOrder(a) < SpriteOrder(b); });
  std::vector<Sprite> sorted;
  for (int i : order) sorted.push_back(sprites_[static_cast<size_t>(i)]);
  sprites_ = std::move(sorted);
  return !labels || MakeLabels(pictureFolder, fontFile, error);
}

// Composes each label in a surface and uploads it as one texture, so a frame pays one copy per
// label. It needs renderer_, so Open calls it last.
bool BareFloor::MakeLabels(const std::string& pictureFolder, const std::string& fontFile,
                           std::string& error) {
  if (TTF_Init() != 0) {
    error = TTF_GetError();
    return false;
  }
  ttf_ = true;
  const int pixels = static_cast<int>(kLabelFontSize * kScale);
  TTF_Font* face = TTF_OpenFont(fontFile.c_str(), pixels);
  // The outline is a setting of the font object, so the fill and the outline each need their own.
  TTF_Font* ring = TTF_OpenFont(fontFile.c_str(), pixels);
  SDL_Surface* icon = SDL_LoadBMP(PictureFile(pictureFolder, std::string(kLabelSpriteAtlas) + "/" +
                                                                 std::to_string(kLabelSprite))
                                      .c_str());
  if (!face || !ring || !icon) {
    error = "font or inline sprite: " + std::string(SDL_GetError());
    return false;
  }
  const int outline = 2;
  TTF_SetFontOutline(ring, outline);
  const SDL_Color white{255, 255, 255, 255}, black{0, 0, 0, 255};
  const SDL_Color yellow{kNumberColor[0], kNumberColor[1], kNumberColor[2], 255};
  for (int i = 0; i < kLabels; ++i) {
    // "Score " white, the number yellow, a space, the sprite at the font size.
    struct Piece {
      std::string text;
      SDL_Color color;
    };
    const Piece pieces[] = {{"Score ", white}, {LabelNumber(i), yellow}, {" ", white}};
    const int h = TTF_FontHeight(ring);
    int w = 0;
    for (const Piece& p : pieces) {
      int pw = 0;
      TTF_SizeUTF8(face, p.text.c_str(), &pw, nullptr);
      w += pw;
    }
    // Room for the square icon and an outline margin on both sides, kept even for labels without
    // an outline. Text 105 wide at 20 pixels gives 105 + 20 + 4 = 129.
    w += pixels + 2 * outline;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    int x = 0;
    for (const Piece& p : pieces) {
      if (LabelOutlined(i))
        if (SDL_Surface* r = TTF_RenderUTF8_Blended(ring, p.text.c_str(), black)) {
          SDL_Rect at{x, 0, r->w, r->h};
          SDL_BlitSurface(r, nullptr, s, &at);
          SDL_FreeSurface(r);
        }
      if (SDL_Surface* f = TTF_RenderUTF8_Blended(face, p.text.c_str(), p.color)) {
        // The outlined text reaches 2 pixels further on each side, so the fill is shifted by that
        // much to sit inside it. It is blitted second, to lie on top.
        SDL_Rect at{x + outline, outline, f->w, f->h};
        SDL_BlitSurface(f, nullptr, s, &at);
        // Advances by the fill's width alone; the outline's margin is not part of the text's
        // advance.
        x += f->w;
        SDL_FreeSurface(f);
      }
    }
    SDL_Rect at{x + outline, (h - pixels) / 2, pixels, pixels};
    SDL_BlitScaled(icon, nullptr, s, &at);
    Text t;
    t.texture = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    t.w = w;
    t.h = h;
    // Label positions are centres on a 1080 by 1920 canvas with y up. Half the label box is taken
    // off to reach the top left corner before scaling: x = 0 and a width of 200 give (540 - 100) *
    // kScale.
    t.x = static_cast<int>((1080 / 2.0f + LabelX(i) - kLabelWidth / 2) * kScale);
    t.y = static_cast<int>((1920 / 2.0f - LabelY(i) - kLabelHeight / 2) * kScale);
    SDL_FreeSurface(s);
    labels_.push_back(t);
  }
  SDL_FreeSurface(icon);
  TTF_CloseFont(face);
  TTF_CloseFont(ring);
  return true;
}

void BareFloor::Frame() {
  SDL_Event e;
  // Events are read and dropped, which keeps the queue from filling up.
  while (SDL_PollEvent(&e)) {
  }
  SDL_SetRenderDrawColor(renderer_, 30, 36, 48, 255);
  SDL_RenderClear(renderer_);
  for (const Sprite& s : sprites_) {
    // Sprite positions are centres, while SDL wants the top left corner. The null pivot below
    // turns the sprite about the middle of this rectangle.
    const SDL_FRect dst{s.x - s.size / 2, s.y - s.size / 2, s.size, s.size};
    SDL_RenderCopyExF(renderer_, s.texture, nullptr, &dst, s.angle, nullptr,
                      s.flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  }
  // Labels come after all sprites, so they lie on top whatever the sprites' sorting order.
  for (const Text& t : labels_) {
    const SDL_Rect dst{t.x, t.y, t.w, t.h};
    SDL_RenderCopy(renderer_, t.texture, nullptr, &dst);
  }
  SDL_RenderPresent(renderer_);
}

}  // namespace floor_scene
