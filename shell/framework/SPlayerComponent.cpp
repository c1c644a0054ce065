/*
 * Passes the engine's frame, pause and quit callbacks on to the player loop, the saved data and
 * the game clock, and can ask web servers for the time. Awake loads the addresses,
 * StartSendTimeRequest starts a coroutine that tries them one after another, and ParseHttpDate
 * turns a reply's date into Unix seconds for the player. The flag _isRequesting turns away a
 * second request while one runs.
 */
#include "shell/framework/SPlayerComponent.h"

#include <array>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/resources/Resources.h"
#include "shell/framework/SDataManager.h"
#include "shell/framework/SDateManager.h"
#include "shell/framework/SPlayer.h"
#include "shell/framework/Util.h"

namespace {

// The addresses of the web-time request from the settings file: {"urls": ["https://...", ...]}.
std::vector<std::string> ReadTimeUrls() {
  const char* file = SPlayerComponent::kTimeUrlSettings;
  const std::optional<std::string> text = engine::Resources::LoadText(file);
  if (!text) {
    engine::Log::Warning(std::string("Failed to read '") + file + "': no such resource");
    return {};
  }
  // With exceptions off, broken text parses to a discarded value, which is no object, so bad JSON
  // ends in the warning below and an empty list.
  const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  std::vector<std::string> urls;
  if (json.is_object() && json.contains("urls") && json["urls"].is_array()) {
    for (const nlohmann::json& url : json["urls"])
      if (url.is_string()) urls.push_back(url.get<std::string>());
  }
  if (urls.empty())
    engine::Log::Warning(std::string("Failed to read '") + file + "': no \"urls\" list of texts");
  return urls;
}

// Signs, spaces and an empty text are refused. The callers pass two or four characters, so the sum
// stays well inside an int.
bool Digits(std::string_view s, int& out) {
  out = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return !s.empty();
}

}  // namespace

void SPlayerComponent::Awake() { _timeUrlList = ReadTimeUrls(); }

void SPlayerComponent::Update() {
  if (_player) _player->Update();
}

void SPlayerComponent::OnApplicationPause(bool paused) {
  if (paused) return;
  SDataManager::instance().SaveAllDataOnFrame();
  SDateManager::instance().EnterForeground();
}

void SPlayerComponent::OnApplicationQuit() {
  SDataManager& data = SDataManager::instance();
  data.SaveAllDataNow();
  data.FlushIfNeeded();
}

bool SPlayerComponent::ParseHttpDate(const std::string& text, int64_t& seconds) {
  // "Tue, 14 Nov 2023 22:13:20 GMT"
  static constexpr std::array<std::string_view, 7> kDays = {"Mon", "Tue", "Wed", "Thu",
                                                            "Fri", "Sat", "Sun"};
  static constexpr std::array<std::string_view, 12> kMonths = {
      "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::string_view s(text);
  // The length test comes first and keeps every fixed position read after it in range.
  if (s.size() != 29 || s.substr(3, 2) != ", " || s[7] != ' ' || s[11] != ' ' || s[16] != ' ' ||
      s[19] != ':' || s[22] != ':' || s.substr(25) != " GMT")
    return false;
  bool dayName = false;
  // The day name must be one of the seven but is not compared with the date itself.
  for (std::string_view d : kDays) dayName = dayName || s.substr(0, 3) == d;
  unsigned month = 0;
  for (unsigned m = 0; m < kMonths.size(); ++m)
    if (s.substr(8, 3) == kMonths[m]) month = m + 1;
  int day = 0, year = 0, hour = 0, minute = 0, second = 0;
  if (!dayName || month == 0 || !Digits(s.substr(5, 2), day) || !Digits(s.substr(12, 4), year) ||
      !Digits(s.substr(17, 2), hour) || !Digits(s.substr(20, 2), minute) ||
      !Digits(s.substr(23, 2), second))
    return false;
  const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month),
                                         std::chrono::day(static_cast<unsigned>(day))};
  // ok() refuses days such as 31 Feb. Second 60 is let through for a leap second and counts as the
  // first second of the next minute.
  if (!date.ok() || hour > 23 || minute > 59 || second > 60) return false;
  const int64_t days = std::chrono::sys_days(date).time_since_epoch().count();
  // For 14 Nov 2023 22:13:20, 19675 days give 1699920000 and the time of day adds 80000, so the
  // result is 1700000000. The output is written only on success.
  seconds = days * 86400 + hour * 3600 + minute * 60 + second;
  return true;
}

void SPlayerComponent::StartSendTimeRequest() {
  if (_isRequesting) {
    Util::LogDebug(kWebTimeTag, {"Web Time Is Requesting Return!!! "});
    return;
  }
  Util::LogDebug(kWebTimeTag, {"Web Time Start Request"});
  _isRequesting = true;
  StartCoroutine(RequestWebTime());
}

engine::Routine SPlayerComponent::RequestWebTime() {
  for (size_t i = 0; i < _timeUrlList.size(); ++i) {
    // A copy, because the erase further down destroys the list's own string before the address is
    // put back in front.
    const std::string url = _timeUrlList[i];
    Util::LogDebug(kWebTimeTag, {"Start request web:" + url});
    std::shared_ptr<engine::HttpResponse> reply = engine::Http().Get(url, 5);
    co_await engine::WaitUntil([reply] { return reply->isDone(); });
    std::string error = reply->error();
    int64_t seconds = 0;
    // A reply without a readable date counts as a failure too, so the next address gets its turn.
    if (reply->succeeded()) {
      const std::optional<std::string> date = reply->header("Date");
      if (!date)
        error = "no Date header";
      else if (!ParseHttpDate(*date, seconds))
        error = "unreadable Date header";
      else
        error.clear();
    }
    if (reply->succeeded() && error.empty()) {
      Util::LogDebug(kWebTimeTag, {"Successful:" + url, "timeStamp:" + std::to_string(seconds)});
      // With A, B, C and B answering, the list becomes B, A, C. The index no longer matches the
      // address after this, so the loop has to end here.
      _timeUrlList.erase(_timeUrlList.begin() + static_cast<std::ptrdiff_t>(i));
      _timeUrlList.insert(_timeUrlList.begin(), url);
      if (_player) _player->ResponseServerTime(seconds);
      co_await engine::NextFrame();
      break;
    }
    Util::LogDebug(kWebTimeTag, {"Failed:" + url, "error:" + error});
    co_await engine::NextFrame();
  }
  _isRequesting = false;
}
