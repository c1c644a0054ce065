/*
 * Instantiates each path in MenuTemplates::kAll under the canvas and expects it to build, and to
 * leave no warning or error in the log, before stepping one frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/resources/Resources.h"
#include "screens/templates/MenuTemplates.h"
#include "tests/screens/ScreensFixture.h"

namespace {

class MenuTemplatesTest : public ScreensFixture {};

TEST_F(MenuTemplatesTest, EveryTemplateBuildsWithEveryField) {
  for (std::string_view path : MenuTemplates::kAll) {
    SCOPED_TRACE(std::string(path));
    // Cleared for each template, so that messages of one are not counted against the next.
    log->Clear();
    engine::Object* o = engine::Resources::Instantiate(path, &canvasObject());
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(Warnings(), 0u) << (log->entries().empty() ? "" : log->entries()[0].text);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u);
    driver.Step();
  }
}

}  // namespace
