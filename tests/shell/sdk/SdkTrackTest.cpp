// Tracking events: their attributes and the one bridge call a commit makes.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "shell/sdk/SdkTrack.h"
#include "tests/shell/sdk/SdkFixture.h"

using sdk::SdkTrack;

namespace {
using Call = RecordingBridge::Call;

class SdkTrackTest : public SdkFixture {
 protected:
  // Keeps only the calls with the key "track", so other requests to the bridge do not disturb the
  // comparison.
  std::vector<Call> TrackCalls(const RecordingBridge& bridge) const {
    std::vector<Call> out;
    for (const Call& c : bridge.calls)
      if (c.key == "track") out.push_back(c);
    return out;
  }
};
}  // namespace

TEST_F(SdkTrackTest, CommitSendsTheNameThenTheAttributesUnderTheSource) {
  RecordingBridge& bridge = InstallRecorder();
  // The absent second attribute is left out, so the event holds only its name and eb_key1.
  SdkTrack::Track512Commit("E", 3, std::nullopt);
  // The number becomes the int argument of the call. "eventName" given as an attribute puts G
  // where F stood, at the front, and "gone" has no value and is not sent. The values travel as
  // text, so 5000000000 passes although it exceeds 32 bits.
  SdkTrack::Track513("F", "a", 7, {{"k", "v"}, {"eventName", "G"}, {"gone", std::nullopt}})
      .Put("flag", true)
      .Put("big", int64_t{5000000000})
      .Commit();
  EXPECT_EQ(
      (std::vector<Call>{{"Do", "track", 512, false, R"({"eventName":"E","eb_key1":"3"})"},
                         {"Do", "track", 513, false,
                          R"({"eventName":"G","eb_key1":"a","eb_key2":"7","k":"v","flag":"True",)"
                          R"("big":"5000000000"})"}}),
      TrackCalls(bridge))
      << "an attribute named eventName takes the name's place";
}

TEST_F(SdkTrackTest, AKeyPutTwiceThrowsAndAnAbsentValueRemovesIt) {
  SdkTrack t(512, "E");
  // An empty key is ignored and absent values add nothing, so only k is held after this line.
  t.Put("k", "1").Put("", "ignored").Put12(std::nullopt, nullptr);
  EXPECT_THROW(t.Put("k", "2"), std::invalid_argument);
  // Put1(5) succeeds before Put1(6) throws, and the 5 stays, as the list below shows.
  EXPECT_THROW(t.Put1(5).Put1(6), std::invalid_argument);
  t.Put("k", std::nullopt);
  t.Put2(nullptr);  // removes nothing that is not there
  using A = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ((A{{"eb_key1", "5"}}), t.attributes());
  // Removal frees the key, and the new value goes to the end of the list.
  t.Put("k", "3");
  EXPECT_EQ((A{{"eb_key1", "5"}, {"k", "3"}}), t.attributes()) << "put again after removal";
}
