#pragma once
// What the program keeps in the table app_drafts besides the tournaments: one
// JSON object per row under its key. The wizard's drafts are documents of
// their own; every setting is one member of its row's object, with the type,
// default and place that the one table below gives it. Nothing else names a
// row or a member: the settings are read and written through this table
// (AppDatabase::setting, AppDatabase::setSetting).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace arvelo {

// The rows of app_drafts.
enum class StoredObject { newTournament, lastStartingList, language, guides, phones };

// The key of the object's row, as files have always stored it.
std::string_view storedKey(StoredObject object);

enum class Setting { language, guidesEnabled, homeTourSeen, tournamentTourSeen, phonePort, phoneAutoAccept };

// A setting's value: a flag, a whole number or a text, as its default is.
using SettingValue = std::variant<bool, std::int64_t, std::string>;
using SettingDefault = std::variant<bool, std::int64_t, std::string_view>;

// Whether the text names one of the program's languages ("czech", "english").
bool isLanguageName(std::string_view text);

struct SettingSpec {
    Setting setting;
    StoredObject row;
    std::string_view member;
    // Read when nothing usable is stored; the setting has its type.
    SettingDefault fallback;
    // A number other than its default lies within [low, high].
    std::int64_t low = 0;
    std::int64_t high = 0;
    // A text other than its default is one of these choices.
    bool (*isChoice)(std::string_view) = nullptr;
};

// Every setting, in the order of the enumeration.
inline constexpr std::array<SettingSpec, 6> settingsTable{{
    // "" is no choice stored: the system's language is used.
    {Setting::language, StoredObject::language, "language", std::string_view{}, 0, 0, isLanguageName},
    // Only a stored false turns the automatic guided tours off.
    {Setting::guidesEnabled, StoredObject::guides, "enabled", true},
    {Setting::homeTourSeen, StoredObject::guides, "home_seen", false},
    {Setting::tournamentTourSeen, StoredObject::guides, "tournament_seen", false},
    // 0: the phones' server takes a free port when it starts.
    {Setting::phonePort, StoredObject::phones, "port", std::int64_t{0}, 1024, 65535},
    // Agreeing reports of both sides are entered without a click.
    {Setting::phoneAutoAccept, StoredObject::phones, "auto_accept", false},
}};

constexpr const SettingSpec& specOf(Setting setting) { return settingsTable[static_cast<std::size_t>(setting)]; }

constexpr bool inOrder(const decltype(settingsTable)& table) {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (static_cast<std::size_t>(table[i].setting) != i) return false;
    return true;
}
static_assert(inOrder(settingsTable), "settingsTable lists every setting in the order of the enumeration");

// Whether the table allows the value for the setting: of its type, and its
// default, within its range or one of its choices.
bool allowed(const SettingSpec& entry, const SettingValue& value);

}  // namespace arvelo
