/*
 * Pins down how tab-separated text is split into a header and data rows, and how the typed getters
 * read a cell. Cases build a CSVFile from a short literal, read cells by row index and header
 * name, and often capture the log to tell a silent default from a warned one. Row 0 is the first
 * line after the header. An absent column warns, while an absent row or a short one gives the
 * default silently.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <locale>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/CSVFile.h"

namespace {

TEST(CSVFile, CarriageReturnsLeaveHeadersAndStayInDataCells) {
  engine::ScopedLogCapture log;
  const CSVFile file("Id\tHP\r\nmushroom\t12\r\n");
  ASSERT_TRUE(file.IsValid());
  // Text without a version reads "undefined", unlike text that failed to parse, whose version is
  // empty.
  EXPECT_EQ(file.Version(), "undefined");
  EXPECT_EQ(file.EntriesCount(), 2) << "the text ends in a line feed: one more, empty row";
  EXPECT_EQ(file.GetInt(0, "HP", 0), 12);
  EXPECT_EQ(file.GetString(0, "HP", "x"), "12\r");
  EXPECT_EQ(file.GetString(0, "Id", "x"), "mushroom");
  // The empty last row lacks the HP cell and holds an empty Id: both read as empty.
  EXPECT_EQ(file.GetInt(1, "HP", 7), 7);
  EXPECT_EQ(file.GetString(1, "Id", "none"), "none");
  // The message after << is evaluated only when the check fails, so entries()[0] is not touched
  // while the log is empty.
  EXPECT_EQ(log->entries().size(), 0u) << log->entries()[0].text;
}

TEST(CSVFile, LaterDuplicateHeaderWins) {
  const CSVFile file("Id\tA\tB\tId\nfirst\ta\tb\tlast");
  EXPECT_EQ(file.GetString(0, "Id", ""), "last");
  EXPECT_EQ(file.GetString(0, "A", ""), "a");
}

TEST(CSVFile, EmptyTextIsInvalidWithOneWarning) {
  engine::ScopedLogCapture log;
  const CSVFile file("");
  EXPECT_FALSE(file.IsValid());
  EXPECT_EQ(file.Version(), "");
  EXPECT_EQ(file.EntriesCount(), 0);
  ASSERT_EQ(log->entries().size(), 1u);
  EXPECT_EQ(log->entries()[0].text, "CSVFile Parse failed. data is null or empty");

  CSVFile reparsed("Id\nx");
  // This parse may log as well; the count of one warning was taken before it.
  reparsed.Parse("");
  EXPECT_FALSE(reparsed.IsValid()) << "a failed re-parse keeps nothing of the earlier text";
  EXPECT_EQ(reparsed.EntriesCount(), 0);
}

// Spaces and a carriage return around a number are accepted, and so are a sign, an exponent and a
// missing leading zero. Group separators, hex, inf, nan and trailing letters are refused as a
// whole: "2.5abc" gives the default, not 2.5. "1e60" is well formed but beyond the float range of
// about 3.4e38, so it gives the default too.
TEST(CSVFile, NumbersInOneFixedFormat) {
  struct Case {
    const char* cell;
    float expected;  // NAN: the default (-1) applies
  };
  const std::vector<Case> cases = {
      {"12", 12},        {" 2.5 ", 2.5f}, {"-3.25", -3.25f}, {"+4", 4},    {"1e2", 100},
      {"1.5E-1", 0.15f}, {"7\r", 7},      {".5", 0.5f},      {"abc", NAN}, {"", NAN},
      {"1,5", NAN},      {"1 000", NAN},  {"0x10", NAN},     {"inf", NAN}, {"nan", NAN},
      {"1e60", NAN},     {"+-1", NAN},    {"2.5abc", NAN},   {"--1", NAN},
  };
  for (const Case& c : cases) {
    const CSVFile file(std::string("V\n") + c.cell);
    engine::ScopedLogCapture log;
    const float got = file.GetFloat(0, "V", -1);
    // NAN equals nothing, itself included, so the marker has to be found with isnan.
    if (std::isnan(c.expected))
      EXPECT_EQ(got, -1) << "cell '" << c.cell << "' gave " << got;
    else
      EXPECT_FLOAT_EQ(got, c.expected) << "cell '" << c.cell << "'";
    EXPECT_EQ(log->entries().size(), 0u) << "cell '" << c.cell << "' logged";
  }
}

// A device whose numbers read "2,5" and group thousands with ".".
class CommaDecimals final : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The character with value 3 means groups of three digits; the text "3" would mean groups of 51.
  std::string do_grouping() const override { return "\3"; }
};

TEST(CSVFile, NumbersIgnoreTheDevicesFormat) {
  // The locale takes over the new facet and deletes it with its last user, so there is no delete
  // here.
  const std::locale previous =
      std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  const CSVFile file("V\n2.5\n2,5\n1.000");
  const float dot = file.GetFloat(0, "V", -1);
  const float comma = file.GetFloat(1, "V", -1);
  const float grouped = file.GetFloat(2, "V", -1);
  // All reads happen under the comma locale, and the old one is put back before the checks, so a
  // failing check can't leave it set for later tests.
  std::locale::global(previous);
  EXPECT_FLOAT_EQ(dot, 2.5f);
  EXPECT_EQ(comma, -1) << "a comma is no decimal point in a table";
  EXPECT_FLOAT_EQ(grouped, 1.0f) << "a dot is never a group separator in a table";
}

// A half goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Values outside int stop at
// its limits instead of giving the default 99.
TEST(CSVFile, GetIntRoundsHalvesToEvenAndSaturates) {
  const std::vector<std::pair<const char*, int>> cases = {
      {"2.5", 2},
      {"3.5", 4},
      {"-0.5", 0},
      {"-2.5", -2},
      {"2.6", 3},
      {"1e10", 2147483647},
      {"-1e10", -2147483647 - 1},
  };
  for (const auto& [cell, expected] : cases) {
    const CSVFile file(std::string("V\n") + cell);
    EXPECT_EQ(file.GetInt(0, "V", 99), expected) << "cell '" << cell << "'";
  }
}

TEST(CSVFile, MissingColumnsWarnWithTheGettersName) {
  const CSVFile file("Id\nx");
  engine::ScopedLogCapture log;
  EXPECT_EQ(file.GetString(0, "Nope", "d"), "d");
  EXPECT_EQ(file.GetFloat(0, "Nope", 1.5f), 1.5f);
  EXPECT_EQ(file.GetInt(0, "Nope", 3), 3);
  EXPECT_EQ(file.GetBool(0, "Nope", true), true);
  EXPECT_TRUE(file.GetListString(0, "Nope").empty());
  // GetInt reports under GetFloat's name, which is why the second text appears twice.
  const std::vector<std::string> expected = {"CSVReader.GetString() can't find header : Nope",
                                             "CSVReader.GetFloat() can't find header : Nope",
                                             "CSVReader.GetFloat() can't find header : Nope",
                                             "CSVReader.GetBool() can't find header : Nope",
                                             "CSVReader.GetListString() can't find header : Nope"};
  ASSERT_EQ(log->entries().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(log->entries()[i].text, expected[i]);
    EXPECT_EQ(log->entries()[i].level, engine::LogLevel::Warning);
  }
}

TEST(CSVFile, RowsOutOfRangeReadAsEmpty) {
  const CSVFile file("A\tB\n1");
  engine::ScopedLogCapture log;
  EXPECT_EQ(file.GetInt(0, "B", 5), 5) << "short row";
  EXPECT_EQ(file.GetInt(3, "A", 6), 6);
  EXPECT_EQ(file.GetString(-1, "A", "d"), "d");
  EXPECT_TRUE(file.GetListString(9, "A").empty());
  // The columns exist, so a short row, a row past the end and a negative index all stay silent.
  EXPECT_EQ(log->entries().size(), 0u);
}

TEST(CSVFile, GetBoolReadsTrueAndFalseOnly) {
  const CSVFile file("V\n TRUE\r\nfalse\nyes\n");
  engine::ScopedLogCapture log;
  EXPECT_TRUE(file.GetBool(0, "V", false));
  EXPECT_FALSE(file.GetBool(1, "V", true));
  EXPECT_TRUE(file.GetBool(2, "V", true));
  EXPECT_FALSE(file.GetBool(3, "V", false));
  // The two warnings come from "yes" and from the empty row after the last line feed. An empty
  // cell warns here, though GetInt and GetString take it silently.
  EXPECT_EQ(log->Count(engine::LogLevel::Warning), 2u);
  EXPECT_TRUE(log->Contains("CSVReader.GetBool() unexpected type."));
}

TEST(CSVFile, GetListStringDropsEmptyPiecesOnly) {
  // "a,,b," splits into "a", "", "b" and "", of which two remain. Spaces and the carriage return
  // belong to their pieces and are kept.
  const CSVFile file("L\na,,b,\n x ,y\r\n\n");
  EXPECT_EQ(file.GetListString(0, "L"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(file.GetListString(1, "L"), (std::vector<std::string>{" x ", "y\r"}));
  EXPECT_TRUE(file.GetListString(2, "L").empty());
}

TEST(CSVFile, EmptyCellGivesDefaultNeverEmptyText) {
  const CSVFile file("A\tB\n\tb");
  EXPECT_EQ(file.GetString(0, "A", "def"), "def");
  EXPECT_EQ(file.GetString(0, "B", "def"), "b");
}

}  // namespace
