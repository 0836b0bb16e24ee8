/*
 * Checks the cleaning and shortening of names for export files, and the time stamp that goes with
 * them.
 */
#include <gtest/gtest.h>

#include "export/export_name.h"

namespace arvelo {
namespace {

TEST(SafeExportName, ReplacesCharactersNoFileSystemTakes) {
    EXPECT_EQ(safeExportName("A/B: finále?"), "A_B_ finále_");
    EXPECT_EQ(safeExportName("<>:\"/\\|?*"), "_________");
    EXPECT_EQ(safeExportName("Turnaj 1.5 – šipky"), "Turnaj 1.5 – šipky");
    // The literal is split because "e" after \x7F would be read as another hex digit, and the zero
    // byte is added separately because it would end a C string.
    EXPECT_EQ(safeExportName(std::string("a\tb\nc\rd\x7F"
                                         "e") +
                             std::string(1, '\0') + "f"),
              "a_b_c_d_e_f");
    // The two bytes C2 85 are one control character and give one underscore; C2 A0, a no-break
    // space, stays.
    EXPECT_EQ(safeExportName("a\xC2\x85"
                             "b\xC2\xA0"
                             "c"),
              "a_b\xC2\xA0"
              "c");
}

TEST(SafeExportName, EmptyNameBecomesTurnaj) { EXPECT_EQ(safeExportName(""), "turnaj"); }

TEST(SafeExportName, LongNamesAreCutOnACharacterBoundary) {
    EXPECT_EQ(safeExportName(std::string(150, 'x')), std::string(100, 'x'));
    std::string czech;
    for (int i = 0; i < 150; ++i) czech += "ř";
    std::string hundred;
    for (int i = 0; i < 100; ++i) hundred += "ř";
    EXPECT_EQ(safeExportName(czech), hundred);
    // Four-byte characters: the byte limit ends the name first, never inside a character.
    std::string emoji;
    for (int i = 0; i < 100; ++i) emoji += "\xF0\x9F\x8E\xAF";
    const std::string cut = safeExportName(emoji);
    EXPECT_EQ(cut.size(), 200u);
    EXPECT_EQ(cut, emoji.substr(0, 200));
    // One byte plus 49 characters of four bytes is 197; a fiftieth would reach 201, over the
    // 200-byte limit.
    EXPECT_EQ(safeExportName("x" + emoji).size(), 197u);
}

TEST(ExportTimeStamp, MinuteOfTheExport) {
    EXPECT_EQ(exportTimeStamp(DateTime::fromParts(2025, 3, 4, 8, 5, 59)), "2025-03-04_08-05");
}

}  // namespace
}  // namespace arvelo
