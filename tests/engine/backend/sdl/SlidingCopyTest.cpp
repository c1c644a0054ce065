// A scaled upright picture that slides by a fraction of a pixel a frame (a page being swiped)
// keeps one copy on the software renderer instead of being drawn afresh every frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlApp.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

TEST(SdlDrawCache, ScaledPicturesSlidingByPartsOfAPixelKeepTheirCopies) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Engine engine;
  std::vector<Object*> sliding;
  engine.RegisterScene("Sliding", [&] {
    Object* cam = Object::Create("Main Camera");
    cam->SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetOrthographicSize(9.6f);
    for (int i = 0; i < 8; ++i) {
      Object* o = Object::Create("Sprite");
      o->SetLocalPosition(
          {static_cast<float>(i % 4) * 2 - 3, static_cast<float>(i / 4) * 3 - 2, 0});
      auto* sprite = o->AddComponent<SpriteRenderer>();
      sprite->SetSprite("World/slider" + std::to_string(i));
      sprite->SetSize({1.7f, 2.9f});  // drawn larger than the picture: scaled
      sliding.push_back(o);
    }
  });
  SdlOptions options;
  options.headless = true;
  options.windowWidth = 270;
  options.windowHeight = 480;
  options.audio = false;
  SdlApp app(engine, options);
  ASSERT_TRUE(app.Open()) << "no offscreen video driver";
  ASSERT_TRUE(app.drawStats().software);
  engine.time().vSyncCount = 0;
  engine.time().targetFrameRate = 1000000;
  engine.LoadSceneNow("Sliding");
  // 25 pixels a unit at this size: 0.013 units is a third of a pixel.
  for (int frame = 1; frame <= 30; ++frame) {
    for (Object* o : sliding) o->SetLocalPosition(o->localPosition() + Vec3{0.013f, 0.007f, 0});
    app.Frame();
    if (frame >= 3) {
      ASSERT_EQ(app.drawStats().keptCopies, sliding.size()) << "frame " << frame;
    }
  }
}

}  // namespace
}  // namespace engine
