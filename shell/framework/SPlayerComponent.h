#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class SPlayer;

// The engine component that carries the shell's player loop, on the persistent object
// "SPlayer". Each frame it runs the loop's frame; when the application comes back it has every
// changed saved option saved on the next frame and tells the game clock (which then waits for
// a trusted time again and asks at once); when the application quits it saves every changed
// option and flushes stored settings at once, since no frame follows.
//
// It also holds the web-time request: the "Date" header of a plain GET to each of a list of
// well-known https home pages in turn (5 s each, certificates verified), the first one that
// answers with a date giving the clock its time and moving to the front of the list. The list
// is a setting (kTimeUrlSettings); nothing in the shell starts the request.
class SPlayerComponent final : public engine::Component {
 public:
  static constexpr const char* kTimeUrlSettings = "Shell/WebTimeUrls.json";
  static constexpr const char* kWebTimeTag = "RequestWebTime";

  void SetPlayer(SPlayer* player) { _player = player; }
  SPlayer* player() const { return _player; }

  // Logs "Web Time Is Requesting Return!!! " and does nothing while a request runs.
  void StartSendTimeRequest();
  bool isRequesting() const { return _isRequesting; }
  const std::vector<std::string>& timeUrlList() const { return _timeUrlList; }
  void SetTimeUrlList(std::vector<std::string> urls) { _timeUrlList = std::move(urls); }

  // An IMF-fixdate ("Tue, 14 Nov 2023 22:13:20 GMT") as Unix seconds; false for anything else.
  static bool ParseHttpDate(const std::string& text, int64_t& seconds);

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  engine::Routine RequestWebTime();

  SPlayer* _player = nullptr;
  std::vector<std::string> _timeUrlList;
  bool _isRequesting = false;
};
