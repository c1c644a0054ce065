// The pay dialog in a real window under X (Xvfb): each channel row shows the icon its host
// served over verified TLS, one solid colour per row.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/gui/Package.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/HttpClient.h"
#include "shell/account/PayMono.h"
#include "shell/account/PaymentComponentDialog.h"
#include "shell/framework/SPlayer.h"
#include "shell/sdk/Sdk.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowShot.h"
#include "tools/testserver/PayIconServer.h"

namespace {

class PayIconsWindow : public engine::WindowTest {
 protected:
  void SetUp() override {
    engine::WindowTest::SetUp();
    sdk::Sdk::ResetForTest();
  }
  void TearDown() override { sdk::Sdk::ResetForTest(); }
};

// A point of the UI root (y down from the top) as the shot's design point (y up).
engine::Vec2 OnRoot(float x, float y) { return {x, 1920 - y}; }

}  // namespace

TEST_F(PayIconsWindow, EachRowShowsItsChannelsIcon) {
  testserver::PayIconServer icons;
  struct Colour {
    const char* name;
    uint8_t r, g, b;
  };
  const Colour colours[] = {
      {"a1", 220, 30, 30}, {"a2", 30, 200, 40}, {"b1", 40, 60, 230}, {"b2", 240, 200, 20}};
  for (const Colour& c : colours) {
    icons.SetIcon(c.name, testserver::PayIconServer::SolidPng(100, 100, c.r, c.g, c.b));
  }
  icons.Start();
  engine::testing_support::TempFolder folder;
  const auto ca = folder.path() / "peer.pem";
  std::ofstream(ca) << icons.server().certificatePem();

  engine::Engine engine;
  engine::SdlOptions options;
  options.windowWidth = 540;
  options.windowHeight = 960;
  options.audio = false;
  options.frames = 2 + 90;
  engine::WindowShooter shooter(engine, options, "pay_icons");
  ASSERT_TRUE(shooter.Open()) << shooter.error();
  engine::Time::SetTargetFrameRate(60);
  engine::Time::SetMaximumDeltaTime(1.0f / 60);
  auto previous =
      engine::SetHttp(std::make_unique<engine::HttpClient>(std::make_unique<engine::CurlTransport>(
          engine::CurlTransportOptions{.caFile = ca.string()})));
  engine::AttachHttpToFrameLoop(engine);
  SPlayer::instance().CheckInit();
  engine::gui::Package::Add("UserLogin");
  engine::Object::Create("PayMono")->AddComponent<PayMono>();

  // Two attributions of two channels, each channel on the icon host; the icons by attribution.
  PaymentComponentData data;
  data.priceTxt = "5";
  data.goods = 500;
  for (int a = 0; a < 2; ++a) {
    Attributions attribution;
    attribution.icon = "";
    for (int c = 0; c < 2; ++c) {
      ChannelInfo channel;
      channel.channel_code = std::string("CH") + static_cast<char>('0' + a * 2 + c);
      channel.initialize_key.h5_host = icons.host() + "/icons/" + colours[a * 2 + c].name + ".png";
      attribution.channel_infos.push_back(channel);
    }
    data.payList.attributions.push_back(attribution);
  }
  shooter.Frames(2);
  ASSERT_NE(PaymentComponentDialog::OpenDialog(SDialog::Args{data}), nullptr);
  const auto shot = shooter.Finish();
  ASSERT_TRUE(shot) << shooter.error();
  EXPECT_EQ(icons.requests(), 4);
  engine::SetHttp(std::move(previous));
  icons.Stop();

  // The dialog (720 x 1000) is centred on the 1080 x 1920 root; its list at (40, 260) holds rows
  // 120 high 16 apart, each with its 100 x 100 icon at (20, 10).
  for (int i = 0; i < 4; ++i) {
    const float x = 180 + 40 + 20 + 50;
    const float y = 460 + 260 + 136.0f * i + 10 + 50;
    for (const engine::Vec2 d : {engine::Vec2{0, 0}, engine::Vec2{-3, -3}, engine::Vec2{3, 3},
                                 engine::Vec2{-3, 3}, engine::Vec2{3, -3}}) {
      const auto p = shot->At(OnRoot(x + d.x, y + d.y));
      EXPECT_NEAR(p.r, colours[i].r, 24) << "row " << i << " " << engine::Describe(p);
      EXPECT_NEAR(p.g, colours[i].g, 24) << "row " << i << " " << engine::Describe(p);
      EXPECT_NEAR(p.b, colours[i].b, 24) << "row " << i << " " << engine::Describe(p);
    }
  }
}
