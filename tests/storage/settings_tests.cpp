// The settings table: every setting in its row and member as files have
// always held them, defaults for anything unusable, and writes that keep the
// rest of the row.

#include <gtest/gtest.h>

#include <stdexcept>

#include "storage/settings.h"
#include "storage_fixtures.h"

namespace arvelo::test {
namespace {

// Two connections share one file: db_ goes through the settings code, raw_ reads and writes the
// table behind its back. The members depend on their order: the folder exists before the path, and
// openAt has run before raw_ needs the table.
class Settings : public ::testing::Test {
protected:
    // An absent row gives an empty string. The text is copied out while the statement that owns it
    // is still alive.
    std::string row(const char* key) {
        sqlite::Statement read(raw_.connection(), "SELECT value_json FROM app_drafts WHERE key = ?1");
        read.bind(1, std::string_view(key));
        return read.step() ? std::string(read.textView(0)) : std::string();
    }

    TempFolder folder_;
    std::string path_ = folder_.file("db");
    AppDatabase db_ = AppDatabase::openAt(path_);
    RawDatabase raw_{path_};
};

// The keys and members are what earlier versions of the program wrote and
// read: a file must mean the same to both.
TEST_F(Settings, EachSettingLivesInTheRowAndMemberThatFilesHoldAndStartsAtItsDefault) {
    // The order of the cases matters. Settings that share a key add to the same row, so each
    // expected text also holds the members written by earlier cases: guide_settings grows from one
    // member to three.
    const struct {
        Setting setting;
        SettingValue fallback;
        SettingValue stored;
        const char* key;
        const char* json;
    } cases[] = {
        {Setting::language, std::string(), std::string("english"), "app_language", R"({"language":"english"})"},
        {Setting::guidesEnabled, true, false, "guide_settings", R"({"enabled":false})"},
        {Setting::homeTourSeen, false, true, "guide_settings", R"({"enabled":false,"home_seen":true})"},
        {Setting::tournamentTourSeen, false, true, "guide_settings",
         R"({"enabled":false,"home_seen":true,"tournament_seen":true})"},
        {Setting::phonePort, std::int64_t{0}, std::int64_t{8123}, "phones_settings", R"({"port":8123})"},
        {Setting::phoneAutoAccept, false, true, "phones_settings", R"({"port":8123,"auto_accept":true})"},
    };
    // A setting added to the table without a case here stops the test.
    ASSERT_EQ(std::size(cases), settingsTable.size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key + std::string(" ") + c.json);
        // For a later case the row already exists but lacks this member, so the default must also
        // come out of a partly filled row.
        EXPECT_EQ(db_.setting(c.setting), c.fallback);
        db_.setSetting(c.setting, c.stored);
        EXPECT_EQ(row(c.key), c.json);
        // A second database on the same file shows that the value reached the file and is not just
        // remembered by db_.
        EXPECT_EQ(AppDatabase::openAt(path_).setting(c.setting), c.stored);
    }
    EXPECT_EQ(storedKey(StoredObject::newTournament), "new_tournament");
    EXPECT_EQ(storedKey(StoredObject::lastStartingList), "last_starting_list");
}

TEST_F(Settings, WhatCannotBeUsedReadsAsTheDefault) {
    // The cases cover a wrong value, a wrong type, a missing member, an array in place of an
    // object, broken JSON, and ports out of range or not whole.
    const struct {
        const char* key;
        const char* json;
        Setting setting;
    } cases[] = {
        {"app_language", R"({"language":"English"})", Setting::language},
        {"app_language", R"({"language":1})", Setting::language},
        {"app_language", R"({"other":"czech"})", Setting::language},
        {"app_language", R"(["czech"])", Setting::language},
        {"guide_settings", R"({"enabled":0})", Setting::guidesEnabled},
        {"guide_settings", R"({"home_seen":"yes"})", Setting::homeTourSeen},
        {"guide_settings", "not json", Setting::tournamentTourSeen},
        {"phones_settings", R"({"port":80})", Setting::phonePort},
        {"phones_settings", R"({"port":70000})", Setting::phonePort},
        {"phones_settings", R"({"port":"9000"})", Setting::phonePort},
        {"phones_settings", R"({"port":9000.5})", Setting::phonePort},
        {"phones_settings", R"({"auto_accept":"yes"})", Setting::phoneAutoAccept},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Written directly because setSetting refuses such values. The replace drops the whole
        // row, so nothing from an earlier case with the same key remains.
        sqlite::Statement write(raw_.connection(),
                                "INSERT OR REPLACE INTO app_drafts(key, value_json, updated_at) VALUES(?1, ?2, '')");
        write.bind(1, std::string_view(c.key)).bind(2, std::string_view(c.json)).run();
        const SettingSpec& entry = specOf(c.setting);
        // The index tells which type the variant holds, so a default of the wrong type fails here.
        EXPECT_EQ(db_.setting(c.setting).index(), entry.fallback.index());
        EXPECT_TRUE(allowed(entry, db_.setting(c.setting)));
        // The expected default is read from a second file in which no setting is ever written.
        EXPECT_EQ(db_.setting(c.setting), AppDatabase::openAt(folder_.file("empty")).setting(c.setting));
    }
}

TEST_F(Settings, AWriteKeepsTheRestOfItsRowAndReplacesOnlyAnUnreadableOne) {
    // The table has no setting for "later", yet a write must carry it over unchanged.
    raw_.exec(R"(INSERT INTO app_drafts VALUES('phones_settings', '{"port":9000,"later":[1,2]}', ''))");
    db_.setSetting(Setting::phoneAutoAccept, true);
    EXPECT_EQ(row("phones_settings"), R"({"port":9000,"later":[1,2],"auto_accept":true})");
    EXPECT_EQ(db_.settingNumber(Setting::phonePort), 9000);

    // With the text cut short nothing can be kept: the flag set above reads as false, and the next
    // write starts a new object with the port alone.
    raw_.exec(R"(UPDATE app_drafts SET value_json = '[1' WHERE key = 'phones_settings')");
    EXPECT_FALSE(db_.settingFlag(Setting::phoneAutoAccept));
    db_.setSetting(Setting::phonePort, std::int64_t{0});
    EXPECT_EQ(row("phones_settings"), R"({"port":0})");
}

TEST_F(Settings, ValuesTheTableDoesNotAllowAreRefusedAndChangeNothing) {
    db_.setSetting(Setting::phonePort, std::int64_t{1024});
    const std::string before = raw_.snapshot();
    // 1023 and 65536 lie just outside the accepted 1024 to 65535. The other cases show that a flag
    // is not taken for a number, nor a number for a flag.
    const struct {
        Setting setting;
        SettingValue value;
    } refused[] = {
        {Setting::phonePort, std::int64_t{1023}},
        {Setting::phonePort, std::int64_t{65536}},
        {Setting::phonePort, true},
        {Setting::language, std::string("klingon")},
        {Setting::language, false},
        {Setting::guidesEnabled, std::int64_t{1}},
    };
    for (const auto& c : refused) EXPECT_THROW(db_.setSetting(c.setting, c.value), std::invalid_argument);
    EXPECT_EQ(raw_.snapshot(), before);
    EXPECT_NO_THROW(db_.setSetting(Setting::phonePort, std::int64_t{65535}));
    EXPECT_NO_THROW(db_.setSetting(Setting::language, std::string("czech")));
}

}  // namespace
}  // namespace arvelo::test
