// Saved options: lazy saves on unscaled time, one flush per frame, fresh records for empty or
// unreadable keys.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/crypto/Base64.h"
#include "shell/framework/SDataManager.h"
#include "shell/framework/SPlayer.h"
#include "tests/shell/framework/ShellFixture.h"

namespace {

// The constant supplies the stored key, so renaming the type would not lose saved data as long as
// the constant stays the same.
struct TestRecord {
  static constexpr const char* kOptionName = "TestRecord";
  int a = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(TestRecord, a)

struct OtherRecord {
  int b = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(OtherRecord, b)

class SavedData : public ShellFixture {
 protected:
  SavedData() { SPlayer::instance().CheckInit(); }
  SDataManager& data = SDataManager::instance();
};

}  // namespace

TEST_F(SavedData, AnOptionIsStoredAsBase64JsonUnderItsStableName) {
  SDataOption<TestRecord>& option = data.GetOption<TestRecord>();
  EXPECT_EQ("__Option_TestRecord", option.name);
  EXPECT_EQ(&option, &data.GetOption<TestRecord>()) << "one option per type";
  option.data.a = 1;
  // True asks for a save on the next frame; false lets the change wait for the lazy interval.
  option.SetDirty(true);
  const int before = settings->saves;
  Frames(1);
  // {"a":1} is 7B 22 61 22 3A 31 7D.
  EXPECT_EQ("eyJhIjoxfQ==", engine::Settings().GetString("__Option_TestRecord"));
  EXPECT_EQ(before + 1, settings->saves);
  EXPECT_FALSE(option.isDirty);

  // Read back as a later run would.
  SDataOption<TestRecord>& again = data.AddOption<TestRecord>("__Option_TestRecord");
  EXPECT_EQ(1, again.data.a);
}

TEST_F(SavedData, LazySavesFollowUnscaledTimeAndShareOneFlushPerFrame) {
  // Scale 0 is a paused game. The same waits must pass there, which shows that the interval does
  // not run on scaled time.
  for (float scale : {1.0f, 0.0f}) {
    SCOPED_TRACE(scale);
    engine::Time::SetTimeScale(scale);
    // The scale is part of the name, so the second pass does not find keys left in the store by
    // the first.
    SDataOption<TestRecord>& lazy = data.AddOption<TestRecord>("lazy" + std::to_string(scale));
    SDataOption<OtherRecord>& quick = data.AddOption<OtherRecord>("quick" + std::to_string(scale));
    SDataOption<TestRecord>& clean = data.AddOption<TestRecord>("clean" + std::to_string(scale));
    lazy.data.a = 5;
    lazy.SetDirty(false);
    quick.data.b = 7;
    quick.SetDirty(true);
    data.NeedFlushData();  // as the game clock asks in the same frame

    const int before = settings->saves;
    Frames(1);
    // The quick option's save and the explicit request fall in the same frame and must be merged
    // into one write of the store.
    EXPECT_EQ(before + 1, settings->saves) << "two flush requests, one flush";
    EXPECT_FALSE(quick.isDirty) << "saveOnUpdate: the next frame";
    EXPECT_TRUE(lazy.isDirty);
    EXPECT_FALSE(engine::Settings().HasKey(lazy.name));

    // 0.25 s gone; 9.75 s more reach the 10 s.
    Frames(38);
    EXPECT_TRUE(lazy.isDirty) << "9.75 s";
    Frames(1);
    EXPECT_FALSE(lazy.isDirty) << "10 s of unscaled time";
    EXPECT_TRUE(engine::Settings().HasKey(lazy.name));
    EXPECT_FALSE(engine::Settings().HasKey(clean.name)) << "never changed, never written";

    lazy.data.a = 6;
    lazy.SetDirty(false);
    // The 3 is a marker: it would change if the call below prepared clean options for saving as
    // well.
    clean.savePassTime = 3;
    data.SaveAllDataOnFrame();
    EXPECT_EQ(3, clean.savePassTime) << "an unchanged option is left alone";
    Frames(1);
    EXPECT_FALSE(lazy.isDirty) << "saved on the next frame";
    EXPECT_FALSE(clean.isDirty);
  }
  // The time scale is global, and the last pass left it at 0.
  engine::Time::SetTimeScale(1);
}

TEST_F(SavedData, EmptyOrUnreadableStoredTextGivesAFreshRecord) {
  struct Case {
    const char* what;
    std::string stored;
    const char* warning;  // "" for none
  } cases[] = {
      {"nothing stored", "", ""},
      {"not Base64", "not base64!", "Failed to read 'k': "},
      {"Base64 of no JSON", engine::Base64::Encode("{a"), "Failed to read 'k': not JSON"},
      {"JSON of another shape", engine::Base64::Encode(R"({"a":"x"})"),
       "Failed to read 'k': JSON of another shape"},
      {"a list", engine::Base64::Encode("[1]"), "Failed to read 'k': JSON of another shape"},
  };
  for (const Case& c : cases) {
    log->Clear();
    engine::Settings().SetString("k", c.stored);
    // Built on its own and not added to the manager, so LoadData is the only thing that reads the
    // key here.
    SDataOption<TestRecord> option("k");
    // A non-zero start value shows that loading replaces the record; a failed read that left it
    // alone would keep 9.
    option.data.a = 9;
    data.LoadData(option);
    EXPECT_EQ(0, option.data.a) << c.what << ": a fresh record";
    if (*c.warning) {
      ASSERT_EQ(1u, log->Count(engine::LogLevel::Warning)) << c.what;
      // Searching backwards from position 0 can match only at the start, so this tests the
      // beginning of the line and leaves the rest of the message open.
      EXPECT_EQ(0u, log->entries()[0].text.rfind(c.warning, 0))
          << c.what << ": " << log->entries()[0].text;
    } else {
      EXPECT_EQ(0u, log->entries().size()) << c.what;
    }
  }
}
