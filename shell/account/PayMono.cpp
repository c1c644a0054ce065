/*
 * Downloads pay channel icons over https and passes on only replies that start like a PNG. Both
 * LoadTexture overloads put the scheme in front and share Fetch, which applies the time and size
 * limits and then checks transport result, status and signature in that order. One overload gives
 * the bytes to a callback, the other registers them as a runtime image and shows it in a loader.
 */
#include "shell/account/PayMono.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/gui/Loader.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpResponse.h"
#include "engine/render/RuntimeImages.h"

namespace {

void Fail(const std::string& text) { engine::Log::Error("Error: " + text); }

void Fetch(const std::string& address, std::function<void(const std::string&)> action) {
  engine::HttpRequest request;
  request.url = address;
  request.timeoutSeconds = PayMono::kTimeoutSeconds;
  request.maxBodyBytes = PayMono::kMaxBytes;
  engine::Http().Send(
      std::move(request), [action = std::move(action)](const engine::HttpResponse& response) {
        if (!response.succeeded()) {
          // The transport may give no error text; the name of the result then stands in, so the
          // log line is not blank.
          Fail(response.error().empty() ? engine::ToString(response.result()) : response.error());
          return;
        }
        // Only 200 passes: a 204, for example, ends here as "HTTP 204".
        if (response.status() != 200) {
          Fail("HTTP " + std::to_string(response.status()));
          return;
        }
        if (!PayMono::IsPng(response.text())) {
          Fail("not a PNG image");
          return;
        }
        // An empty std::function would throw when called, so a caller may pass none.
        if (action) action(response.text());
      });
}

}  // namespace

bool PayMono::IsPng(std::string_view bytes) {
  // Compares the eight-byte PNG signature only; shorter input gives false, and a match does not
  // prove that the image decodes.
  return bytes.starts_with(std::string_view("\x89PNG\r\n\x1a\n", 8));
}

void PayMono::LoadTexture(const std::string& url,
                          std::function<void(const std::string& png)> action) {
  const std::string address = "https://" + url;
  engine::Log::Info("zqx load pay ima :" + address);
  Fetch(address, std::move(action));
}

void PayMono::LoadTexture(const std::string& url, engine::gui::Loader& loader) {
  const std::string address = "https://" + url;
  engine::Log::Info(" load pay ima :" + address);
  // The loader can be destroyed while the download runs, so the callback holds a Ref and asks it
  // again on arrival.
  engine::Ref<engine::gui::Loader> target(&loader);
  Fetch(address, [target](const std::string& png) {
    engine::gui::Loader* live = target.get();
    if (live == nullptr) return;
    const std::string sprite = engine::RuntimeImages::Register(png);
    if (sprite.empty()) {
      Fail("the image does not decode");
      return;
    }
    live->SetUrl(sprite);
  });
}
