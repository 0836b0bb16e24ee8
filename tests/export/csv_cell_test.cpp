/*
 * Checks how single values become quoted CSV cells. Text that starts like a formula gets a guard,
 * while numbers and cells built by csvFormulaCell do not.
 */
#include <gtest/gtest.h>

#include "export/csv_cell.h"

namespace arvelo {
namespace {

TEST(CsvCell, QuotesEveryValueAndDoublesInnerQuotes) {
    EXPECT_EQ(csvCell("Jan"), "\"Jan\"");
    EXPECT_EQ(csvCell(""), "\"\"");
    EXPECT_EQ(csvCell("Turnaj \"Zimní\"; 2025"), "\"Turnaj \"\"Zimní\"\"; 2025\"");
    EXPECT_EQ(csvCell("a\r\nb"), "\"a\r\nb\"");
    EXPECT_EQ(csvCell(OptInt()), "\"\"");
    EXPECT_EQ(csvCell(OptInt(140)), "\"140\"");
}

TEST(CsvCell, TextThatASpreadsheetWouldRunGetsAnApostrophe) {
    for (const std::string text : {"=1+1", "+420 123", "-5", "@SUM(A1)", "\tx", "\rx", "=HYPERLINK(\"x\")"}) {
        std::string expected = "\"'";
        // Inner quotes are doubled as well as the apostrophe being put in front, so
        // =HYPERLINK("x") must come out as "'=HYPERLINK(""x"")".
        for (char c : text) expected += c == '"' ? std::string("\"\"") : std::string(1, c);
        EXPECT_EQ(csvCell(text), expected + "\"") << text;
    }
    // Only the first character counts.
    EXPECT_EQ(csvCell("Jan = Petr"), "\"Jan = Petr\"");
    // A leading space already makes the equals sign harmless as a first character, so nothing is
    // added.
    EXPECT_EQ(csvCell(" =1"), "\" =1\"");
}

TEST(CsvCell, NumbersAndIntendedFormulasStayAsTheyAre) {
    EXPECT_EQ(csvCell(std::int64_t{-3}), "\"-3\"");
    EXPECT_EQ(csvCell(OptInt(-12)), "\"-12\"");
    EXPECT_EQ(csvFormulaCell("=\"2:0\""), "\"=\"\"2:0\"\"\"");
}

}  // namespace
}  // namespace arvelo
