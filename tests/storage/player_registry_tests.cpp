// The player registry: limit, uniqueness and the natural order of names.

#include <gtest/gtest.h>

#include <optional>

#include "i18n/localization.h"
#include "storage/app_database.h"
#include "storage/natural_compare.h"
#include "storage_fixtures.h"

namespace arvelo {
namespace {

using test::errorOf;

using test::RawDatabase;
using test::TempFolder;

// The fields not passed in are left empty and the creation time is the same for all, so players
// made here differ only in id, display name and nickname.
Player player(const std::string& id, const std::string& displayName, const std::string& nickname = "") {
    return {id, displayName, "", "", nickname, "", "", Gender::unspecified, test::at(0)};
}

// Keeps the order in which the registry lists the players, so a test can check the sorting by
// names alone.
std::vector<std::string> displayNames(AppDatabase& db) {
    std::vector<std::string> names;
    for (const auto& p : db.players()) names.push_back(p.displayName);
    return names;
}

TEST(PlayerRegistry, StoresAndReadsEveryField) {
    TempFolder folder;
    AppDatabase db = AppDatabase::openAt(folder.file("db"));
    const Player jan{"id-1",  "Jan",        "Jan",
                     "Novák", "Honza",      "SK Praha",
                     "levák", Gender::male, DateTime::fromParts(2025, 3, 14, 18, 5, 9, 120345)};
    db.addPlayer(jan);
    EXPECT_EQ(db.players(), std::vector<Player>{jan});

    Player edited = jan;
    edited.displayName = "Honza N.";
    edited.gender = Gender::unspecified;
    edited.createdAt = test::at(99);  // never changes once stored
    db.updatePlayer(edited);
    // The update carried another creation time, so the expected player gets the first one back
    // before the comparison.
    edited.createdAt = jan.createdAt;
    EXPECT_EQ(db.players(), std::vector<Player>{edited});

    db.updatePlayer(player("nobody", "Nikdo"));  // an unknown id changes nothing
    db.deletePlayer("id-1");
    // Also shows that the update of the unknown id added no row, since one would still be listed
    // after the only known player is deleted.
    EXPECT_TRUE(db.players().empty());
}

TEST(PlayerRegistry, HoldsAtMostOneHundredPlayers) {
    TempFolder folder;
    AppDatabase db = AppDatabase::openAt(folder.file("db"));
    // The hundredth player is still accepted, so the limit includes 100 and only the next one is
    // refused.
    for (int i = 1; i <= 100; ++i) db.addPlayer(player("id-" + std::to_string(i), "Hráč " + std::to_string(i)));
    EXPECT_EQ(db.players().size(), 100u);

    // The snapshot is read from the file through a connection of its own, before and after the
    // refused player, so a partly written row would show up too.
    const std::string before = RawDatabase(folder.file("db")).snapshot();
    EXPECT_EQ(errorOf([&] { db.addPlayer(player("id-101", "Hráč 101")); }),
              "Databáze může obsahovat nejvýše 100 hráčů.");
    EXPECT_EQ(RawDatabase(folder.file("db")).snapshot(), before);
}

// Every case starts from the same three players. The expected messages also fix the order of the
// checks: a name that is too long is reported before a taken nickname, and so is a taken name.
// Blanks at the ends, letter case, zero-width characters and decomposed letters do not make a name
// different.
TEST(PlayerRegistry, KeepsDisplayNamesAndNicknamesUnique) {
    const char* const sameName = "Hráč se stejným zobrazovaným jménem již existuje.";
    const char* const sameNickname = "Hráč se stejnou přezdívkou již existuje.";
    // The limit counts characters after the blanks at the ends are taken off. Thirteen emoji are
    // 26 UTF-16 units and 52 UTF-8 bytes and still pass, so neither of those may be what is
    // counted.
    const char* const tooLong = "Zobrazované jméno může mít nejvýše 25 znaků.";
    const char* const blank = "Zadejte zobrazované jméno.";
    struct Case {
        const char* what;
        bool update;  // of player "a" instead of adding "new"
        const char* displayName;
        const char* nickname;
        const char* expected;  // nullptr: accepted
    };
    // The registry holds "Novák " (nickname Kuba), "Šimon" and "Eva" (no nicknames).
    const Case cases[] = {
        {"name differing in a trailing blank", false, "Novák", "", sameName},
        {"name in other case and blanks", false, "  NOVÁK", "", sameName},
        {"name differing in Unicode case", false, "šimon", "", sameName},
        {"nickname in other case", false, "Petr", " kuba ", sameNickname},
        {"name checked before nickname", false, "eva", "Kuba", sameName},
        {"empty nicknames do not collide", false, "Petr", "", nullptr},
        {"25 characters", false, "Žluťoučký kůň pěl ódy dlo", "", nullptr},
        {"25 characters and blanks", false, "  Žluťoučký kůň pěl ódy dlo  ", "", nullptr},
        {"26 characters", false, "Žluťoučký kůň pěl ódy dlou", "", tooLong},
        {"13 emoji are 13 characters", false,
         "\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"
         "\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600",
         "", nullptr},
        {"name with a zero-width space inside", false, "Ev\u200Ba", "", sameName},
        {"name with a trailing zero-width joiner", false, "Eva\u200D", "", sameName},
        {"name with a decomposed letter", false, "S\u030Cimon", "", sameName},
        {"nickname with a byte order mark", false, "Petr", "\uFEFFKuba", sameNickname},
        {"a control character in the name", false, "Petr\a", "", "Řídicí znaky nejsou povoleny."},
        {"only a zero-width space", false, " \u200B ", "", blank},
        {"only a hangul filler", false, "\u3164", "", blank},
        {"length checked first", false, "Novák Novák Novák Novák Nov", "Kuba", tooLong},
        {"own row left out of the check", true, "Novák ", "KUBA", nullptr},
        {"update to another's name", true, "EVA", "Kuba", sameName},
        {"update to 26 characters", true, "Žluťoučký kůň pěl ódy dlou", "Kuba", tooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, because an accepted player would otherwise stay and collide
        // with later cases.
        TempFolder folder;
        AppDatabase db = AppDatabase::openAt(folder.file("db"));
        db.addPlayer(player("a", "Novák ", "Kuba"));
        db.addPlayer(player("b", "Šimon"));
        db.addPlayer(player("c", "Eva"));
        const auto before = db.players();

        // An update takes the id of the stored "Novák ", so its own name and nickname must not
        // count as taken, while those of the other two players must.
        const Player candidate = player(c.update ? "a" : "new", c.displayName, c.nickname);
        const auto error = errorOf([&] { c.update ? db.updatePlayer(candidate) : db.addPlayer(candidate); });
        if (c.expected) {
            EXPECT_EQ(error, c.expected);
            // A refused change must leave the whole list as it was, not just its length.
            EXPECT_EQ(db.players(), before);
        } else {
            EXPECT_EQ(error, std::nullopt);
            // An update keeps the three players and an added one makes four.
            EXPECT_EQ(db.players().size(), c.update ? 3u : 4u);
        }
    }
}

// Every text of a player is kept by the typed-text rule, each with its limit;
// a name stored unnormalised by an older version still opens and collides.
TEST(PlayerRegistry, KeepsEveryTextByTheTypedTextRule) {
    TempFolder folder;
    AppDatabase db = AppDatabase::openAt(folder.file("db"));
    // Each text has something to clean: zero-width characters at the ends, a letter written as a
    // base letter plus a combining accent, blanks, and Windows line ends in the note.
    Player typed{"a",
                 "\u200BNova\u0301k\u200D",
                 " Jan\uFEFF",
                 "Nova\u0301k",
                 "\u2060Honza",
                 "SK \u2764\uFE0F",
                 "\n levák\r\nrychlý \n",
                 Gender::male,
                 test::at(0)};
    db.addPlayer(typed);
    const Player kept = db.players().at(0);
    EXPECT_EQ(kept.displayName, "Nov\u00E1k");
    EXPECT_EQ(kept.firstName, "Jan");
    EXPECT_EQ(kept.lastName, "Nov\u00E1k");
    EXPECT_EQ(kept.nickname, "Honza");
    EXPECT_EQ(kept.club, "SK \u2764\uFE0F") << "an emoji keeps its variation selector";
    // Breaks and blanks at the ends go and \r\n becomes \n, but the break between the two lines
    // stays: in a note it is not a forbidden control character.
    EXPECT_EQ(kept.note, "levák\nrychlý");

    struct Case {
        Player player;
        const char* expected;
    };
    // Starts from a player who would be accepted and applies one change, so each case can fail
    // only for the field it touches.
    auto with = [](auto change) {
        Player p{"b", "Eva", "", "", "", "", "", Gender::female, test::at(1)};
        change(p);
        return p;
    };
    const Case cases[] = {
        {with([](Player& p) { p.firstName = std::string(26, 'j'); }), "Jméno může mít nejvýše 25 znaků."},
        {with([](Player& p) { p.lastName = std::string(26, 'p'); }), "Příjmení může mít nejvýše 25 znaků."},
        {with([](Player& p) { p.nickname = std::string(5000, 'n'); }), "Přezdívka může mít nejvýše 25 znaků."},
        {with([](Player& p) { p.club = std::string(61, 'k'); }), "Klub / tým může mít nejvýše 60 znaků."},
        {with([](Player& p) { p.note = std::string(501, 'p'); }), "Poznámka může mít nejvýše 500 znaků."},
        {with([](Player& p) { p.club = "SK\tPraha"; }), "Řídicí znaky nejsou povoleny."},
        {with([](Player& p) {
             // The literal is split because a hex escape takes in every hex digit that follows:
             // written together, the b would become part of the escape.
             p.note =
                 "a\x1B"
                 "b";
         }),
         "Řídicí znaky nejsou povoleny."},
    };
    // The lengths are mostly one over the limit, such as 26 for 25 or 501 for 500, so a limit that
    // is off by one is noticed.
    for (const Case& c : cases) EXPECT_EQ(errorOf([&] { db.addPlayer(c.player); }), c.expected) << c.expected;
    // Only the player added at the start is there, so none of the refused ones was stored.
    EXPECT_EQ(db.players().size(), 1u);

    // An older version stored a name with a zero-width space as it was typed.
    RawDatabase(folder.file("db"))
        .exec(
            "INSERT INTO players(id, display_name, first_name, last_name, nickname, club, note, gender, "
            "created_at) VALUES('old', 'Ad\u200Bam', '', '', '', '', '', 'male', '2025-01-01T10:00:00.000')");
    ASSERT_EQ(db.players().size(), 2u);
    // The new name has no hidden character, the stored one has. They collide only if the stored
    // name is normalised for the comparison too, not just the typed one.
    EXPECT_EQ(errorOf([&] { db.addPlayer(player("c", "Adam")); }), "Hráč se stejným zobrazovaným jménem již existuje.");
}

// The message is raised untranslated, whatever the language, and shown in
// the language of the moment it is shown.
TEST(PlayerRegistry, RaisesItsMessagesUntranslatedForTheScreenToTranslate) {
    TempFolder folder;
    AppDatabase db = AppDatabase::openAt(folder.file("db"));
    db.addPlayer(player("a", "Novák"));
    // The language is switched before the error is raised, so a message translated too early would
    // come out in English and fail the comparison with the Czech text.
    AppLocale::setLanguage(AppLanguage::english);
    // Stays empty if nothing is thrown, which the assertion below reports before the value is
    // used.
    std::optional<ErrorValue> failure;
    try {
        db.addPlayer(player("b", "novák"));
    } catch (const StorageError& e) {
        failure = e.value();
    }
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(*failure, (ErrorValue{ErrorKind::refused, "Hráč se stejným zobrazovaným jménem již existuje.", ""}));
    EXPECT_EQ(errorText(*failure), "A player with the same display name already exists.");
    AppLocale::setLanguage(AppLanguage::czech);
    // The same stored value now gives the Czech text, so the translation happens at each call of
    // errorText and is not kept in the error.
    EXPECT_EQ(errorText(*failure), "Hráč se stejným zobrazovaným jménem již existuje.");
}

TEST(PlayerRegistry, ListsPlayersInNaturalOrder) {
    TempFolder folder;
    AppDatabase db = AppDatabase::openAt(folder.file("db"));
    db.addPlayer(player("1", "Hráč 10"));
    db.addPlayer(player("2", "hráč 9"));
    db.addPlayer(player("3", "Hráč 1a"));
    db.addPlayer(player("4", "Adam"));
    // The numbers decide, 1 before 9 before 10, where plain text would put 10 before 9. The small
    // h of "hráč 9" does not move it.
    EXPECT_EQ(displayNames(db), (std::vector<std::string>{"Adam", "Hráč 1a", "hráč 9", "Hráč 10"}));
}

// Digits are compared as numbers as long as they fit a signed 64-bit value: 10000000000000000000
// is above 9223372036854775807, so it is compared as text and its 1 comes before the 9. Leading
// zeros do not count towards that length. The emoji is stored in UTF-16 as D83D DE00, and D83D is
// below FF21, though its code point is the higher one.
TEST(NaturalCompare, OrdersNamesLikeAPerson) {
    struct Case {
        const char* a;
        const char* b;
        int expected;  // sign of the comparison
    };
    const Case cases[] = {
        {"Hráč 2", "Hráč 10", -1},
        {"a", "a1", -1},
        {"zeman", "čáp", -1},                                   // diacritics after plain letters
        {"Hráč 02", "Hráč 2", 0},                               // leading zeros do not count
        {"Šimon", "šimon", 0},                                  // full Unicode lower-casing
        {"İstanbul", "i\u0307stanbul", 0},                      // even where one letter becomes two
        {"x 9223372036854775807", "x 9223372036854775806", 1},  // the largest 64-bit number
        {"x 10000000000000000000", "x 9", -1},                  // too long for 64 bits: compared as text
        {"x 000000000000000000003", "x 2", 1},                  // long only by its leading zeros: a number
        {"\U0001F600", "\uFF21", -1},                           // UTF-16 order: a surrogate pair before U+FF21
        {"b", "a 1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const int result = naturalCompare(c.a, c.b);
        // Only the sign is compared, since the size of the result has no meaning here.
        EXPECT_EQ((result > 0) - (result < 0), c.expected);
        const int reverse = naturalCompare(c.b, c.a);
        // A sort needs both directions to agree: swapping the names must flip the sign, and equal
        // names must stay at 0.
        EXPECT_EQ((reverse > 0) - (reverse < 0), -c.expected);
    }
}

}  // namespace
}  // namespace arvelo
